// Conditions: operand forms, operators, logical nodes and the argument.
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/tests/SceneWorld.h"

#include <gtest/gtest.h>

using namespace QVGame;

// Gives the tests one lamp with variables of known values, and an action on it that owns the
// conditions, so short names such as "num" are looked up on the lamp.
class LogicConditionTest : public ::testing::Test {
protected:
    LogicConditionTest()
    {
        scene = world.TopScene(L"S");
        lamp = world.Object(scene, L"lamp");
        // The first state added is the one in effect, so the lamp is "on" in these tests.
        world.State(lamp, L"on");
        world.State(lamp, L"off");
        CObject *other = world.Object(scene, L"other");
        world.State(other, L"shut");
        world.Variable(lamp, L"num", L"5");
        // 10 and 9 tell the two kinds of comparison apart: as text "10" sorts before "9", as
        // numbers it comes after.
        world.Variable(lamp, L"t10", L"10");
        world.Variable(lamp, L"t9", L"9");
        world.Variable(lamp, L"abc", L"abc");
        world.Variable(lamp, L"de", L"de");
        // Holds the text "lamp", which the argument tests pass in as a matching value.
        world.Variable(lamp, L"held", L"lamp");
        action = world.Action(lamp, L"use");
    }

    bool Holds(const std::wstring &op, const std::wstring &arg1, const std::wstring &arg2)
    {
        // The action is the owner, so "#ObjectState:" with no name after the colon means the state
        // of the action's own object, the lamp.
        return world.Leaf(action, op, arg1, arg2)->Evaluate();
    }

    SceneWorld world;
    CScene *scene = nullptr;
    CObject *lamp = nullptr;
    CAction *action = nullptr;
};

