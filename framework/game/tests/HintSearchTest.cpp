// The search of a scene's logic for hint targets, on scenes built in code:
// which clicks become targets of which kind, what is passed over, and how
// deep a chain of actions is followed.
#include "SceneWorld.h"

#include "framework/common/util/string_helpers.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/play/tasks/CTaskQuest.h"
#include "framework/game/play/hints/HintTargetSearch.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <gtest/gtest.h>

using namespace QVGame;

namespace {

class HintSearchTest : public ::testing::Test {
protected:
    // Every test starts with an empty scene S_1, which it fills by pairing Clickable with one or
    // more Op calls.
    HintSearchTest() { scene = world.TopScene(L"S_1"); }

    // An object whose left click runs one action.
    CAction *Clickable(CObject *object, const std::wstring &action = L"click")
    {
        world.State(object, L"normal");
        // The event gets just the action's name. The action itself is added on the next line and
        // must bear the same name on the same object for the click to find it.
        world.Event(object, kEventLeftMouse, {action});
        return world.Action(object, action);
    }
    COperation *Op(CAction *action, int kind, std::initializer_list<std::wstring> arguments = {})
    {
        // The operation comes from the world's allocator, so nothing here deletes it.
        auto *operation = world.allocator()->New<COperation>(L"op", action);
        operation->kind = kind;
        int index = 0;
        for (const std::wstring &argument : arguments) {
            // Arguments are named a0, a1 and so on, in the order given; operations tell them apart
            // by position, as the item and its object in the first test show.
            CVariable *variable = world.allocator()->NewVariable(L"a" + std::to_wstring(index++), action);
            variable->Assign(argument);
            operation->AddArgument(variable);
        }
        action->AddOperation(operation);
        return operation;
    }
    HintTargetList Search(CScene *where)
    {
        HintTargetList list;
        HintTargetSearch(world.container.get()).FindHintTargets(list, where);
        return list;
    }
    // "kind argument" of every target, in order.
    static std::vector<std::wstring> Describe(const HintTargetList &list)
    {
        // Children of masks are not listed here, so a test that cares about them has to look into
        // the target itself.
        std::vector<std::wstring> lines;
        for (const auto &target : list)
            lines.push_back(target->kindText + L" " + target->argument);
        return lines;
    }

