// Scene objects: state changes with cross-fades, events and clicks, held
// items, sounds, hints, blocking and saving.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/inventory/CInventoryItem.h"
#include "framework/game/tests/SceneWorld.h"

#include <gtest/gtest.h>

using namespace QVGame;

// The fixture builds scene S with a chest of three states and a lid inside it, and enters the
// scene. The chest covers x 100 to 300 and y 100 to 200. The lid's position counts from the chest,
// so it covers x 110 to 160 and y 110 to 130. The tests pick their click points from these
// numbers: (120, 115) lies in both, (250, 150) in the chest alone.
class SceneObjectTest : public ::testing::Test {
protected:
    SceneObjectTest()
    {
        scene = world.TopScene(L"S");
        chest = world.Object(scene, L"chest");
        CObjectStateAttributes attributes = SceneWorld::Enabled(200, 100);
        attributes.transform.x = 100;
        attributes.transform.y = 100;
        world.State(chest, L"closed", attributes);
        world.State(chest, L"open", attributes);
        world.State(chest, L"broken", attributes);
        lid = world.Child(chest, L"lid");
        CObjectStateAttributes lidAttributes = SceneWorld::Enabled(50, 20);
        lidAttributes.transform.x = 10;
        lidAttributes.transform.y = 10;
        world.State(lid, L"idle", lidAttributes);
        world.Enter(scene);
        // Drops whatever the set-up recorded, so that counts in a test cover only what the test
        // itself does.
        GetServiceTrace().Clear();
    }

    int Count(const std::wstring &prefix) const { return GetServiceTrace().Count(prefix); }

    SceneWorld world;
    CScene *scene = nullptr;
    CObject *chest = nullptr;
    CObject *lid = nullptr;
};

TEST_F(SceneObjectTest, CrossFadesOneChangeAtATime)
{
    chest->ChangeState(L"closed", 0);
    EXPECT_EQ(Count(L"Container.PostProgressEvent"), 0); // the current state: not even a notice
    // A timed change makes the new state current at once; the old one stays on only as the
    // previous state, no longer active, until the fade runs out.
    chest->ChangeState(L"open", 500);
    EXPECT_TRUE(chest->IsCrossFading());
    EXPECT_EQ(chest->GetPreviousState()->GetName(), L"closed");
    EXPECT_FALSE(chest->GetPreviousState()->IsActive());
    EXPECT_TRUE(chest->GetCurrentState()->IsActive());
    chest->ChangeState(L"broken", 300); // dropped, not queued
    EXPECT_EQ(chest->GetCurrentStateName(), L"open");
    // 200 of the fade's 500 are used up, which leaves 300. The dropped change to broken has not
    // restarted or shortened it.
    chest->Update(200);
    EXPECT_EQ(chest->GetRemainingTime(), 300);
    chest->ChangeState(L"broken", 0); // switches at once and ends the fade
    EXPECT_EQ(chest->GetCurrentStateName(), L"broken");
    EXPECT_FALSE(chest->IsCrossFading());
    EXPECT_EQ(chest->GetPreviousState(), nullptr);
    chest->ChangeState(L"open", 100);
    // The update overshoots the fade of 100 by 50, which simply ends it.
    chest->Update(150);
    EXPECT_FALSE(chest->IsCrossFading());
    // A name that no state has leaves the current state as it is.
    chest->ChangeState(L"missing", 0);
    EXPECT_EQ(chest->GetCurrentStateName(), L"open");
    // Three changes took effect: closed to open, open to broken and broken to open. The request
    // for the current state, the one dropped during the fade and the unknown name add nothing.
    EXPECT_EQ(Count(L"Container.PostProgressEvent(0, , 5)"), 3);
    EXPECT_TRUE(GetServiceTrace().Contains(L"HintTargets.Notify(6, S.chest, broken)"));
}

