// Variables: typing, changes, notices and saving.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/tests/SceneWorld.h"

#include <gtest/gtest.h>

#include <climits>

using namespace QVGame;

TEST(LogicVariable, TypesItsValueText)
{
    struct Case {
        std::wstring text;
        int type;
        int integer;
        std::wstring textValue;
    };
    // Only digits with an optional leading minus make an integer, and leading zeros are dropped:
    // 007 is 7. A plus sign, a hex prefix, a trailing letter or no text at all makes a text, and
    // intValue then stays 0.
    const Case cases[] = {
        {L"007", CVariable::kTypeInt, 7, L""},      {L"-3", CVariable::kTypeInt, -3, L""},
        {L"3a", CVariable::kTypeText, 0, L"3a"},    {L"", CVariable::kTypeText, 0, L""},
        {L"0x10", CVariable::kTypeText, 0, L"0x10"}, {L"+4", CVariable::kTypeText, 0, L"+4"},
    };
    for (const Case &c : cases) {
        CVariable variable(L"S.o.v", nullptr, nullptr);
        variable.Assign(c.text);
        EXPECT_EQ(variable.type, c.type) << c.text;
        EXPECT_EQ(variable.intValue, c.integer) << c.text;
        EXPECT_EQ(variable.textValue, c.textValue) << c.text;
    }
}

TEST(LogicVariable, ChangesByOperator)
{
    struct Case {
        int start;
        int amount;
        std::wstring op;
        int result;
    };
    // Any operator other than + and - sets the value, so 10 with 5 and "*" gives 5. Past the ends
    // of the range the result wraps round, which plain signed addition in C++ does not guarantee.
    const Case cases[] = {
        {10, 5, L"+", 15},           {10, 5, L"-", 5},
        {10, 5, L"", 5},             {10, 5, L"*", 5},
        {INT_MAX, 1, L"+", INT_MIN}, {INT_MIN, 1, L"-", INT_MAX},
    };
    for (const Case &c : cases) {
        CVariable variable(L"S.o.v", nullptr, nullptr);
        variable.Assign(std::to_wstring(c.start));
        variable.ChangeInt(c.amount, c.op);
        EXPECT_EQ(variable.intValue, c.result) << c.start << " " << std::wstring(c.op).size();
        EXPECT_TRUE(variable.IsChanged());
    }
    CVariable text(L"S.o.t", nullptr, nullptr);
    text.Assign(L"a");
    text.ChangeString(L"b", L"+");
    EXPECT_EQ(text.textValue, L"ab");
    // For a text only + is special and appends; "-" replaces the value, as an empty operator
    // would.
    text.ChangeString(L"b", L"-");
    EXPECT_EQ(text.textValue, L"b");
}

TEST(LogicVariable, ReportsChangesUpTheTreeAndToTheHints)
{
    SceneWorld world;
    CScene *scene = world.TopScene(L"S");
    CObject *box = world.Object(scene, L"box");
    CVariable *count = world.Variable(box, L"count", L"1");
    world.Enter(scene);
    // Cleared after the setup and the scene entry, so both entries found below come from SetInt
    // alone.
    QVGame::GetServiceTrace().Clear();
    count->SetInt(4);
    EXPECT_TRUE(QVGame::GetServiceTrace().Contains(L"Container.PostProgressEvent(0, , 0)"));
    EXPECT_TRUE(QVGame::GetServiceTrace().Contains(L"HintCache.OnGameEvent(0, S.box.count, 4)"));
}

TEST(LogicVariable, SavesOnceChangedAndLoadsOnlyItsOwnForm)
{
    QVCommon::CDataContainer node(L"Variables");
    CVariable number(L"S.o.n", nullptr, nullptr);
    number.Assign(L"1");
    number.Save(&node);
    // Assign sets a starting value and does not count as a change, so nothing is written until
    // SetInt. The key is the last part of the path, "n" for S.o.n.
    EXPECT_FALSE(node.HasInt(L"n"));
    number.SetInt(8);
    number.Save(&node);
    EXPECT_EQ(node.GetInt(L"n"), 8);

    // A node holding a text under an integer variable's name leaves it alone.
    QVCommon::CDataContainer mismatched(L"Variables");
    mismatched.SetString(L"n", L"eight");
    CVariable fresh(L"S.o.n", nullptr, nullptr);
    fresh.Assign(L"1");
    fresh.Load(&mismatched);
    EXPECT_EQ(fresh.intValue, 1);
    EXPECT_FALSE(fresh.IsChanged());
    fresh.Load(&node);
    EXPECT_EQ(fresh.intValue, 8);
    // A loaded value counts as changed, so the next save writes it again and does not lose it.
    EXPECT_TRUE(fresh.IsChanged());

    // A variable of no type saves and loads as text.
    CVariable none(L"S.o.x", nullptr, nullptr);
    // No Assign came first, so this variable never got a type.
    none.SetString(L"hello");
    none.Save(&node);
    EXPECT_EQ(node.GetString(L"x"), L"hello");
}
