/*
 * Checks condition snapshots, the CCachedCondition objects that CreateCachedCondition makes from
 * live conditions. A snapshot answers from the operand values it holds, so after a change in the
 * world a test has to pass the new value in through the Update calls before the two can agree
 * again. Live conditions built in one small scene serve as the measure for the snapshots. Other
 * tests evaluate with an argument, send snapshot trees through Save and Load, and gather the
 * snapshots of an event, an action and its operation into one list.
 */
#include "SceneWorld.h"

#include "framework/common/xml/CDataContainer.h"
#include "framework/game/logic/CCachedCondition.h"
#include "framework/game/play/inventory/CInventory.h"
#include "platform/fs/PathResolver.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace QVGame;
using QVCommon::CDataContainer;

namespace {

// The names chosen here form the paths that the updates must spell out in full, such as
// S_1.box.count for a variable and S_1.box for the object's state.
class CachedConditionTest : public ::testing::Test {
protected:
    CachedConditionTest()
    {
        CScene *scene = world.TopScene(L"S_1");
        box = world.Object(scene, L"box");
        // "closed" goes in first and is the state in effect, so a test for "open" fails until
        // ChangeState is called.
        world.State(box, L"closed");
        world.State(box, L"open");
        count = world.Variable(box, L"count", L"0");
        label = world.Variable(box, L"label", L"red");
    }

    // The tree saved to a file and read back, as a profile's save goes.
    std::unique_ptr<CDataContainer> ThroughFile(const CDataContainer &tree)
    {
        platform::fs::dataPathResolver().addRoot(dir.str());
        const std::wstring path = (dir / "save.xml").wstring();
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and this function
        // returns one. The caller checks the loaded pointer instead.
        EXPECT_TRUE(tree.Save(path));
        return CDataContainer::Load(path);
    }

