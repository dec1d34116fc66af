/*
 * Converts between UTF-8 and wide strings that hold one code point per wchar_t. Neither direction
 * fails: what cannot be converted turns into U+FFFD and the rest of the text is kept.
 */
#include "platform/text_encoding.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Replaces an invalid code point before choosing the length, so the replacement takes the
// three-byte path. For example U+65E5 gives E6 97 A5: the top 4 bits, then two groups of 6.
void appendUtf8(std::string &out, char32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::wstring utf8ToWide(const std::string &text)
{
    std::wstring out;
    // Each character uses up at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        char32_t cp = 0;
        // The smallest value that needs this length; anything below it is an overlong form. C0 AF
        // decodes to 0x2F, which is under 0x80, and is refused.
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
            minimum = 0x10000;
        }
        // Length is still 0 for a stray continuation byte or a lead of F8 and above. The size
        // check keeps the loop from reading past the end of a cut-off sequence.
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            unsigned char byte = static_cast<unsigned char>(text[i + k]);
            valid = isContinuation(byte);
            cp = (cp << 6) | (byte & 0x3F);
        }
        valid = valid && cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!valid) {
            out += static_cast<wchar_t>(kReplacement);
            // Only the lead byte is skipped, so a sound character right behind a broken sequence
            // survives; ED A0 80 therefore gives three replacements.
            ++i; // resynchronise on the next byte
            continue;
        }
        out += static_cast<wchar_t>(cp);
        i += length;
    }
    return out;
}

std::string wideToUtf8(const std::wstring &text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t ch : text)
        appendUtf8(out, static_cast<char32_t>(static_cast<unsigned int>(ch)));
    return out;
}

} // namespace platform
