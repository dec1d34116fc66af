/*
 * Pins down the results of the text helpers at their edges: number parsing, splitting, trimming,
 * escaping, replacing, formatting, UTF-8 conversion and the short form of names for the log. The
 * tests feed literals to free functions and compare return values and out parameters, so they
 * share no changing state and need no order. The number tests fill their out parameters with a
 * marker first, so a call that leaves one untouched is noticed. The conversion tests count on a
 * wchar_t wide enough for a whole code point, as on Linux.
 */
#include "framework/common/util/logged_name.h"
#include "framework/common/util/string_helpers.h"

#include <gtest/gtest.h>
#include <climits>

using namespace QVCommon;

namespace {

// One row for both parsers. The value is what the out parameter must hold after the call, and
// refused text must set it to 0.
struct IntCase {
    const char *text;
    bool ok;
    int value;
};

const IntCase kIntCases[] = {
    {"42", true, 42},         {"-7", true, -7},          {"0x1F", true, 31},       {"0Xff", true, 255},
    {"0X", true, 0},          {"", false, 0},            {"-", false, 0},          {" 5", false, 0},
    {"+5", false, 0},         {"5a", false, 0},          {"-0x10", false, 0},      {"5x1", false, 0},
    {"0x1G", false, 0},       {"12 ", false, 0},
    // The value wraps in 32 bits rather than overflowing.
    {"4294967295", true, -1}, {"-2147483648", true, INT_MIN}, {"2147483648", true, INT_MIN},
    {"0x100000001", true, 1},
};

TEST(StringToInt, ReadsDecimalAndHexAndRefusesEverythingElse)
{
    for (const IntCase &c : kIntCases) {
        // 12345 is no expected value in the table, so a parser that returns false without writing
        // its result fails the comparison below.
        int wide = 12345;
        int narrow = 12345;
        // Widening char by char is enough here because the table holds ASCII text, where both
        // forms have the same codes.
        const std::string text = c.text;
        EXPECT_EQ(StringToInt(std::wstring(text.begin(), text.end()), wide), c.ok) << c.text;
        EXPECT_EQ(wide, c.value) << c.text;
        EXPECT_EQ(ParseIntA(text, narrow), c.ok) << c.text;
        EXPECT_EQ(narrow, c.value) << c.text;
    }
}

// A lone point counts as zero, while an exponent, a plus sign or a second point makes the whole
// text invalid and the value 0. The values are compared exactly, so 0.1 has to come out as the
// same double as the literal.
TEST(StringToDouble, ReadsPlainDecimalsOnly)
{
    const struct {
        const wchar_t *text;
        bool ok;
        double value;
    } cases[] = {
        {L"1.25", true, 1.25}, {L"-0.5", true, -0.5}, {L".5", true, 0.5},  {L"5.", true, 5.0},
        {L".", true, 0.0},     {L"0.1", true, 0.1},   {L"1e3", false, 0.0}, {L"1.2.3", false, 0.0},
        {L"", false, 0.0},     {L"-", false, 0.0},    {L"+1", false, 0.0}, {L"1-2", false, 0.0},
    };
    for (const auto &c : cases) {
        double value = 99.0;
        EXPECT_EQ(StringToDouble(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(SplitString, SkipsEmptyPiecesAndDefaultsToWhiteSpace)
{
    using Pieces = std::vector<std::wstring>;
    EXPECT_EQ(SplitString(L"a,,b,", L","), (Pieces{L"a", L"b"}));
    // An empty delimiter text selects white space, which includes the ideographic space U+3000.
    EXPECT_EQ(SplitString(L"x y\tz\u3000w", L""), (Pieces{L"x", L"y", L"z", L"w"}));
    // The delimiters are a set of characters, not one separator string. Comma, space and comma
    // each split here and leave just "a"; searching for ", " as a whole would leave ",a".
    EXPECT_EQ(SplitString(L", ,a", L", "), (Pieces{L"a"}));
    EXPECT_EQ(SplitString(L"", L","), Pieces{});

    // The overload with an out parameter appends, so callers that reuse a vector must clear it
    // themselves.
    Pieces appended{L"kept"};
    SplitString(L"p;q", L";", appended);
    EXPECT_EQ(appended, (Pieces{L"kept", L"p", L"q"}));
}

TEST(TrimString, RemovesOuterWhiteSpaceOnly)
{
    EXPECT_EQ(TrimString(L"  a b  "), L"a b");
    EXPECT_EQ(TrimString(L"   "), L"");
    EXPECT_EQ(TrimString(L"\t\r\nx\n"), L"x");
    // Wide white space: no-break, ideographic, em and narrow no-break spaces.
    EXPECT_EQ(TrimString(L"\u00A0\u3000STR_A \u2003\u202F"), L"STR_A");
    // Zero-width and other format characters are no white space.
    EXPECT_EQ(TrimString(L"\u200Bx\uFEFF"), L"\u200Bx\uFEFF");
}

TEST(Substring, CutsAtTheEndAndRefusesPositionsOutside)
{
    // A count of -1 means up to the end, and a count past the end is cut there: both give "bc"
    // from position 1.
    EXPECT_EQ(Substring(L"abc", 1, -1), L"bc");
    EXPECT_EQ(Substring(L"abc", 1, 10), L"bc");
    EXPECT_EQ(Substring(L"abc", 0, 2), L"ab");
    // The position just behind the last character is still accepted and gives an empty text, as
    // does one outside. std::string::substr would throw for position 5 of "abc".
    EXPECT_EQ(Substring(L"abc", 3), L"");
    EXPECT_EQ(Substring(L"abc", -1), L"");
    EXPECT_EQ(SubstringA("abc", 1), "bc");
    EXPECT_EQ(SubstringA("abc", 5, 1), "");
}

TEST(StartsEndsWith, EmptyAffixAlwaysMatches)
{
    EXPECT_TRUE(StartsWith(L"IMAGE_X", L"IMAGE_"));
    EXPECT_FALSE(StartsWith(L"IM", L"IMAGE_"));
    EXPECT_TRUE(StartsWith(L"", L""));
    EXPECT_TRUE(EndsWith(std::string("a.png"), std::string(".png")));
    EXPECT_FALSE(EndsWith(std::string("png"), std::string(".png")));
    EXPECT_TRUE(EndsWith(std::string("x"), std::string()));
}

TEST(EscapeXmlText, EscapesMarkupLineFeedsAndSpaceRuns)
{
    // The first space of a run stays a plain space and the following ones become &nbsp;, so three
    // spaces give one space and two entities.
    EXPECT_EQ(EscapeXmlText(L"a   b"), L"a &nbsp;&nbsp;b");
    EXPECT_EQ(EscapeXmlText(L"<x & 'y'>"), L"&lt;x &amp; &apos;y&apos;&gt;");
    EXPECT_EQ(EscapeXmlText(L"\n"), L"&cr;");
    EXPECT_EQ(EscapeXmlText(L"\"q\"\r\t"), L"&quot;q&quot;\r\t");
    // A line feed ends a run of spaces, so the run behind it starts with a plain space again.
    EXPECT_EQ(EscapeXmlText(L"  \n  "), L" &nbsp;&cr; &nbsp;");
}

TEST(ReplaceAll, DoesNotSearchInsertedText)
{
    // The search goes on behind the inserted text. Otherwise each "aa" would offer a new match and
    // the loop would not end.
    std::wstring text = L"aaa";
    EXPECT_EQ(ReplaceAll(text, L"a", L"aa", 0, -1), 3);
    EXPECT_EQ(text, L"aaaaaa");

    text = L"a-b-c-d";
    // The last arguments are the start position and the largest number of replacements. Starting
    // at 2 skips the hyphen at 1, and the limit of 1 stops after the one at 3, which gives
    // "a-bc-d".
    EXPECT_EQ(ReplaceAll(text, L"-", L"", 2, 1), 1);
    EXPECT_EQ(text, L"a-bc-d");
}

TEST(ReplaceAll, EmptySearchTextReplacesNothing)
{
    // An empty text matches at each position without using up input, so it has to be refused
    // before the search.
    std::wstring text = L"abc";
    EXPECT_EQ(ReplaceAll(text, L"", L"", 0, -1), 0);
    EXPECT_EQ(ReplaceAll(text, L"", L"x", 0, -1), 0);
    EXPECT_EQ(text, L"abc");
}

TEST(CaseConversion, ChangesAsciiLettersOnly)
{
    // Letters beyond ASCII stay as they are in both directions, so the result does not depend on
    // the locale.
    EXPECT_EQ(StringToUpper(L"stra\u00dfe \u00ff"), L"STRA\u00dfE \u00ff");
    EXPECT_EQ(StringToLower(L"\u00c9COLE Z"), L"\u00c9cole z");
}

TEST(FormatString, ReturnsLongOutputWhole)
{
    const std::wstring longText(5000, L'w');
    EXPECT_EQ(FormatString(L"%ls", longText.c_str()), longText);
    EXPECT_EQ(FormatString(L"%d-%ls", -3, L"x"), L"-3-x");

    const std::string longNarrow(5000, 'n');
    EXPECT_EQ(FormatStringA("%s!", longNarrow.c_str()), longNarrow + "!");
    EXPECT_EQ(FormatStringA("%05d", 42), "00042");
}

TEST(FormatString, OutputBeyondTheLargestBufferIsCut)
{
    // Both inputs exceed the limit of their function: 1100000 wide characters are cut to 1047551
    // and 1400000 narrow ones to 1310719. The cut text is returned, not an empty one.
    const std::wstring huge(1100000, L'h');
    EXPECT_EQ(FormatString(L"%ls", huge.c_str()).size(), 1047551u);
    const std::string hugeNarrow(1400000, 'h');
    EXPECT_EQ(FormatStringA("%s", hugeNarrow.c_str()).size(), 1310719u);
}

TEST(TextConversion, RoundTripsEveryCodePointThroughUtf8)
{
    // The four characters take one, two, three and four bytes in UTF-8, so each sequence length is
    // covered.
    const std::wstring text = L"A\u00e9\u20ac\U0001F600";
    const std::string narrow = WStringToString(text);
    EXPECT_EQ(narrow, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(StringToWString(narrow), text);
}

TEST(TextConversion, InvalidInputBecomesReplacementCharacters)
{
    // A Latin-1 byte, a cut sequence, an overlong form and an encoded surrogate.
    EXPECT_EQ(StringToWString("a\xE9z"), L"a\uFFFDz");
    EXPECT_EQ(StringToWString("\xE2\x82"), L"\uFFFD"); // one for the whole cut form
    // Here each byte is replaced on its own, two for the overlong form and three for the surrogate
    // below, unlike the cut sequence above.
    EXPECT_EQ(StringToWString("\xC0\xAF"), L"\uFFFD\uFFFD");
    EXPECT_EQ(StringToWString("\xED\xA0\x80"), L"\uFFFD\uFFFD\uFFFD");

    // A surrogate and a value above 0x10FFFF each become a question mark. The embedded null ends
    // the conversion, so "after" is missing from the result.
    std::wstring wide = L"x";
    wide.push_back(static_cast<wchar_t>(0xD800));
    wide.push_back(static_cast<wchar_t>(0x110000));
    wide += std::wstring(1, L'\0') + L"after";
    EXPECT_EQ(WStringToString(wide), "x??");
}

TEST(IntToString, WritesDecimal)
{
    EXPECT_EQ(IntToString(-15), L"-15");
    // INT_MIN has no positive counterpart in an int, so negating it before writing the digits
    // would overflow.
    EXPECT_EQ(IntToString(INT_MIN), L"-2147483648");
}

} // namespace

// Names from data in log lines: cut after 80 characters with the full
// length, control characters made visible, UTF-8 otherwise as it is.
TEST(LoggedName, CutsLongNamesAndShowsControlCharacters)
{
    // Exactly 80 characters pass unchanged and 81 is the first length that is cut. Line feed, tab
    // and DEL each turn into one question mark, which keeps a name on a single log line.
    const struct {
        std::wstring name;
        std::string logged;
    } cases[] = {
        {L"S_1_BARN", "S_1_BARN"},
        {L"", ""},
        {std::wstring(80, L'x'), std::string(80, 'x')},
        {std::wstring(81, L'x'), std::string(80, 'x') + "... (81 characters)"},
        {L"a\nb\tc\x7F", "a?b?c?"},
        {L"\u00e9t\u00e9", "\xC3\xA9t\xC3\xA9"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QVCommon::LoggedName(c.name), c.logged) << c.logged;
}