    SceneWorld world;
    CScene *scene = nullptr;
};

TEST_F(HintSearchTest, EachKindOfClickMakesItsTargetWithTheObjectAndItsHintValue)
{
    CObject *lever = world.Object(scene, L"lever");
    world.Variable(lever, L"hint", L"1");
    // With no arguments the clicked object itself is what goes to the panel, so the target's
    // argument is S_1.lever.
    Op(Clickable(lever), kOperationAddInventoryItem);
    Op(Clickable(world.Object(scene, L"table")), kOperationRunMinigame, {L"MG_1"});
    CObject *chest = world.Object(scene, L"chest");
    // The second argument names the object that is taken. The click is on the chest, but the
    // target's argument is the lever's path, while the hint value is still read from the chest.
    Op(Clickable(chest), kOperationAddInventoryItem, {L"item", L"lever"});
    world.Variable(chest, L"hint", L"text"); // not an integer: no hint value
    const HintTargetList list = Search(scene);
    // The lever gives two targets, its hint variable first and then its click. The chest gives
    // one, since a variable that holds text makes no variable hint either.
    EXPECT_EQ(Describe(list), (std::vector<std::wstring>{L"VARIABLE_HINT S_1.lever.hint", L"TAKE_TO_PANEL S_1.lever",
                                                         L"RUN_MINIGAME MG_1", L"TAKE_TO_PANEL S_1.lever"}));
    EXPECT_EQ(list[1]->entryPath, L"S_1.lever");
    EXPECT_EQ(list[1]->hintValue, 1);
    EXPECT_TRUE(list[1]->enabled);
    EXPECT_EQ(list[1]->scene, L"S_1");
    EXPECT_EQ(list[3]->hintValue, CCachedHintTarget::kNoHintValue);
}

TEST_F(HintSearchTest, DebugObjectsNoHintActionsAndSilentClicksGiveNothing)
{
    // The name's ending takes the whole object out of the search: neither its own hint variable
    // nor the click on its child may show up.
    CObject *box = world.Object(scene, L"box_debug");
    world.Variable(box, L"hint", L"1");
    Op(Clickable(world.Child(box, L"coin")), kOperationAddInventoryItem);
    CAction *ring = Clickable(world.Object(scene, L"bell"));
    // The property silences the action completely, including the use target that its equality
    // condition would otherwise give.
    ring->SetProperty(L"NoHint", L"1");
    Op(ring, kOperationAddInventoryItem);
    ring->AddCondition(world.Leaf(ring, L"eq", L"$str_key", L"$str_arg"));
    // A message, a sound and clearing the cursor change nothing in the game, so the click is
    // passed over even though its condition names a key.
    CAction *look = Clickable(world.Object(scene, L"sign"));
    look->AddCondition(world.Leaf(look, L"eq", L"$str_key", L"$str_arg"));
    Op(look, kOperationShowTextMessage, {L"STR_SIGN"});
    Op(look, kOperationPlaySoundSample, {L"sg_look"});
    Op(look, kOperationClearCursorObject);
    EXPECT_TRUE(Search(scene).empty());
}

TEST_F(HintSearchTest, EqualityConditionsNameTheItemsToUseOnePerTextOfAnOr)
{
    CAction *open = Clickable(world.Object(scene, L"door"));
    // The three texts of the Or are alternatives, so each gives its own target. The later
    // condition names an item too, but the first condition to yield items settles the matter.
    open->AddCondition(world.Logical(L"or", {world.Leaf(open, L"eq", L"$str_key", L"$str_arg"),
                                             world.Leaf(open, L"eq", L"$str_pin", L"$str_arg"),
                                             world.Leaf(open, L"eq", L"$str_card", L"$str_arg")}));
    open->AddCondition(world.Leaf(open, L"eq", L"$str_later", L"$str_arg"));
    Op(open, kOperationChangeObjectState, {L"open"});
    CAction *fill = Clickable(world.Object(scene, L"trough"));
    // An And yields one target: the first comparison names no item and is skipped, the bucket is
    // taken, and the jug after it is left out.
    fill->AddCondition(world.Logical(L"and", {world.Leaf(fill, L"eq", L"$str_empty", L"$str_arg"),
                                              world.Leaf(fill, L"eq", L"$str_bucket", L"$str_arg"),
                                              world.Leaf(fill, L"eq", L"$str_jug", L"$str_arg")}));
    Op(fill, kOperationChangeObjectState, {L"full"});
    const HintTargetList list = Search(scene);
    EXPECT_EQ(Describe(list), (std::vector<std::wstring>{L"USE_FROM_PANEL key", L"USE_FROM_PANEL pin",
                                                         L"USE_FROM_PANEL card", L"USE_FROM_PANEL bucket"}));
    // Each carries the snapshots of the conditions the click needs.
    EXPECT_EQ(list[0]->conditions.size(), 2u);
}

TEST_F(HintSearchTest, ActionChainsAreFollowedTwoHopsDeep)
{
    CObject *crank = world.Object(scene, L"crank");
    CAction *first = Clickable(crank, L"a0");
    Op(first, kOperationExecuteAction, {L"a1"});
    CAction *second = world.Action(crank, L"a1");
    Op(second, kOperationExecuteAction, {L"a2"});
    CAction *third = world.Action(crank, L"a2");
    Op(third, kOperationRunMinigame, {L"MG_2"});
    // This would be the third hop, counted from the clicked action: a0 to a1 is one and a1 to a2
    // the second.
    Op(third, kOperationExecuteAction, {L"a3"});
    CAction *fourth = world.Action(crank, L"a3");
    Op(fourth, kOperationRunMinigame, {L"MG_3"});
    fourth->AddCondition(world.Leaf(fourth, L"eq", L"$str_oil", L"$str_arg"));
    // The minigame of a2 is found and that of a3 is not. The conditions of a3 are still read,
    // however, so its oil appears as an item to use.
    EXPECT_EQ(Describe(Search(scene)), (std::vector<std::wstring>{L"RUN_MINIGAME MG_2", L"USE_FROM_PANEL oil"}));
}

TEST_F(HintSearchTest, SceneChangesGiveCloseUpMasksTasksAndUnvisitedScenes)
{
    CScene *zoom = world.SubScene(scene, L"S_1_ZOOM");
    Op(Clickable(world.Object(zoom, L"coin")), kOperationAddInventoryItem);
    CScene *hay = world.SubScene(scene, L"S_1_HAY");
    // The hay has nothing to click, just a task. Its opener therefore gives a task target and no
    // mask, and the argument is the task's name without the scene in front.
    hay->AddTask(world.allocator()->Add(new CTaskQuest(L"S_1_HAY.ho_hay", hay, world.db())));
    // S_2 has to exist for the exit to count. The object leading to S_99, a scene that was never
    // made, gives no target.
    world.TopScene(L"S_2");
    Op(Clickable(world.Object(scene, L"zoom_coin")), kOperationChangeScene, {L"S_1_ZOOM"});
    Op(Clickable(world.Object(scene, L"zoom_hay")), kOperationChangeScene, {L"S_1_HAY"});
    Op(Clickable(world.Object(scene, L"exit")), kOperationChangeScene, {L"S_2"});
    Op(Clickable(world.Object(scene, L"nowhere")), kOperationChangeScene, {L"S_99"});

    const HintTargetList list = Search(scene);
    EXPECT_EQ(Describe(list), (std::vector<std::wstring>{L"ZOOM_MASK S_1_ZOOM", L"ACTIVE_HO ho_hay",
                                                         L"UNVISITED_SCENE S_2"}));
    // The mask carries the opener's path in the parent scene, while its child carries the
    // close-up's name as its scene. The size is asserted first because the next lines index the
    // child.
    ASSERT_EQ(list[0]->children.size(), 1u);
    EXPECT_EQ(list[0]->entryPath, L"S_1.zoom_coin");
    EXPECT_EQ(list[0]->children[0]->scene, L"S_1_ZOOM");
    EXPECT_EQ(list[0]->children[0]->argument, L"S_1_ZOOM.coin");
}

} // namespace