TEST_F(LogicConditionTest, LeavesCompareTheirOperands)
{
    world.container->GetInventory()->AddItemByPath(L"key", L"S_1.key_a", L"", L"");
    world.container->GetInventory()->AddItemByPath(L"key", L"S_1.key_b", L"", L"");
    struct Case {
        std::wstring op, arg1, arg2;
        bool holds;
    };
    // By length, "abc" against "de" is 3 < 2, false, and against "xyz" 3 >= 3, true. The forms
    // with a leading r swap the operands: "rstarts" with ab and abc asks whether abc starts with
    // ab. A constant written as a bare $ takes its type from its text, so $5 equals the integer 5
    // while $str_5 does not. The lamp's "num" is not found through "other", and that unresolved
    // operand does not equal 5.
    const Case cases[] = {
        {L"eq", L"num", L"$int_5", true},
        {L"eq", L"num", L"$str_5", false}, // an integer never equals a text
        {L"eq", L"num", L"$5", true},
        {L"neq", L"num", L"$int_6", true},
        {L"ls", L"t10", L"t9", false}, // numeric texts compare as numbers
        {L"gt", L"t10", L"t9", true},
        {L"ls", L"abc", L"de", false}, // other texts by length
        {L"gte", L"abc", L"$str_xyz", true},
        {L"starts", L"abc", L"$str_ab", true},
        {L"ends", L"abc", L"$str_bc", true},
        {L"contains", L"abc", L"$str_abcd", false},
        {L"contains", L"abc", L"$", true},
        {L"rstarts", L"$str_ab", L"abc", true},
        {L"rcontains", L"$str_abcd", L"abc", false},
        {L"eq", L"#ObjectState:", L"$str_on", true},
        {L"eq", L"$str_on", L"#ObjectState:lamp", true},
        {L"eq", L"#ObjectState:other", L"$str_on", false},
        {L"gte", L"#PanelItemCount:key", L"$int_2", true},
        {L"gt", L"#PanelItemCount:key", L"$int_2", false},
        {L"eq", L"#PanelItemCount:coin", L"$int_0", true},
        {L"eq", L"missing", L"nowhere", true}, // two unresolved operands are two empty texts
        {L"eq", L"$int_x", L"$int_y", true},   // constants without a value compare only with each other
        {L"eq", L"$int_x", L"$str_", false},
        {L"eq", L"S.lamp.num", L"$int_5", true},
        {L"eq", L"other.num", L"$int_5", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Holds(c.op, c.arg1, c.arg2), c.holds) << c.op << " " << c.arg1.size() << " " << c.arg2.size();
}

TEST_F(LogicConditionTest, LogicalNodesCombineTheirChildren)
{
    CCondition *yes = world.Leaf(action, L"eq", L"num", L"$int_5");
    CCondition *no = world.Leaf(action, L"eq", L"num", L"$int_6");
    // Nodes without children have fixed answers: "and" and "not" are true, "or" is false.
    EXPECT_TRUE(world.Logical(L"and", {})->Evaluate());
    EXPECT_FALSE(world.Logical(L"or", {})->Evaluate());
    EXPECT_TRUE(world.Logical(L"not", {})->Evaluate());
    EXPECT_FALSE(world.Logical(L"and", {yes, no})->Evaluate());
    EXPECT_TRUE(world.Logical(L"or", {no, yes})->Evaluate());
    EXPECT_TRUE(world.Logical(L"not", {no})->Evaluate());
    // "not" holds only when none of its children does. Read as "not all of them", false and true
    // together would give true here.
    EXPECT_FALSE(world.Logical(L"not", {no, yes})->Evaluate());
    EXPECT_TRUE(world.Logical(L"and", {world.Logical(L"not", {no}), yes})->Evaluate());
}

TEST_F(LogicConditionTest, TheArgumentStandsInForTheTextArg)
{
    // The argument replaces the constant, so "held" is compared with lamp and then with key.
    // Without an argument it is compared with the literal text "arg", which fails.
    CCondition *heldIsArg = world.Leaf(action, L"eq", L"held", L"$str_arg");
    EXPECT_TRUE(heldIsArg->EvaluateWithArgument(L"lamp"));
    EXPECT_FALSE(heldIsArg->EvaluateWithArgument(L"key"));
    EXPECT_FALSE(heldIsArg->Evaluate());
    CCondition *stateIsArg = world.Leaf(action, L"eq", L"#ObjectState:", L"$str_arg");
    // The logical node has to pass the argument on to its child, which then compares the state
    // "on" with it.
    EXPECT_TRUE(world.Logical(L"and", {stateIsArg})->EvaluateWithArgument(L"on"));

    // Either operand can match: "key" is the constant and "lamp" the value of the variable. An
    // integer 5 does not match the text "5", and an object's state does not count either, though
    // it is "on".
    EXPECT_TRUE(world.Leaf(action, L"eq", L"held", L"$str_key")->UsesArgument(L"key"));
    EXPECT_TRUE(world.Leaf(action, L"eq", L"held", L"$str_key")->UsesArgument(L"lamp"));
    EXPECT_FALSE(world.Leaf(action, L"eq", L"num", L"$int_5")->UsesArgument(L"5"));
    EXPECT_FALSE(stateIsArg->UsesArgument(L"on"));
}

TEST_F(LogicConditionTest, CollectsTheValuesScriptsWaitFor)
{
    // Only leaves of the requested operator that compare a constant with $str_arg give a value.
    // The coin leaf drops out for its operator, the last one because it has no $str_arg.
    CCondition *tree = world.Logical(L"or", {world.Leaf(action, L"eq", L"$str_key", L"$str_arg"),
                                            world.Leaf(action, L"eq", L"$str_empty", L"$str_arg"),
                                            world.Leaf(action, L"neq", L"$str_coin", L"$str_arg"),
                                            world.Leaf(action, L"eq", L"held", L"abc")});
    std::vector<std::wstring> values;
    // The last parameter decides about the constant "empty": true leaves it out, false keeps it
    // in.
    tree->CollectTargetValues(values, kOpEq, true);
    EXPECT_EQ(values, std::vector<std::wstring>{L"key"});
    values.clear();
    tree->CollectTargetValues(values, kOpEq, false);
    EXPECT_EQ(values, (std::vector<std::wstring>{L"key", L"empty"}));
}

TEST_F(LogicConditionTest, ReferencesResolveOnceFound)
{
    // The pointer is made before its variable exists. A failed lookup must not be remembered, or
    // the second Get would still return null.
    CLogicPointer pointer(L"S.lamp.later", kLookupVariable, world.db());
    EXPECT_EQ(pointer.Get(), nullptr);
    CVariable *later = world.Variable(lamp, L"later", L"1");
    EXPECT_EQ(pointer.Get(), later);
    // The constant carries its owner's path in front; the value is what follows $int_, here 12.
    CLogicConstant constant(L"S.lamp.$int_12", world.db());
    EXPECT_EQ(constant.GetVariable()->intValue, 12);
    EXPECT_EQ(constant.Get(), constant.GetVariable());
}
