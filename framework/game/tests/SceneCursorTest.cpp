/*
 * Drives the scene cursor by hand and checks where a carried item is, which flight state it has
 * reached, which sounds were asked for and whether its object shows in the scene. The tests share
 * one world, one object and one pointer that is installed as the global game cursor. Time passes
 * only through the argument of Update, so positions in mid-flight can be worked out exactly.
 * Sounds are read from the service trace, which has to be cleared before counting. The last tests
 * send an item through a save file into a second world and load damaged entries.
 */
#include "SceneWorld.h"

#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CSceneCursor.h"
#include "platform/fs/PathResolver.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace QVGame;
using QVCommon::CDataContainer;

namespace {

// A scene S_1 whose object "box" stands at (600, 800) in its states "normal"
// and "cursor" (whose cursor point is (10, 20)), and the game cursor.
class SceneCursorTest : public ::testing::Test {
protected:
    SceneCursorTest() { SetGameCursor(&pointer); }
    // Runs before the members are destroyed, so the global game cursor never points at a dead
    // pointer object.
    ~SceneCursorTest() override { SetGameCursor(nullptr); }

    // Static and given its world, so that the save test can build the same box in a second one.
    static CObject *MakeBox(SceneWorld &in)
    {
        CObject *box = in.Object(in.TopScene(L"S_1"), L"box");
        CObjectStateAttributes placed = SceneWorld::Enabled(40, 30);
        placed.transform.x = 600;
        placed.transform.y = 800;
        in.State(box, L"normal", placed);
        CObjectStateAttributes cursor = placed;
        cursor.cursorX = 10;
        cursor.cursorY = 20;
        in.State(box, L"cursor", cursor);
        return box;
    }
    CSceneCursor &Cursor() { return *world.container->GetSceneCursor(); }
    // Valid only while something is carried: GetLastItem is null once the item has landed, so the
    // tests compare that pointer instead of calling this.
    CSceneCursorItem &Item() { return *Cursor().GetLastItem(); }
    // x tells where the sound was placed: 600 is the box, 300 the pointer after OnPointer, 0 a
    // pointer that was never moved.
    bool Played(const std::wstring &sound, int x)
    {
        return GetServiceTrace().Contains(L"Sound.PlaySound(" + sound + L", " + std::to_wstring(x) + L")");
    }
    // Picked up, arrived and on the pointer at (300, 400).
    void OnPointer()
    {
        Cursor().Capture(L"S_1.box", L"cursor", false);
        Cursor().Update(10);
        // Lets the 100 ms of settling that follow an instant pick-up run out, as the item does not
        // go back during them.
        Cursor().Update(100);
        pointer.mouseX = 300;
        pointer.mouseY = 400;
        Cursor().Update(10);
        // A failed ASSERT in a helper leaves only the helper, so the calling test would still go
        // on.
        ASSERT_EQ(Item().GetFlightState(), CSceneCursorItem::kOnPointer);
        ASSERT_EQ(Item().GetTime(), 0);
        // Drops what the pick-up left in the trace, so callers count only the sounds of the
        // return.
        GetServiceTrace().Clear();
    }

