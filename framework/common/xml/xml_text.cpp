#include "framework/common/xml/xml_text.h"

#include <cstdint>
#include <string_view>

namespace QVCommon {

namespace {

struct Entity {
    const wchar_t *name;
    wchar_t character;
};

// The empty name, which no XML name can be, and the name of one U+0000, which
// therefore takes the long form of its escape.
const wchar_t kEmptyName[] = L"_x0000_";
const wchar_t kLoneZeroName[] = L"_x00000000_";

constexpr Entity kEntities[] = {
    {L"lt", L'<'}, {L"gt", L'>'}, {L"amp", L'&'}, {L"quot", L'"'},
    {L"apos", L'\''}, {L"nbsp", L' '}, {L"cr", L'\n'},
};

wchar_t EntityCharacter(const std::wstring &text, size_t first, size_t length)
{
    for (const Entity &entity : kEntities)
        if (text.compare(first, length, entity.name) == 0)
            return entity.character;
    return L'&';
}

bool IsAsciiLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

bool IsAsciiDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The start characters of an XML name, without ":" (a namespace separator to
// other tools) and without U+FEFF (the reader drops it wherever it stands).
bool IsNameStartChar(wchar_t c)
{
    return IsAsciiLetter(c) || c == L'_' || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) ||
           (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
           (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) ||
           (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD && c != 0xFEFF) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(wchar_t c)
{
    return IsNameStartChar(c) || IsAsciiDigit(c) || c == L'-' || c == L'.' || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool IsNameCharAt(wchar_t c, size_t index)
{
    return index == 0 ? IsNameStartChar(c) : IsNameChar(c);
}

int HexValue(wchar_t c)
{
    if (IsAsciiDigit(c))
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

// Length of the "_xHHHH_" or "_xHHHHHHHH_" sequence at position, 0 when there is none.
size_t EscapeLength(std::wstring_view text, size_t position, wchar_t *decoded)
{
    if (text.compare(position, 2, L"_x") != 0)
        return 0;
    for (size_t digits : {size_t(8), size_t(4)}) {
        size_t end = position + 2 + digits;
        if (end >= text.size() || text[end] != L'_')
            continue;
        unsigned long value = 0;
        bool hex = true;
        for (size_t i = position + 2; i < end && hex; ++i) {
            int h = HexValue(text[i]);
            hex = h >= 0;
            value = value * 16 + static_cast<unsigned long>(h);
        }
        if (!hex || value > 0x10FFFF)
            continue;
        if (decoded)
            *decoded = static_cast<wchar_t>(value);
        return digits + 3;
    }
    return 0;
}

void AppendEscape(std::wstring &out, wchar_t c)
{
    uint32_t value = static_cast<uint32_t>(c);
    // Beyond Unicode: the same "?" that the UTF-8 encoder writes for it.
    if (value > 0x10FFFF)
        value = L'?';
    out += L"_x";
    for (int shift = value > 0xFFFF ? 28 : 12; shift >= 0; shift -= 4)
        out += L"0123456789ABCDEF"[(value >> shift) & 0xF];
    out += L'_';
}

// The characters that XML 1.0 carries (its Char production) and the reader keeps.
bool IsPlainXmlCharacter(wchar_t c)
{
    return c == L'\t' || c == L'\n' || c == L'\r' || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD && c != 0xFEFF) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Whether EncodeEscapes gives the text back as it is: every character is
// plain and no "_" starts an escape. Then the encoded text after each "_" is
// the text itself, so testing the "_" against the text is the same test.
template <typename Plain> bool EscapesNothing(const std::wstring &text, Plain plain)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'_' ? EscapeLength(text, i, nullptr) != 0 : !plain(c, i))
            return false;
    }
    return true;
}

// Writes text with every character that plain(c, index) refuses as an escape.
// Built from the end, so that a "_" can be tested against the encoded text
// that follows it: it must not read as the start of an escape there.
template <typename Plain> std::wstring EncodeEscapes(const std::wstring &text, Plain plain)
{
    // Most texts hold nothing to escape.
    if (EscapesNothing(text, plain))
        return text;
    std::wstring reversed;
    std::wstring escape;
    for (size_t i = text.size(); i-- > 0;) {
        wchar_t c = text[i];
        bool keep = plain(c, i);
        if (c == L'_') {
            // The "_" and the longest escape's rest after it.
            wchar_t window[12] = {L'_'};
            size_t length = 1;
            for (size_t k = 0; k < 11 && k < reversed.size(); ++k)
                window[length++] = reversed[reversed.size() - 1 - k];
            keep = EscapeLength(std::wstring_view(window, length), 0, nullptr) == 0;
        }
        if (keep) {
            reversed += c;
        } else {
            escape.clear();
            AppendEscape(escape, c);
            reversed.append(escape.rbegin(), escape.rend());
        }
    }
    return std::wstring(reversed.rbegin(), reversed.rend());
}

std::wstring DecodeEscapes(const std::wstring &text)
{
    std::wstring out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        wchar_t decoded = 0;
        size_t length = EscapeLength(text, i, &decoded);
        if (length == 0) {
            out += text[i++];
            continue;
        }
        out += decoded;
        i += length;
    }
    return out;
}

} // namespace

std::wstring DecodeXmlEntities(const std::wstring &text)
{
    std::wstring out;
    out.reserve(text.size());
    size_t position = 0;
    while (position < text.size()) {
        size_t amp = text.find(L'&', position);
        if (amp == std::wstring::npos)
            break;
        size_t semicolon = text.find(L';', amp + 1);
        if (semicolon == std::wstring::npos)
            break;
        out.append(text, position, amp - position);
        out += EntityCharacter(text, amp + 1, semicolon - amp - 1);
        position = semicolon + 1;
    }
    out.append(text, position, std::wstring::npos);
    return out;
}

void DecodeXmlEntitiesInPlace(std::wstring &text)
{
    if (text.find(L'&') != std::wstring::npos)
        text = DecodeXmlEntities(text);
}

bool IsValidXmlName(const std::wstring &name)
{
    for (wchar_t c : name)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != L'_')
            return false;
    return true;
}

std::wstring EncodeXmlName(const std::wstring &name)
{
    if (name.empty())
        return kEmptyName;
    if (name == std::wstring(1, L'\0'))
        return kLoneZeroName;
    return EncodeEscapes(name, IsNameCharAt);
}

bool IsStableXmlName(const std::wstring &name)
{
    return !name.empty() && EscapesNothing(name, IsNameCharAt);
}

std::wstring DecodeXmlName(const std::wstring &name)
{
    return name == kEmptyName ? std::wstring() : DecodeEscapes(name);
}

bool IsPlainXmlText(const std::wstring &text)
{
    for (wchar_t c : text)
        if (!IsPlainXmlCharacter(c))
            return false;
    return true;
}

std::wstring EncodeStoredText(const std::wstring &text)
{
    return EncodeEscapes(text, [](wchar_t c, size_t) { return IsPlainXmlCharacter(c); });
}

std::wstring DecodeStoredText(const std::wstring &text)
{
    return DecodeEscapes(text);
}

bool IsUnicodeText(const std::wstring &text)
{
    for (wchar_t c : text)
        if (c < 0 || c > 0x10FFFF)
            return false;
    return true;
}

} // namespace QVCommon