TEST_F(SceneObjectTest, ClicksReachOnlyTheClickedObject)
{
    // Waiting actions keep running once started, so IsRunning after a click tells which object got
    // it.
    CAction *openChest = world.WaitingAction(chest, L"openChest");
    CAction *liftLid = world.WaitingAction(lid, L"liftLid");
    world.Event(chest, kEventLeftMouse, {L"openChest"});
    world.Event(lid, kEventLeftMouse, {L"liftLid"});
    // Where parent and child overlap, the child is found.
    EXPECT_EQ(scene->GetObjectAt(120, 115), lid);
    scene->MouseUp(120, 115, 0, 1);
    EXPECT_TRUE(liftLid->IsRunning());
    EXPECT_FALSE(openChest->IsRunning());
    // Right of the lid, which ends at x 160, but still on the chest.
    scene->MouseUp(250, 150, 0, 1);
    EXPECT_TRUE(openChest->IsRunning());
    // With nothing held, the click hands its action the name "empty" as the argument.
    EXPECT_EQ(liftLid->argument, L"empty");
    // A click beside every object is a click on nothing.
    scene->MouseUp(5, 5, 0, 1);
    EXPECT_TRUE(GetServiceTrace().Contains(L"Container.OnWrongClick(5, 5)"));
}

TEST_F(SceneObjectTest, NonMouseEventsReachTheChildrenOfEnabledObjects)
{
    CAction *lidDone = world.WaitingAction(lid, L"done");
    CAction *lidMoved = world.WaitingAction(lid, L"moved");
    world.Event(lid, kEventVideoCompleted, {L"done"});
    world.Event(lid, kEventMouseMove, {L"moved"});
    // The lid listens for this event, yet the result is 0: a mouse event fired at the chest is not
    // passed down to its children.
    EXPECT_EQ(chest->FireEvent(kEventMouseMove, L"empty"), 0);
    EXPECT_FALSE(lidMoved->IsRunning());
    EXPECT_EQ(chest->FireEvent(kEventVideoCompleted, L"clip"), 1);
    EXPECT_TRUE(lidDone->IsRunning());
    // Puts the action back to not running, so that the 0 below is owed to the disabled chest and
    // not to an action still under way.
    lidDone->Reset();
    chest->SetEnabled(false);
    EXPECT_EQ(chest->FireEvent(kEventVideoCompleted, L"clip"), 0);
}

TEST_F(SceneObjectTest, ObjectsWithoutMouseEventsLetClicksThroughToTheirChildren)
{
    // A key press handler alone does not make the chest a target for the mouse, while the lid's
    // right button handler does make the lid one.
    world.Event(chest, kEventKeyPress, {});
    world.Event(lid, kEventRightMouse, {});
    EXPECT_EQ(scene->GetObjectAt(250, 150), nullptr);
    EXPECT_EQ(scene->GetObjectAt(120, 115), lid);
    lid->SetEnabled(false);
    // With the lid disabled the point falls on the chest only, which takes no clicks, so nothing
    // is found.
    EXPECT_EQ(scene->GetObjectAt(120, 115), nullptr);
}