    CursorImplBase pointer{false};
    SceneWorld world;
    // Must stay below world, which its initializer uses; members are built in the order of
    // declaration.
    CObject *box = MakeBox(world);
};

TEST_F(SceneCursorTest, AnimatedPickUpFliesFromTheObjectToThePointer)
{
    Cursor().Capture(L"S_1.box", L"cursor", true);
    // 1000 pixels from (0, 0) at 5 pixels a millisecond.
    EXPECT_EQ(Item().GetFlightState(), CSceneCursorItem::kFlyingToPointer);
    EXPECT_EQ(Item().GetFullTime(), 200);
    EXPECT_TRUE(Played(L"global_hog_pickup", 600));
    EXPECT_FALSE(box->GetCurrentState()->GetOwnEnabled());
    EXPECT_FALSE(box->GetCurrentState()->GetOwnVisible());
    // The item counts as held only on arrival; until then the container reports "empty".
    EXPECT_EQ(world.container->GetCursorItemName(), L"empty");

    Cursor().Update(100);
    // Still at the start after 100 ms: an Update places the item by the time gathered before its
    // own step. The next call therefore shows 100 of 200 ms, which is half way.
    EXPECT_FLOAT_EQ(Item().GetX(), 600);
    Cursor().Update(50);
    // Half way to the pointer, the cursor point half applied.
    EXPECT_FLOAT_EQ(Item().GetX(), 300);
    EXPECT_FLOAT_EQ(Item().GetY(), 400);
    EXPECT_FLOAT_EQ(Item().GetOffsetX(), 5);
    Cursor().Update(50);
    Cursor().Update(10);
    EXPECT_EQ(Item().GetFlightState(), CSceneCursorItem::kOnPointer);
    EXPECT_EQ(Item().GetTime(), 0);
    EXPECT_FLOAT_EQ(Item().GetOffsetY(), 20);
    EXPECT_EQ(world.container->GetCursorItemName(), L"box");
}

TEST_F(SceneCursorTest, AnInstantPickUpSettlesBeforeItCanBeReturned)
{
    Cursor().Capture(L"S_1.box", L"cursor", false);
    EXPECT_EQ(Item().GetFullTime(), 0);
    Cursor().Update(10);
    EXPECT_EQ(Item().GetFlightState(), CSceneCursorItem::kOnPointer);
    // Having arrived, the item gets a new full time, the settling period.
    EXPECT_EQ(Item().GetFullTime(), 100);
    world.container->ClearCursor(true);
    EXPECT_EQ(Item().GetFlightState(), CSceneCursorItem::kOnPointer);
    // A return asked for while settling is heard, at x 0 because the pointer was not moved, but
    // the item stays on the pointer.
    EXPECT_TRUE(Played(L"global_item_cancel", 0));
    Cursor().Update(100);
    world.container->ClearCursor(false);
    // An instant return puts the object back at once and lands silently.
    EXPECT_EQ(Item().GetFlightState(), CSceneCursorItem::kReturning);
    EXPECT_TRUE(box->GetCurrentState()->GetOwnVisible());
    Cursor().Update(10);
    EXPECT_EQ(Cursor().GetLastItem(), nullptr);
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound(global_hog_drop"), 0);
}

TEST_F(SceneCursorTest, AReturnFliesBackAtAPixelAMillisecond)
{
    OnPointer();
    Item().ChangeState(CSceneCursorItem::kReturn, 1000);
    // From (300, 400) to (600, 800) is 300 across and 400 down, so 500 pixels and 500 ms.
    EXPECT_EQ(Item().GetFullTime(), 500);
    EXPECT_TRUE(Played(L"global_item_cancel", 300));
    EXPECT_FALSE(box->GetCurrentState()->GetOwnVisible());
    Cursor().Update(10);
    Cursor().Update(240);
    // A step of 0 adds no time but places the item by the 10 + 240 = 250 ms gathered so far, half
    // of the flight. X is then 300 + 300 / 2 = 450, and the cursor point (10, 20) has shrunk to
    // (5, 10).
    Cursor().Update(0);
    EXPECT_FLOAT_EQ(Item().GetX(), 450);
    EXPECT_FLOAT_EQ(Item().GetY(), 600);
    EXPECT_FLOAT_EQ(Item().GetOffsetX(), 5);
    EXPECT_FLOAT_EQ(Item().GetOffsetY(), 10);
    Cursor().Update(250);
    Cursor().Update(10);
    EXPECT_EQ(Cursor().GetLastItem(), nullptr);
    EXPECT_TRUE(box->GetCurrentState()->GetOwnEnabled());
    EXPECT_TRUE(box->GetCurrentState()->GetOwnVisible());
    EXPECT_TRUE(Played(L"global_hog_drop", 600));
}

TEST_F(SceneCursorTest, ObjectPropertiesReplaceOrSilenceTheSounds)
{
    // The case without a property has to come first, since a property set on the box stays for the
    // following rounds.
    const std::pair<const wchar_t *, const wchar_t *> cases[] = {
        {nullptr, L"global_hog_drop"}, {L"empty", nullptr}, {L"thud", L"thud"}};
    for (const auto &[property, expected] : cases) {
        const std::wstring label = property ? property : L"(none)";
        if (property)
            box->SetProperty(kPropertyDefaultDropSound, property);
        OnPointer();
        Item().ChangeState(CSceneCursorItem::kReturn, 1000);
        // 600 ms in small steps, enough for the 500 ms flight and the landing after it.
        for (int i = 0; i < 60; ++i)
            Cursor().Update(10);
        ASSERT_EQ(Cursor().GetLastItem(), nullptr);
        // The cancel sound at the start of the return is one; a drop sound, unless silenced, makes
        // two.
        EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound("), expected ? 2 : 1) << label;
        if (expected) {
            EXPECT_TRUE(Played(expected, 600)) << label;
        }
    }
    box->SetProperty(kPropertyDefaultPickupSound, L"empty");
    GetServiceTrace().Clear();
    Cursor().Capture(L"S_1.box", L"cursor", true);
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound("), 0);
}

TEST_F(SceneCursorTest, AnItemSavedOnThePointerComesBackOnIt)
{
    OnPointer();
    CDataContainer tree(L"Root");
    Cursor().Save(&tree);
    testsupport::TempDir dir;
    platform::fs::dataPathResolver().addRoot(dir.str());
    ASSERT_TRUE(tree.Save((dir / "save.xml").wstring()));
    // Read back from disk, so the values go through the file's text form. The container found in
    // it below belongs to this tree, which must live to the end of the test.
    auto reread = CDataContainer::Load((dir / "save.xml").wstring());
    ASSERT_TRUE(reread);
    const CDataContainer *saved = reread->GetContainer(L"SceneCursor")->GetContainer(L"S_1.box");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetString(L"ObjectState"), L"cursor");
    // kOnPointer is stored as a number, so renumbering the flight states would change the meaning
    // of existing saves.
    EXPECT_EQ(saved->GetInt(L"State"), 3);
    // The time is 0 on the pointer, and then no entry is written.
    EXPECT_FALSE(saved->HasInt(L"Time"));

    SceneWorld fresh;
    MakeBox(fresh);
    CSceneCursor &restored = *fresh.container->GetSceneCursor();
    restored.Load(reread.get());
    ASSERT_NE(restored.GetLastItem(), nullptr);
    EXPECT_TRUE(restored.IsChanged());
    EXPECT_EQ(restored.GetLastItem()->GetStateName(), L"cursor");
    // Holds straight after Load, before any Update.
    EXPECT_EQ(fresh.container->GetCursorItemName(), L"box");
    restored.Update(10);
    EXPECT_FLOAT_EQ(restored.GetLastItem()->GetX(), 300);
    EXPECT_FLOAT_EQ(restored.GetLastItem()->GetOffsetX(), 10);

    // Saved again, it writes what it read.
    CDataContainer again(L"Root");
    restored.Save(&again);
    EXPECT_EQ(again.GetContainer(L"SceneCursor")->GetContainer(L"S_1.box")->Ints(), saved->Ints());
}

TEST_F(SceneCursorTest, DamagedOrUnknownItemsStillEndTheirFlight)
{
    // An object that does not exist goes through its states without sounds.
    Cursor().Capture(L"S_1.nothing", L"cursor", true);
    Cursor().Update(10);
    Cursor().Update(100);
    Item().ChangeState(CSceneCursorItem::kReturn, 1000);
    Cursor().Update(10);
    Cursor().Update(10);
    EXPECT_EQ(Cursor().GetLastItem(), nullptr);
    EXPECT_EQ(GetServiceTrace().Count(L"Sound.PlaySound("), 0);

    // A flight state or time that could never end lands the item, and the
    // object, hidden and disabled while it was carried, is back in its scene.
    box->SetEnabled(false);
    box->GetCurrentState()->SetVisible(false);
    CDataContainer tree(L"Root");
    CDataContainer *items = tree.AddContainer(L"SceneCursor");
    items->AddContainer(L"S_1.box")->SetInt(L"State", 9);
    // No object lid was made in S_1, so this entry has nothing to put back and must still end.
    CDataContainer *lid = items->AddContainer(L"S_1.lid");
    lid->SetInt(L"State", 1);
    lid->SetInt(L"Time", -5);
    Cursor().Load(&tree);
    // Loading keeps both damaged entries; it is the single Update after it that removes them.
    ASSERT_EQ(Cursor().GetItems().size(), 2u);
    Cursor().Update(10);
    EXPECT_TRUE(Cursor().GetItems().empty());
    // The box was disabled and hidden by hand above, so only the landing can have turned it back
    // on.
    EXPECT_TRUE(box->GetCurrentState()->IsEnabled());
    EXPECT_TRUE(box->GetCurrentState()->IsVisible());
}

} // namespace