    SceneWorld world;
    CObject *box = nullptr;
    CVariable *count = nullptr;
    CVariable *label = nullptr;
    testsupport::TempDir dir;
};

TEST_F(CachedConditionTest, IntegerSnapshotTakesChangesOfItsVariableOnly)
{
    // The leaf names its variable relative to the box, while the snapshot keeps the full path,
    // which is the key the updates are matched against.
    auto snapshot = world.Leaf(box, L"eq", L"count", L"$int_3")->CreateCachedCondition();
    EXPECT_EQ(snapshot->argumentType, CCachedCondition::kIntegerComparison);
    EXPECT_EQ(snapshot->argument1, L"S_1.box.count");
    EXPECT_FALSE(snapshot->Evaluate());
    EXPECT_TRUE(snapshot->UpdateIntValue(L"S_1.box.count", 3));
    EXPECT_TRUE(snapshot->Evaluate());
    // The constant never changes, and a text does not reach an integer leaf.
    EXPECT_FALSE(snapshot->UpdateIntValue(snapshot->argument2, 4));
    EXPECT_FALSE(snapshot->UpdateStringValue(L"S_1.box.count", L"4"));
    // Still 3 against 3. Had either refused update been taken, one side would now be 4 and the
    // answer false.
    EXPECT_TRUE(snapshot->Evaluate());
}

// Each snapshot answers as its live condition did when it was taken, and
// again after the same change reaches both.
TEST_F(CachedConditionTest, SnapshotsAgreeWithTheirConditions)
{
    // Two entries under one id make the item count 2, exactly the limit of the "gte" case below.
    world.container->GetInventory()->AddItemByPath(L"key", L"S_1.key_a", L"", L"");
    world.container->GetInventory()->AddItemByPath(L"key", L"S_1.key_b", L"", L"");
    struct Case {
        CCondition *condition;
        int argumentType;
    };
    // With label red, count 0 and the box closed, the nested "and" is true: red equals red, and 0
    // > 0 is false under "not". After the changes it is false on both counts. The "starts" case
    // goes the other way, since "green" begins with "gr" and "red" does not. The empty "or" is
    // false throughout.
    const Case cases[] = {
        {world.Leaf(box, L"eq", L"label", L"$str_red"), CCachedCondition::kTextComparison},
        {world.Leaf(box, L"starts", L"label", L"$str_gr"), CCachedCondition::kTextComparison},
        {world.Leaf(box, L"eq", L"#ObjectState:box", L"$str_closed"), CCachedCondition::kTextComparison},
        {world.Leaf(box, L"gte", L"#PanelItemCount:key", L"$int_2"), CCachedCondition::kIntegerComparison},
        {world.Leaf(box, L"neq", L"#ObjectState:box", L"$str_open"), CCachedCondition::kTextComparison},
        {world.Logical(L"and", {world.Leaf(box, L"eq", L"label", L"$str_red"),
                                world.Logical(L"not", {world.Leaf(box, L"gt", L"count", L"$int_0")})}),
         CCachedCondition::kLogicalNode},
        {world.Logical(L"or", {}), CCachedCondition::kLogicalNode},
    };
    for (const Case &c : cases) {
        auto snapshot = c.condition->CreateCachedCondition();
        EXPECT_EQ(snapshot->argumentType, c.argumentType) << c.condition->GetText1();
        EXPECT_EQ(snapshot->Evaluate(), c.condition->Evaluate()) << c.condition->GetText1();
    }

    // These snapshots must be taken before the changes below. Taken later they would already hold
    // the new values, and a lost update would go unnoticed.
    std::vector<std::unique_ptr<CCachedCondition>> snapshots;
    for (const Case &c : cases)
        snapshots.push_back(c.condition->CreateCachedCondition());
    label->SetString(L"green");
    count->SetInt(1);
    box->ChangeState(L"open", 0);
    world.container->GetInventory()->RemoveItem(L"key", L"");
    // Each snapshot is offered each update, whether it uses that path or not. The logical node has
    // to hand them on to its children, or it would go on answering true from red and 0.
    for (auto &snapshot : snapshots) {
        snapshot->UpdateStringValue(L"S_1.box.label", L"green");
        snapshot->UpdateIntValue(L"S_1.box.count", 1);
        snapshot->UpdateStringValue(L"S_1.box", L"open");
        // Item counts are not sent as a path and a value like the others; they are refreshed from
        // the world's own data.
        snapshot->UpdatePanelItemCounts(world.db());
    }
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(snapshots[i]->Evaluate(), cases[i].condition->Evaluate()) << i;
}

TEST_F(CachedConditionTest, OnlyAConstantArgStandsForTheArgument)
{
    // With the argument "key" this compares key with key, with "rope" key with rope, and without
    // an argument key with the plain text "arg".
    auto uses = world.Logical(L"and", {world.Leaf(box, L"eq", L"$str_key", L"$str_arg")})->CreateCachedCondition();
    EXPECT_TRUE(uses->EvaluateWithArgument(L"key"));
    EXPECT_FALSE(uses->EvaluateWithArgument(L"rope"));
    EXPECT_FALSE(uses->Evaluate());
    // A variable holding "arg" is compared as it is.
    label->SetString(L"arg");
    // The constant is the first operand here. Putting "key" in its place alone would compare key
    // with arg and give false, so the expected true shows that this does not happen.
    auto variable = world.Leaf(box, L"eq", L"$str_arg", L"label")->CreateCachedCondition();
    EXPECT_TRUE(variable->EvaluateWithArgument(L"key"));
}

TEST_F(CachedConditionTest, SavesOnlyWhatDiffersFromTheEmptySnapshot)
{
    CDataContainer node(L"n");
    CCachedCondition().Save(&node);
    EXPECT_TRUE(node.Ints().empty() && node.Strings().empty() && node.Children().empty());
    CCachedCondition loaded;
    // Keys missing from the node leave the defaults in force, which is how an empty node can stand
    // for an empty snapshot.
    loaded.Load(&node);
    EXPECT_TRUE(loaded.Evaluate());
    EXPECT_EQ(loaded.integer1, -9999);
    EXPECT_EQ(loaded.scope, kScopeEntries);

    CDataContainer logical(L"n");
    CCachedCondition(kOpNot, kScopeLogical).Save(&logical);
    // The zero in Int1 is written because the default is -9999; leaving it out would bring back
    // the wrong number. Chldrn is written even for a node without children.
    EXPECT_EQ(logical.Ints(), (CDataContainer::IntMap{
                                  {L"ArgType", 0}, {L"Cont", 1}, {L"Int1", 0}, {L"Int2", 0}, {L"Scope", 1}, {L"Type", 14}}));
    EXPECT_NE(logical.GetContainer(L"Chldrn"), nullptr);
}

TEST_F(CachedConditionTest, ChildrenComeBackInTheirOrderThroughTheSaveFile)
{
    // Children are stored under number names. In text order "10" comes before "2", so 12 children
    // already reveal a load that follows the order of names, and 101 add names of three digits.
    for (const size_t count : {12u, 101u}) {
        CCachedCondition node(kOpOr, kScopeLogical);
        // Child i compares i with 5, so child 5 is the only one that holds. The "or" is true after
        // loading only if its two integers came back.
        for (size_t i = 0; i < count; ++i)
            node.AddChild(std::make_unique<CCachedCondition>(L"S_1.box.v" + std::to_wstring(i), L"S_1.box.$int_5",
                                                             kOpEq, kScopeEntries, static_cast<int>(i), 5, false,
                                                             true));
        CDataContainer tree(L"Root");
        node.Save(tree.AddContainer(L"Hint"));
        ASSERT_NE(tree.GetContainer(L"Hint")->GetContainer(L"Chldrn")->GetContainer(L"11"), nullptr);
        auto reread = ThroughFile(tree);
        ASSERT_TRUE(reread);
        CCachedCondition loaded;
        loaded.Load(reread->GetContainer(L"Hint"));
        // The size must be right before the loop and the checks on child 5 index into the vector.
        ASSERT_EQ(loaded.children.size(), count);
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(loaded.children[i]->argument1, L"S_1.box.v" + std::to_wstring(i)) << count;
        EXPECT_TRUE(loaded.Evaluate());
        EXPECT_TRUE(loaded.children[5]->constant2);
        EXPECT_FALSE(loaded.children[5]->constant1);
    }
}

TEST_F(CachedConditionTest, SnapshotsOfEventsActionsAndOperations)
{
    CEvent *event = world.Event(box, kEventLeftMouse, {L"use"});
    event->AddCondition(world.Leaf(box, L"eq", L"label", L"$str_red"));
    CAction *action = world.WaitingAction(box, L"use");
    action->AddCondition(world.Leaf(box, L"eq", L"count", L"$int_0"));
    action->AddCondition(world.Leaf(box, L"eq", L"#ObjectState:box", L"$str_open"));
    action->GetOperations()[0]->AddCondition(world.Leaf(box, L"neq", L"label", L"$str_"));
    std::vector<std::unique_ptr<CCachedCondition>> snapshots;
    event->CreateCachedConditions(snapshots);
    action->CreateCachedConditions(snapshots);
    action->GetOperations()[0]->CreateCachedConditions(snapshots);
    // One snapshot for the event, two for the action and one for the operation: each call appends
    // to the list and keeps what is there.
    ASSERT_EQ(snapshots.size(), 4u);
    std::vector<bool> answers;
    for (const auto &snapshot : snapshots)
        answers.push_back(snapshot->Evaluate());
    // In order: red equals red, 0 equals 0, closed is not open, and red differs from the empty
    // text.
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false, true}));
}

} // namespace
