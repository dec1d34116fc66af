/*
 * Checks the conversion between comma-separated attribute texts and points, rectangles, colours
 * and lists. Layout values go through a global macro table and an expression evaluator, while
 * colours and integer lists are read as plain numbers. A test that installs a table has to remove
 * it again, because later conversions would use it.
 */
#include "framework/common/util/text_forms.h"

#include "framework/common/xml/CMacroTable.h"

#include <gtest/gtest.h>

using namespace QVCommon;

namespace {

TEST(TextForms, PointsAndRectanglesNeedTheirExactCount)
{
    EXPECT_EQ(StringToPoint(L"10,20"), Point(10, 20));
    // A wrong number of fields gives the zero value as a whole, whereas a single unreadable field
    // just counts as 0.
    EXPECT_EQ(StringToPoint(L"10,20,30"), Point(0, 0));
    EXPECT_EQ(StringToPoint(L""), Point(0, 0));
    EXPECT_EQ(StringToPoint(L"10,,20"), Point(10, 20)); // empty fields vanish
    EXPECT_EQ(StringToPoint(L"x,20"), Point(0, 20));
    EXPECT_EQ(StringToPoint(L"-5,-70"), Point(-5, -70));
    EXPECT_EQ(StringToPoint(L"0x10,2"), Point(16, 2));
    EXPECT_EQ(StringToPoint(L"-,5"), Point(0, 5));
    EXPECT_EQ(StringToPoint(L"10,20,"), Point(10, 20));
    EXPECT_EQ(StringToPoint(L"4294967306,1"), Point(10, 1)); // wraps in 32 bits

    // The fifth field is optional: the extra value is 100 when it is left out and 0 when the count
    // is wrong. Starting at -1 shows that it is written in each case.
    int extra = -1;
    EXPECT_EQ(StringToRectEx(L"1,2,3,4", &extra), Rect(1, 2, 3, 4));
    EXPECT_EQ(extra, 100);
    EXPECT_EQ(StringToRectEx(L"1,2,3,4,50", &extra), Rect(1, 2, 3, 4));
    EXPECT_EQ(extra, 50);
    EXPECT_EQ(StringToRectEx(L"1,2,3", &extra), Rect());
    EXPECT_EQ(extra, 0);
    EXPECT_EQ(StringToRectEx(L"1,2,3,4", nullptr), Rect(1, 2, 3, 4));
    // Without the extra value a fifth field is an error.
    EXPECT_EQ(StringToRect(L"1,2,3,4,5"), Rect());

    const Vector2 f = StringToPointF(L"1.5,-0.25");
    EXPECT_FLOAT_EQ(f.x, 1.5f);
    EXPECT_FLOAT_EQ(f.y, -0.25f);
}

TEST(TextForms, LayoutValuesAreExpressions)
{
    auto table = std::make_unique<CMacroTable>(L"%");
    table->SetNumber(L"WINWIDTH", 1366);
    SetLayoutMacroTable(std::move(table));
    // With a width of 1366 the first field is 1366 - 200 = 1166 and the last is (1366 - 100) / 2 =
    // 633.
    EXPECT_EQ(StringToRect(L"%WINWIDTH%-200,10,200,(%WINWIDTH%-100)/2"), Rect(1166, 10, 200, 633));
    EXPECT_EQ(StringToPoint(L"%WINWIDTH%,-1"), Point(1366, -1));
    EXPECT_EQ(StringToPoint(L"12,%WINWIDTH%/2"), Point(12, 683));
    // Colours and integer lists are plain numbers.
    EXPECT_EQ(StringToColor(L"%WINWIDTH%,0,0,255"), Color(0, 0, 0, 255));
    SetLayoutMacroTable(nullptr);
    // Without a table the macro stays unresolved and its field counts as 0.
    EXPECT_EQ(StringToPoint(L"%WINWIDTH%,1"), Point(0, 1));
}

TEST(TextForms, ColoursAndLists)
{
    EXPECT_EQ(StringToColor(L"255,0,0,128"), Color(255, 0, 0, 128));
    EXPECT_EQ(StringToColor(L"255,0,0"), Color());
    // A list drops an unreadable entry, so later values move up; a point would keep the place with
    // 0.
    EXPECT_EQ(StringToIntList(L"3,x,5"), (std::vector<int>{3, 5}));
    EXPECT_EQ(StringToIntList(L""), std::vector<int>{});
    // Just the comma separates here, so spaces stay part of the entries.
    EXPECT_EQ(StringToList(L"a b, c,,d"), (std::vector<std::wstring>{L"a b", L" c", L"d"}));
    EXPECT_EQ(IntListToString({1, 2, 3}), L"1,2,3");
    EXPECT_EQ(IntListToString({}), L"");
    EXPECT_EQ(IntListToString({-4}), L"-4");
    EXPECT_EQ(ListToString({L"one"}), L"one");
    EXPECT_EQ(ListToString({L"a", L"b"}), L"a,b");
    EXPECT_EQ(ListToString({}), L"");
}

} // namespace
