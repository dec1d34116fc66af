/*
 * Formats, converts, splits, parses and escapes text, with its own rules for letter case, white
 * space and decimal points so that the process locale does not change them. StringToWString and
 * WStringToString cross between UTF-8 and wide text and treat one wchar_t as one code point. The
 * narrow and wide forms of integer parsing and of substrings share a template each. StringToInt,
 * ParseIntA and StringToDouble set the value to zero before they look at the text, so it is zero
 * after a failure.
 */
#include "framework/common/util/string_helpers.h"

#include "engine/text/text_encoding.h"
#include "framework/common/xml/CMacroTable.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace QVCommon {

namespace {

constexpr size_t kNarrowFirstBuffer = 160;
constexpr size_t kWideFirstBuffer = 1023;
// The last doubling may pass the limit: the narrow buffer stops growing at 1310720 characters and
// the wide one at 1047552.
constexpr size_t kGrowLimit = 1000000; // buffers double while below this size

// The wide white-space test, fixed so that it does not depend on the process
// locale: the ASCII set, next line, the no-break spaces, the Unicode space
// separators and the line and paragraph separators.
bool isWhiteSpace(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

template <class String> bool parseInt(const String &text, int &value)
{
    value = 0;
    if (text.empty() || (text.size() == 1 && text[0] == '-'))
        return false;
    const bool negative = text[0] == '-';
    uint32_t result = 0;
    uint32_t base = 10;
    for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        const auto c = text[i];
        // The prefix counts at index 1 alone, so "0x1F" gives 31 while "-0x10" is refused.
        if (i == 1 && (c == 'x' || c == 'X') && text[0] == '0') {
            base = 16;
            continue;
        }
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else
            return false;
        // Unsigned arithmetic: the value wraps in 32 bits instead of overflowing.
        result = result * base + digit;
    }
    // Negating the unsigned value also covers the lowest int: "-2147483648" comes out exactly. By
    // the same wrapping, "4294967295" reads as -1.
    if (negative)
        result = 0u - result;
    value = static_cast<int>(result);
    return true;
}

template <class String> String substring(const String &text, int position, int length)
{
    // Tested here because substr throws for a position past the end. A negative length asks for
    // the rest of the text.
    if (position < 0 || static_cast<size_t>(position) >= text.size())
        return String();
    return text.substr(static_cast<size_t>(position), length < 0 ? String::npos : static_cast<size_t>(length));
}

} // namespace

std::string VFormatStringA(const char *format, va_list args)
{
    char fixed[kNarrowFirstBuffer];
    va_list copy;
    // vsnprintf uses up the list it is given, so each pass gets a copy and args is still fresh for
    // the second one.
    va_copy(copy, args);
    const int needed = std::vsnprintf(fixed, sizeof fixed, format, copy);
    va_end(copy);
    if (needed < 0)
        return std::string();
    if (static_cast<size_t>(needed) < sizeof fixed)
        return std::string(fixed, static_cast<size_t>(needed));
    size_t size = kNarrowFirstBuffer * 2;
    // needed leaves out the terminating zero, so size has to be larger than it: 400 characters
    // fail at 320 and fit at 640. Output beyond the limit is cut to size - 1 characters.
    while (size <= static_cast<size_t>(needed) && size < kGrowLimit)
        size *= 2;
    std::string out(size, '\0');
    va_copy(copy, args);
    std::vsnprintf(out.data(), size, format, copy);
    va_end(copy);
    out.resize(std::min(static_cast<size_t>(needed), size - 1));
    return out;
}

std::string FormatStringA(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out = VFormatStringA(format, args);
    va_end(args);
    return out;
}

std::wstring VFormatString(const wchar_t *format, va_list args)
{
    // vswprintf answers -1 both when the output does not fit and when a
    // conversion fails; errno tells them apart, and only the first is retried.
    std::vector<wchar_t> buffer(kWideFirstBuffer, L'\0');
    for (;;) {
        va_list copy;
        va_copy(copy, args);
        // Library calls that succeed need not reset errno, so an old EILSEQ could otherwise pass
        // for a failed conversion.
        errno = 0;
        const int written = std::vswprintf(buffer.data(), buffer.size(), format, copy);
        va_end(copy);
        if (written >= 0)
            return std::wstring(buffer.data(), static_cast<size_t>(written));
        if (errno == EILSEQ)
            return std::wstring();
        // At the limit the call stops retrying and returns what the buffer holds up to its first
        // zero.
        if (buffer.size() >= kGrowLimit)
            return std::wstring(buffer.data(), wcsnlen(buffer.data(), buffer.size() - 1));
        buffer.assign(buffer.size() * 2, L'\0');
    }
}

std::wstring FormatString(const wchar_t *format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring out = VFormatString(format, args);
    va_end(args);
    return out;
}

std::wstring StringToUpper(const std::wstring &text)
{
    std::wstring out(text);
    // Just a to z change, one character for one, so the length stays the same and accented letters
    // keep their case.
    for (wchar_t &c : out)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return out;
}

std::wstring StringToLower(const std::wstring &text)
{
    std::wstring out(text);
    for (wchar_t &c : out)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return out;
}

std::wstring StringToWString(const std::string &text)
{
    std::wstring out;
    out.reserve(text.size());
    // A zero byte is kept as a character here: the text's length ends it.
    for (long position = 0; static_cast<size_t>(position) < text.size();)
        out.push_back(static_cast<wchar_t>(decodeCharacter(K_ENCODING_UTF8, text.data(), text.size(), position, true)));
    return out;
}