TEST_F(SceneObjectTest, ARefusedHeldItemGoesBack)
{
    CAction *unlock = world.WaitingAction(chest, L"unlock");
    CEvent *click = world.Event(chest, kEventLeftMouse, {L"unlock"});
    // Compares the text "key" with the event's argument, which for a click is the name of the held
    // item. The coin therefore fails the condition and the key meets it.
    CCondition *needsKey = world.Leaf(click, L"eq", L"$str_key", L"$str_arg");
    click->AddCondition(needsKey);
    auto *inventory = static_cast<CInventory *>(world.container->GetInventory());
    inventory->AddItemByPath(L"coin", L"S.coin", L"", L"");
    inventory->AddItemByPath(L"key", L"S.key", L"", L"");

    inventory->TakeToCursor(L"coin", L"coin", false);
    CInventoryItem *coin = inventory->GetHeldItem();
    ASSERT_NE(coin, nullptr);
    // TakeToCursor only starts the taking; it needs an update to bring the item to kHeld, the
    // state from which the refusal is tested.
    inventory->Update(20);
    ASSERT_EQ(coin->state, CInventoryItem::kHeld);
    GetServiceTrace().Clear();
    scene->MouseDown(250, 150, 0, 1);
    scene->MouseUp(250, 150, 0, 1);
    EXPECT_FALSE(unlock->IsRunning());
    // A click whose condition fails counts as a wrong click even though it landed on the chest.
    EXPECT_TRUE(GetServiceTrace().Contains(L"Container.OnWrongClick(250, 150)"));
    EXPECT_EQ(coin->state, CInventoryItem::kReturning);
    // The refusal also forces the HUD to show, for longer than the 2000 that the item is given
    // below to get back.
    EXPECT_EQ(world.container->GetHud()->forceVisibleTime, 2500);
    // Completes the return. Only then is the hand empty again and the key taken up.
    inventory->Update(2000);
    EXPECT_EQ(world.container->GetCursorItemName(), L"empty");

    inventory->TakeToCursor(L"key", L"key", true);
    GetServiceTrace().Clear();
    scene->MouseUp(250, 150, 0, 1);
    EXPECT_TRUE(unlock->IsRunning());
    EXPECT_EQ(unlock->argument, L"key");
    // No update has run since TakeToCursor, so the key is still on its way to the cursor. The
    // click already counts as made with it, and an accepted item is not sent back.
    EXPECT_EQ(inventory->GetHeldItem()->state, CInventoryItem::kTaking);
    EXPECT_EQ(Count(L"Container.OnWrongClick"), 0);
}

TEST_F(SceneObjectTest, TheEmptyHandClickSoundCanBeSilenced)
{
    world.WaitingAction(chest, L"look");
    CEvent *click = world.Event(chest, kEventLeftMouse, {L"look"});
    // Holds only for a click with an empty hand, whose argument is "empty".
    click->AddCondition(world.Leaf(click, L"eq", L"$str_empty", L"$str_arg"));
    struct Case {
        const wchar_t *property; // null: no property
        bool sounds;
    };
    // The case without a property has to come first, because the property set by a later case
    // stays on the chest for the rest of the loop.
    for (const Case &c : {Case{nullptr, true}, Case{L"empty", false}, Case{L"other_sound", true}}) {
        if (c.property)
            chest->SetProperty(kPropertyDefaultClickSound, c.property);
        // The click of the round before left the action running; each round starts it afresh.
        chest->FindAction(L"look")->Reset();
        GetServiceTrace().Clear();
        scene->MouseUp(250, 150, 0, 1);
        // Only the value "empty" silences the sound. Another value, such as other_sound, still
        // leaves this one playing once.
        EXPECT_EQ(Count(L"Sound.PlaySound(global_item_off, 100)"), c.sounds ? 1 : 0)
            << (c.property ? "property set" : "no property");
    }
}

TEST_F(SceneObjectTest, EnablingTellsTheHintsAboutTheChildren)
{
    // The hinge's own state is not enabled, unlike the lid's, so the two children should be
    // reported differently when the chest is enabled.
    CObject *hinge = world.Child(chest, L"hinge");
    CObjectStateAttributes disabled;
    world.State(hinge, L"idle", disabled);
    // Disabling reports the chest and both children as off, the hinge included although it was off
    // already.
    chest->SetEnabled(false);
    EXPECT_TRUE(GetServiceTrace().Contains(L"HintCache.OnGameEvent(1, S.chest, 0)"));
    EXPECT_TRUE(GetServiceTrace().Contains(L"HintCache.OnGameEvent(1, S.lid, 0)"));
    EXPECT_TRUE(GetServiceTrace().Contains(L"HintCache.OnGameEvent(1, S.hinge, 0)"));
    GetServiceTrace().Clear();
    chest->SetEnabled(true);
    EXPECT_TRUE(GetServiceTrace().Contains(L"HintCache.OnGameEvent(1, S.lid, 1)"));
    // The prefix stops before the last argument, so a report of the hinge with either value would
    // be counted.
    EXPECT_EQ(Count(L"HintCache.OnGameEvent(1, S.hinge"), 0);
    // The chest ends up enabled as it began, but the bit stays set: it records that the value was
    // touched, not that it differs.
    EXPECT_TRUE(chest->GetCurrentState()->GetChangeBits() & CObjectState::kChangedEnabled);
}