namespace {

class SceneWalkTest : public HintSearchTest {
protected:
    // A gate in the fixture's scene whose click leads to S_2 through a second
    // action, which holds only while the gate's "locked" is 0; that variable.
    CVariable *LockedGate()
    {
        CObject *gate = world.Object(scene, L"gate");
        CVariable *locked = world.Variable(gate, L"locked", L"1");
        // The clicked action has no condition of its own. A check that looked no further than the
        // click would call the gate open while it is locked.
        Op(Clickable(gate, L"open"), kOperationExecuteAction, {L"walk"});
        CAction *walk = world.Action(gate, L"walk");
        Op(walk, kOperationChangeScene, {L"S_2"});
        walk->AddCondition(world.Leaf(walk, L"eq", L"locked", L"$int_0"));
        return locked;
    }
};

TEST_F(SceneWalkTest, AnOpenExitIsAClickThatChangesToAnotherSceneWhileItsConditionsHold)
{
    world.TopScene(L"S_2");
    // A click that changes to the scene it is in leads nowhere, so the mirror is no exit; the
    // debug exit is ignored as in the target search.
    CAction *stay = Clickable(world.Object(scene, L"mirror"));
    Op(stay, kOperationChangeScene, {L"S_1"});
    Op(Clickable(world.Object(scene, L"exit_debug")), kOperationChangeScene, {L"S_2"});
    EXPECT_FALSE(scene->HasOpenExit());

    CVariable *locked = LockedGate();
    EXPECT_FALSE(scene->HasOpenExit());
    // Nothing is rebuilt between the two checks: the condition is evaluated anew on each call, so
    // the exit opens as soon as the variable changes.
    locked->SetInt(0);
    EXPECT_TRUE(scene->HasOpenExit());

    // A close-up leads back to its scene.
    CScene *zoom = world.SubScene(world.TopScene(L"S_3"), L"S_3_ZOOM");
    // CloseZoom is not the name of a scene made here, yet it counts as a way out of a close-up.
    Op(Clickable(world.Object(zoom, L"mask_return")), kOperationChangeScene, {L"CloseZoom"});
    EXPECT_TRUE(zoom->HasOpenExit());
}

TEST_F(SceneWalkTest, AnObjectIsBusyWhileAnActionRunsThatIsNotOnlyRestartingItself)
{
    CObject *clock = world.Object(scene, L"clock");
    // The actions belong to the child while the question is put to its parent, so the check has to
    // go down through the children.
    CObject *hand = world.Child(clock, L"hand");
    CAction *tick = world.WaitingAction(hand, L"tick");
    // An action that starts itself again could run for ever, as a ticking clock does; counting it
    // would leave the object busy for good.
    Op(tick, kOperationExecuteAction, {L"tick"});
    EXPECT_FALSE(clock->HasRunningAction());
    tick->Execute(L"", 0);
    // Without this the next check would prove nothing, as it would also pass if the action had
    // already ended.
    ASSERT_TRUE(tick->IsRunning());
    EXPECT_FALSE(clock->HasRunningAction());

    // Also a waiting action, but without a call to itself, so it makes the clock busy while the
    // tick goes on.
    CAction *chime = world.WaitingAction(hand, L"chime");
    chime->Execute(L"", 0);
    EXPECT_TRUE(clock->HasRunningAction());
}

// The map opens over a scene the player could leave now: any close-up smaller
// than the screen, otherwise only a scene with an open exit.
TEST_F(SceneWalkTest, TheMapOpensOnlyWhereTheTopSceneOffersAWayOutNow)
{
    // The fixture has built S_1 but nothing has been entered, and with no top scene the map is
    // allowed.
    EXPECT_TRUE(world.container->CanShowMap()) << "no scene";

    // The gate leads out through an action whose own condition is not met yet.
    CVariable *locked = LockedGate();
    world.TopScene(L"S_2");
    world.Enter(scene);
    ASSERT_EQ(world.container->GetTopScene(), scene);
    EXPECT_FALSE(world.container->CanShowMap()) << "locked gate";
    locked->SetInt(0);
    EXPECT_TRUE(world.container->CanShowMap()) << "open gate";

    // Close-ups over a scene without exits of its own.
    CScene *room = world.TopScene(L"S_3");
    // The room and the wide close-up get a background of the same full size, 1366 by 800, and the
    // small one 400 by 300. None of them has an exit, so the size alone decides the two cases
    // below.
    world.State(world.Object(room, L"back"), L"day", SceneWorld::Enabled(1366, 800));
    CScene *wide = world.SubScene(room, L"S_3_WIDE");
    world.State(world.Object(wide, L"back"), L"day", SceneWorld::Enabled(1366, 800));
    CScene *small = world.SubScene(room, L"S_3_SMALL");
    world.State(world.Object(small, L"back"), L"day", SceneWorld::Enabled(400, 300));
    const struct {
        CScene *top;
        bool mapAllowed;
    } cases[] = {{wide, false}, {small, true}};
    for (const auto &c : cases) {
        // The room is entered again before each close-up, so that the second one opens over its
        // parent and not over the close-up of the case before.
        world.Enter(room);
        world.Enter(c.top);
        ASSERT_EQ(world.container->GetTopScene(), c.top);
        EXPECT_EQ(world.container->CanShowMap(), c.mapAllowed) << QVCommon::WStringToString(c.top->GetName());
    }
    // The wide close-up was refused a moment ago. Its size is unchanged, so the answer turns on
    // the way back added here.
    Op(Clickable(world.Object(wide, L"mask_return")), kOperationChangeScene, {L"CloseZoom"});
    world.Enter(room);
    world.Enter(wide);
    EXPECT_TRUE(world.container->CanShowMap()) << "full-screen close-up with its way back";
}

} // namespace
