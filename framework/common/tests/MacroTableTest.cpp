/*
 * Checks how a macro table evaluates integer and fraction expressions and how it expands text
 * macros. The evaluation tests share one table built by layoutTable, while the tests on key order
 * and refused names build their own. The last test installs a table as the global layout table,
 * which ParseIntExpression consults, and removes it again.
 */
#include "framework/common/xml/CMacroTable.h"

#include "framework/common/util/string_helpers.h"

#include <gtest/gtest.h>
#include <climits>

using namespace QVCommon;

namespace {

// The layout table of the examples: WINWIDTH = 1366, A = 2, Z = 0. A text is
// only evaluated as an expression when it holds the delimiter, which is why
// several cases end in "+%Z%".
CMacroTable layoutTable()
{
    CMacroTable table(L"%");
    table.SetNumber(L"WINWIDTH", 1366);
    table.SetNumber(L"A", 2);
    table.SetNumber(L"Z", 0);
    table.SetNumber(L"MIN", INT_MIN);
    table.SetNumber(L"MINUS1", -1);
    table.SetNumber(L"BIG", 2000000000);
    table.SetMacro(L"LANG", L"en");
    return table;
}

// Each operator acts on the running result as soon as its right operand is read, without
// precedence: 2+3*4 becomes 5*4 = 20. A parenthesis keeps a result of its own, so 2*(3+4) gives
// 14.
TEST(EvaluateInt, ExpressionsApplyStrictlyLeftToRight)
{
    const CMacroTable table = layoutTable();
    // Division cuts toward zero, so -7/2 gives -3, and dividing by 0 leaves the left side as it
    // was.
    const struct {
        const wchar_t *text;
        int value;
    } cases[] = {
        {L"%WINWIDTH%-200", 1166},
        {L"(%WINWIDTH%-100)/2", 633},
        {L"2+3*4+%Z%", 20},
        {L"2*(3+4)+%Z%", 14},
        {L"10-(2+3)+%Z%", 5},
        {L"-5+2+%Z%", -3},
        {L"7/2+%Z%", 3},
        {L"-7/2+%Z%", -3},
        {L"%A%/0", 2},
        {L"2*-3+%Z%", -1}, // the "-" replaces the pending "*"
        {L"%UNKNOWN%", -99999},
        {L"%UNKNOWN%+5", 5},
        {L"%A%+%A%", 4},
        {L" %A% * 3 ", 6},    // spaces are ignored
        {L"%A2%+1", 1},       // a digit ends a name and starts a number
        {L"-99999+5+%Z%", -99994}, // a real -99999 is a value, not "no operand"
        // 32 bits wrap, and the one quotient that does not fit is refused.
        {L"%BIG%+%BIG%", -294967296},
        {L"%MIN%-1", INT_MAX},
        {L"%MIN%/%MINUS1%", INT_MIN},
        {L"4294967297+%Z%", 1},
        // Unbalanced parentheses keep the outermost accumulator.
        {L"%A%)+3", 5},
        {L"%A%))*4", 8},
        {L"(%A%+1", 3},
    };
    for (const auto &c : cases) {
        // No case expects 12345, so a call that stores nothing fails the check.
        int value = 12345;
        EXPECT_TRUE(table.EvaluateInt(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(EvaluateInt, TextsWithoutTheDelimiterAreReadAsPlainIntegers)
{
    const CMacroTable table = layoutTable();
    // The 7 tells a stored 0 from an untouched value: "-5+2" fails and stores 0, while the empty
    // text fails and leaves the 7.
    int value = 7;
    EXPECT_TRUE(table.EvaluateInt(L"12", value));
    EXPECT_EQ(value, 12);
    EXPECT_FALSE(table.EvaluateInt(L"-5+2", value));
    EXPECT_EQ(value, 0);
    value = 7;
    EXPECT_FALSE(table.EvaluateInt(L"", value));
    EXPECT_EQ(value, 7);
}

// Unlike EvaluateInt, a lone unknown macro gives 0 here, not -99999.
TEST(EvaluateFloat, AddsAndSubtractsFractionsAndMacros)
{
    const CMacroTable table = layoutTable();
    const struct {
        const wchar_t *text;
        bool ok;
        double value;
    } cases[] = {
        {L"%A%+0.5", true, 2.5},   {L"1.5-0.25+%A%", true, 3.25}, {L"%A%-.5", true, 1.5},
        {L"%UNKNOWN%", true, 0.0}, {L"0.75", true, 0.75},         {L"1e3", false, 0.0},
    };
    for (const auto &c : cases) {
        // Starting from 99 shows that the refused "1e3" still stores 0.
        double value = 99.0;
        EXPECT_EQ(table.EvaluateFloat(c.text, value), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

// The result does not tell whether something was replaced: "50%" returns true and comes out
// unchanged. The output is written even when the result is false, as "plain" shows.
TEST(MacroTable, ExpandReplacesTextMacrosOnly)
{
    const CMacroTable table = layoutTable();
    std::wstring out;
    EXPECT_TRUE(table.Expand(L"IMAGE_%LANG%_LOGO", &out));
    EXPECT_EQ(out, L"IMAGE_en_LOGO");
    EXPECT_TRUE(table.Expand(L"50%", &out));
    EXPECT_EQ(out, L"50%");
    EXPECT_TRUE(table.Expand(L"%WINWIDTH%", &out)); // numbers are not inserted
    EXPECT_EQ(out, L"%WINWIDTH%");
    EXPECT_FALSE(table.Expand(L"plain", &out));
    EXPECT_EQ(out, L"plain");

    // Source and destination may be the same string.
    std::wstring inPlace = L"%LANG%/%LANG%";
    EXPECT_TRUE(table.Expand(inPlace, &inPlace));
    EXPECT_EQ(inPlace, L"en/en");
    EXPECT_TRUE(table.Expand(L"%LANG%", nullptr));
}

TEST(MacroTable, LaterKeysExpandTextInsertedByEarlierOnes)
{
    CMacroTable table(L"@");
    table.SetMacro(L"A", L"@B@");
    table.SetMacro(L"B", L"x");
    table.SetMacro(L"C", L"@A@");
    std::wstring out;
    // One pass in the order A, B, C: A gives "@B@ @C@", B gives "x @C@" and C gives "x @A@". The
    // last @A@ stays because A has had its turn.
    table.Expand(L"@A@ @C@", &out);
    EXPECT_EQ(out, L"x @A@");
}

TEST(MacroTable, NamesHoldingTheDelimiterAreRefused)
{
    CMacroTable table(L"%");
    // The non-zero results match the delimiter's index in the name, 1 in "A%B" and 2 in "AB%"; an
    // accepted name gives 0.
    EXPECT_EQ(table.SetMacro(L"A%B", L"x"), 1);
    EXPECT_EQ(table.SetNumber(L"AB%", 3), 2);
    std::wstring out;
    table.Expand(L"%A%B%", &out);
    EXPECT_EQ(out, L"%A%B%");
    EXPECT_FALSE(table.GetNumber(L"AB%"));
    EXPECT_EQ(table.SetNumber(L"N", 3), 0);
    // Setting a name again replaces its number.
    table.SetNumber(L"N", 4);
    int value = 0;
    EXPECT_TRUE(table.GetNumber(L"N", &value));
    EXPECT_EQ(value, 4);
}

TEST(MacroTable, ParseIntExpressionUsesTheLayoutTableWhenThereIsOne)
{
    int value = 0;
    SetLayoutMacroTable(nullptr);
    EXPECT_FALSE(ParseIntExpression(L"%A%+1", value));
    EXPECT_EQ(value, 0);
    // The global takes ownership of the table through the unique_ptr.
    SetLayoutMacroTable(std::make_unique<CMacroTable>(layoutTable()));
    EXPECT_TRUE(ParseIntExpression(L"%A%+1", value));
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(ParseIntExpression(L"0x10", value));
    EXPECT_EQ(value, 16);
    // The table is global and would otherwise stay installed for tests that run later in the same
    // process.
    SetLayoutMacroTable(nullptr);
    EXPECT_EQ(GetLayoutMacroTable(), nullptr);
}

} // namespace