TEST_F(SceneObjectTest, ModalActionsBlockUnlessStartedByHovering)
{
    CAction *hover = world.WaitingAction(lid, L"hover");
    hover->modal = true;
    world.Event(lid, kEventMouseEnter, {L"hover"});
    // Starts the action through the hover event, since the way it was started decides whether it
    // blocks.
    lid->MouseEnter();
    ASSERT_TRUE(hover->IsRunning());
    EXPECT_FALSE(chest->IsBlocking(2));
    // With modalGiven set, the same running action blocks even though hovering started it. The
    // chest answers for its child's action here, and only for 2, not for 1.
    hover->modalGiven = true;
    EXPECT_TRUE(chest->IsBlocking(2));
    EXPECT_FALSE(chest->IsBlocking(1));
}

TEST_F(SceneObjectTest, AClickOperationIsFoundWithoutRunningIt)
{
    CAction *leave = world.Action(chest, L"leave");
    auto *change = world.allocator()->New<COperation>(L"ChangeScene", leave);
    change->kind = kOperationChangeScene;
    leave->AddOperation(change);
    world.Event(chest, kEventLeftMouse, {L"leave"});
    // Looks through the actions of the click event for an operation of the given kind and reports
    // whether there is one. The last check shows that the action was not started by this.
    EXPECT_TRUE(chest->RunClickOperation(kOperationChangeScene));
    EXPECT_FALSE(chest->RunClickOperation(kOperationPause));
    EXPECT_FALSE(leave->IsRunning());
}

TEST_F(SceneObjectTest, SavesWhatChangedAndRestoresIt)
{
    CVariable *opened = world.Variable(chest, L"opened", L"0");
    // An object that nothing has changed adds no node at all to the container it is saved into.
    QVCommon::CDataContainer untouched(L"Objects");
    chest->Save(&untouched);
    EXPECT_EQ(untouched.GetContainer(L"chest"), nullptr);

    chest->ChangeState(L"open", 0);
    opened->SetInt(1);
    lid->GetCurrentState()->SetVisible(false);
    QVCommon::CDataContainer objects(L"Objects");
    chest->Save(&objects);
    const QVCommon::CDataContainer *node = objects.GetContainer(L"chest");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetString(L"CurState"), L"open");
    EXPECT_EQ(node->GetContainer(L"Variables")->GetInt(L"opened"), 1);
    // The default of 1 makes a missing entry differ from a stored 0, so the check passes only if
    // the hidden state was really written.
    EXPECT_EQ(node->GetContainer(L"Objects")
                  ->GetContainer(L"lid")
                  ->GetContainer(L"States")
                  ->GetContainer(L"idle")
                  ->GetInt(L"v", 1),
              0);

    // A second world with the same names stands for the next session. Its values start as closed,
    // 0 and idle, so that open and 1 can only come from the loaded data.
    SceneWorld other;
    CObject *copy = other.Object(other.TopScene(L"S"), L"chest");
    other.State(copy, L"closed");
    other.State(copy, L"open");
    CVariable *copyOpened = other.Variable(copy, L"opened", L"0");
    CObject *copyLid = other.Child(copy, L"lid");
    other.State(copyLid, L"idle");
    // Takes the same parent container that Save was given; the object finds its own node in it by
    // name.
    copy->Load(&objects);
    EXPECT_EQ(copy->GetCurrentStateName(), L"open");
    EXPECT_EQ(copyOpened->intValue, 1);
    // Asks for the state's own flag, which is what was saved, apart from anything the parent does.
    EXPECT_FALSE(copyLid->GetCurrentState()->GetOwnVisible());
    EXPECT_TRUE(copy->IsChanged());
}
