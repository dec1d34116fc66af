/*
 * Checks both directions of the UTF-8 conversion, first on sound text and then on damaged input,
 * where every bad byte must give its own U+FFFD.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

TEST(TextEncoding, RoundTripsEveryPlane)
{
    const std::wstring samples[] = {L"", L"plain ASCII", L"caf\u00e9", L"\u65e5\u672c", L"\U0001F600 smile"};
    for (const std::wstring &text : samples)
        EXPECT_EQ(platform::utf8ToWide(platform::wideToUtf8(text)), text);
    // A round trip would also pass if both directions shared a mistake, so the bytes themselves
    // are pinned once.
    EXPECT_EQ(platform::wideToUtf8(L"\u00e9"), "\xC3\xA9");
}

TEST(TextEncoding, DamagedInputBecomesReplacementCharacters)
{
    struct Case {
        const char *bytes;
        std::wstring expected;
    } cases[] = {
        {"a\xFF" "b", L"a\uFFFDb"},          // byte that starts nothing
        {"\xC3", L"\uFFFD"},                 // truncated sequence
        {"\xC0\xAF", L"\uFFFD\uFFFD"},       // overlong encoding of "/"
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"}, // encoded surrogate
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::utf8ToWide(c.bytes), c.expected) << c.bytes;
    // 0x110000 is one past the last code point; the expected bytes are U+FFFD in UTF-8.
    EXPECT_EQ(platform::wideToUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
}