std::string WStringToString(const std::wstring &text)
{
    std::string out;
    out.reserve(text.size());
    // Four bytes are the longest UTF-8 form of a code point.
    char bytes[4];
    for (wchar_t c : text) {
        // StringToWString keeps zero characters but this direction ends at the first one, so a
        // text that holds one does not survive the round trip.
        if (c == L'\0')
            break;
        const auto codePoint = static_cast<uint32_t>(c);
        // Surrogate values have no valid UTF-8 form; each one becomes a single "?".
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
            out.push_back('?');
            continue;
        }
        long length = 0;
        encodeUtf8(bytes, length, codePoint);
        out.append(bytes, static_cast<size_t>(length));
    }
    return out;
}

void SplitString(const std::wstring &text, const std::wstring &delimiters, std::vector<std::wstring> &pieces)
{
    const auto isDelimiter = [&](wchar_t c) {
        return delimiters.empty() ? isWhiteSpace(c) : delimiters.find(c) != std::wstring::npos;
    };
    // A run of delimiters counts as one and no empty pieces arise: "a,,b" split at "," gives "a"
    // and "b". Pieces are added to the vector without clearing it, so a caller can collect from
    // several texts.
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isDelimiter(text[i]))
            ++i;
        const size_t start = i;
        while (i < text.size() && !isDelimiter(text[i]))
            ++i;
        if (i > start)
            pieces.push_back(text.substr(start, i - start));
    }
}

std::vector<std::wstring> SplitString(const std::wstring &text, const std::wstring &delimiters)
{
    std::vector<std::wstring> pieces;
    SplitString(text, delimiters, pieces);
    return pieces;
}

std::wstring TrimString(const std::wstring &text)
{
    size_t begin = 0;
    size_t end = text.size();
    // For text that is all white space begin reaches end, the second loop does not run and the
    // result is empty.
    while (begin < end && isWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && isWhiteSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool StringToInt(std::wstring_view text, int &value)
{
    return parseInt(text, value);
}

bool ParseIntA(const std::string &text, int &value)
{
    return parseInt(text, value);
}

bool ParseIntExpression(const std::wstring &text, int &value)
{
    // When a table is set its answer is final: the plain parser is not tried after it fails.
    if (const CMacroTable *layout = GetLayoutMacroTable())
        return layout->EvaluateInt(text, value);
    return StringToInt(text, value);
}

bool StringToDouble(const std::wstring &text, double &value)
{
    value = 0.0;
    if (text.empty() || text == L"-")
        return false;
    const bool negative = text[0] == L'-';
    std::string digits;
    bool seenPoint = false;
    // Digits and one point may follow an optional "-". A plus sign, an exponent or a space ends
    // the parse with false and the value still 0.0.
    for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'.' && !seenPoint)
            seenPoint = true;
        else if (c < L'0' || c > L'9')
            return false;
        digits.push_back(static_cast<char>(c));
    }
    double magnitude = 0.0;
    if (digits != ".") {
        // from_chars rounds correctly and ignores the locale's decimal point.
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
        if (result.ec == std::errc::result_out_of_range)
            magnitude = digits.find_first_not_of("0.") == std::string::npos ? 0.0 : HUGE_VAL;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

bool StartsWith(const std::wstring &text, const std::wstring &prefix)
{
    return text.starts_with(prefix);
}

bool StartsWith(const std::string &text, const std::string &prefix)
{
    return text.starts_with(prefix);
}

bool EndsWith(const std::wstring &text, const std::wstring &suffix)
{
    return text.ends_with(suffix);
}

bool EndsWith(const std::string &text, const std::string &suffix)
{
    return text.ends_with(suffix);
}

std::string SubstringA(const std::string &text, int position, int length)
{
    return substring(text, position, length);
}

std::wstring Substring(const std::wstring &text, int position, int length)
{
    return substring(text, position, length);
}

std::wstring EscapeXmlText(const std::wstring &text)
{
    std::wstring out;
    AppendEscapedXmlText(out, text);
    return out;
}

void AppendEscapedXmlText(std::wstring &out, const std::wstring &text)
{
    out.reserve(out.size() + text.size());
    // The first space of a run stays plain and the rest are escaped: three spaces give "
    // &nbsp;&nbsp;". The flag starts anew in each call, whatever out already ends with.
    bool afterSpace = false;
    for (wchar_t c : text) {
        switch (c) {
        case L' ':
            out += afterSpace ? L"&nbsp;" : L" ";
            break;
        case L'\n':
            out += L"&cr;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        case L'&':
            out += L"&amp;";
            break;
        case L'\'':
            out += L"&apos;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        default:
            out.push_back(c);
        }
        afterSpace = c == L' ';
    }
}

int ReplaceAll(std::wstring &text, const std::wstring &search, const std::wstring &replacement, int start, int count)
{
    // find matches an empty search text at any position, so with an empty replacement the loop
    // would stay in place.
    if (search.empty())
        return 0;
    size_t position = start < 0 ? 0 : static_cast<size_t>(start);
    int replaced = 0;
    while (count < 0 || replaced < count) {
        position = text.find(search, position);
        if (position == std::wstring::npos)
            break;
        text.replace(position, search.size(), replacement);
        // Stepping over the replacement keeps it from being searched again; replacing "a" with
        // "aa" would otherwise not end.
        position += replacement.size();
        ++replaced;
    }
    return replaced;
}

std::wstring IntToString(int value)
{
    // std::to_wstring formats through swprintf, many times slower than this.
    char digits[16];
    const char *first = digits;
    // to_chars writes no terminating zero, so its end pointer gives the length. The longest value,
    // -2147483648, takes 11 of the 16 characters.
    const char *end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::wstring(first, end);
}

} // namespace QVCommon
