// The HUD's sliding panel: its state table with reversals, timings and
// interpolation, the show and hide areas, what keeps it shown, the task
// modes, the save node and the travel-item hint.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/tests/PlayFixture.h"

#include <gtest/gtest.h>

using namespace QVGame;

namespace {

class HudPanelTest : public PlayFixture {
protected:
    HudPanelTest()
    {
        hud->Show(true, 0);
        world->container->GetGameMode().SetParam(CGameMode::kModeId, 2);
    }
};

TEST_F(HudPanelTest, OnlyTheTableMovesThePanelAndReversalsKeepTheElapsedTime)
{
    struct Case {
        int state, time, request;
        int newState, newTime;
    };
    // Show 400 ms, hide 300 ms.
    const Case cases[] = {
        {0, 0, 2, 2, 400}, {0, 0, 1, 0, 0},     {0, 0, 3, 0, 0},     {1, 120, 0, 0, 0},
        {1, 120, 2, 2, 280}, {1, 120, 3, 1, 120}, {2, 200, 3, 3, 0},   {2, 200, 1, 1, 100},
        {2, 200, 0, 2, 200}, {3, 0, 1, 1, 300},   {3, 0, 2, 3, 0},     {3, 0, 0, 3, 0},
    };
    for (const Case &c : cases) {
        hud->panelState = c.state;
        hud->panelTime = c.time;
        hud->SetPanelState(c.request);
        EXPECT_EQ(hud->panelState, c.newState) << c.state << " + " << c.request;
        EXPECT_EQ(hud->panelTime, c.newTime) << c.state << " + " << c.request;
    }
}

TEST_F(HudPanelTest, APanelHalfWayOutJumpsToAThirdWhenTheHideIsShorter)
{
    hud->ShowPanelFor(0);
    hud->Update(200);
    EXPECT_EQ(hud->panelPos, QVCommon::Point(0, 725)); // half-way from 800 to 650
    hud->SetPanelState(CHudBase::kHiding);
    EXPECT_EQ(hud->panelTime, 100);
    hud->Update(0);
    EXPECT_EQ(hud->panelPos, QVCommon::Point(0, 750)); // a third of the way out
    hud->Update(100);
    EXPECT_EQ(hud->panelState, CHudBase::kHidden);
    EXPECT_EQ(hud->panelPos, QVCommon::Point(0, 800));

    // With no show time the panel is shown at the next update, and a reversal
    // past the running time ends at once.
    hud->panelShowTime = 0;
    hud->ShowPanelFor(0);
    hud->Update(10);
    EXPECT_EQ(hud->panelState, CHudBase::kShown);
    EXPECT_EQ(hud->panelPos, QVCommon::Point(0, 650));
    hud->panelState = CHudBase::kShowing;
    hud->panelTime = 350;
    hud->SetPanelState(CHudBase::kHiding);
    EXPECT_EQ(hud->panelTime, -50);
    hud->Update(10);
    EXPECT_EQ(hud->panelState, CHudBase::kHidden);
}

TEST_F(HudPanelTest, ThePointerShowsThePanelInItsShowAreaAndHidesItOutsideTheHideArea)
{
    struct Case {
        int state, x, y;
        int newState;
    };
    // Show area (0, 770, 1000 x 30), hide area (0, 600, 1000 x 200); edges inside.
    const Case cases[] = {
        {0, 1000, 800, 2}, {0, 500, 769, 0}, {1, 0, 770, 2},   {0, 1001, 800, 0},
        {3, 1000, 600, 3}, {3, 500, 599, 1}, {2, 1001, 700, 1}, {3, 500, 800, 3},
    };
    for (const Case &c : cases) {
        hud->panelState = c.state;
        hud->panelTime = 0;
        hud->forceVisibleTime = 0;
        hud->MouseMove(c.x, c.y);
        EXPECT_EQ(hud->panelState, c.newState) << c.state << " at " << c.x << "," << c.y;
    }
    // A hidden HUD ignores the pointer.
    hud->Show(false, 0);
    hud->panelState = CHudBase::kHidden;
    hud->MouseMove(500, 780);
    EXPECT_EQ(hud->panelState, CHudBase::kHidden);
}

TEST_F(HudPanelTest, ForcedTimePinningAndASmallSettledCloseUpKeepThePanel)
{
    hud->ShowPanelFor(2500);
    hud->Update(400);
    hud->HidePanel(false);
    EXPECT_EQ(hud->panelState, CHudBase::kShown);
    hud->Update(2100);
    hud->SetPinned(true);
    hud->HidePanel(false);
    EXPECT_EQ(hud->panelState, CHudBase::kShown);
    // Unpinning hides at once, even while forced visible.
    hud->ShowPanelFor(5000);
    hud->SetPinned(false);
    EXPECT_EQ(hud->panelState, CHudBase::kHiding);

    CScene *room = world->TopScene(L"S_ROOM");
    CScene *closeUp = world->SubScene(room, L"Z_BOX");
    world->State(world->Object(closeUp, L"back"), L"idle", SceneWorld::Enabled(400, 300));
    world->container->ChangeScene(L"S_ROOM", nullptr, nullptr, nullptr);
    world->container->ChangeScene(L"Z_BOX", nullptr, nullptr, nullptr);
    ASSERT_TRUE(closeUp->IsSubScene());
    ASSERT_FALSE(closeUp->IsFullScreen());
    hud->panelState = CHudBase::kShown;
    hud->HidePanel(false);
    EXPECT_EQ(hud->panelState, CHudBase::kShown);
    hud->HidePanel(true);
    EXPECT_EQ(hud->panelState, CHudBase::kHiding);
}

// The play screen keeps the inventory's strip on the sliding panel: at its
// place while the panel is shown, below it by as much as the panel is.
TEST_F(HudPanelTest, TheInventoryStripRidesWithThePanel)
{
    world->TopScene(L"S_ROOM");
    world->container->ChangeScene(L"S_ROOM", nullptr, nullptr, nullptr);
    hud->panelShowTime = 0;
    hud->panelHideTime = 0;
    hud->ShowPanelFor(0);
    world->container->Update(10);
    ASSERT_EQ(hud->panelState, CHudBase::kShown);
    EXPECT_TRUE(inventory->HitTest(150, 700));
    hud->HidePanel(true);
    world->container->Update(10);
    ASSERT_EQ(hud->panelState, CHudBase::kHidden);
    EXPECT_FALSE(inventory->HitTest(150, 700));
    EXPECT_TRUE(inventory->HitTest(150, 700 + hud->panelHidden.y - hud->panelVisible.y));
}

TEST_F(HudPanelTest, TaskPanelsNeverSlideAndUnknownModesLeaveThePanelWhereItIs)
{
    hud->SetMode(3);
    for (int state : {0, 1, 2, 3}) {
        hud->panelState = state;
        hud->panelTime = 100;
        hud->Update(10);
        EXPECT_EQ(hud->panelPos, QVCommon::Point(0, 650)) << state;
    }
    hud->panelState = CHudBase::kHidden;
    hud->MouseMove(5, 5);
    EXPECT_EQ(hud->panelState, CHudBase::kShowing);
    hud->SetMode(9);
    EXPECT_EQ(hud->mode, 3);
    EXPECT_EQ(hud->gameMode, 2);

    QVCommon::CDataContainer root(L"Root");
    root.AddContainer(L"Hud")->SetInt(L"Mode", 9);
    hud->panelPos = {7, 7};
    hud->Load(&root);
    EXPECT_EQ(hud->mode, 9);
    hud->Update(10);
    EXPECT_EQ(hud->panelPos, QVCommon::Point(7, 7));
}

TEST_F(HudPanelTest, TheSaveNodeHoldsOnlyValuesThatAreNotZero)
{
    CHudBase fresh;
    QVCommon::CDataContainer root(L"Root");
    fresh.Save(&root);
    const QVCommon::CDataContainer *empty = root.GetContainer(L"Hud");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Ints().empty());

    hud->ShowPanelFor(1500);
    hud->Update(100);
    hud->SetPinned(true);
    hud->SetMode(2);
    hud->Save(&root);
    CHudBase restored;
    restored.SetContainer(world->container.get());
    restored.Load(&root);
    EXPECT_EQ(restored.panelState, CHudBase::kShowing);
    EXPECT_EQ(restored.panelTime, 300);
    EXPECT_EQ(restored.forceVisibleTime, 1400);
    EXPECT_TRUE(restored.pinned);
    EXPECT_TRUE(restored.appear);
    EXPECT_EQ(restored.mode, 2);
    EXPECT_EQ(restored.gameMode, 2);
    EXPECT_TRUE(restored.IsLoaded());
}

// A travel item brings its scene's hint targets with it, and the HUD offers
// the item once a second while that scene has something to do and is not
// on top: the shed's lever has a hint.
TEST_F(HudPanelTest, TheHintOffersATravelItemOnceASecondUnlessItsSceneIsOnTop)
{
    QVGame::CScene *shed = world->TopScene(L"S_SHED");
    QVGame::CObject *lever = world->Object(shed, L"lever");
    world->State(lever, L"up", SceneWorld::Enabled(40, 40));
    world->Variable(lever, L"hint", L"1");
    QVGame::CScene *room = world->TopScene(L"S_ROOM");
    QVGame::CObject *plan = world->Object(room, L"plan");
    world->State(plan, L"normal", SceneWorld::Enabled(40, 40));

    inventory->AddItemByPath(L"key", L"S_ROOM.key", L"", L"");
    inventory->AddItem(L"S_SHED", plan, false);
    EXPECT_TRUE(world->container->GetHintCache()->HasScene(L"S_SHED"));
    std::wstring item;
    hud->Update(999);
    EXPECT_FALSE(hud->GetHintRect(nullptr, nullptr, nullptr, nullptr, &item));
    hud->Update(1);
    ASSERT_TRUE(hud->GetHintRect(nullptr, nullptr, nullptr, nullptr, &item));
    EXPECT_EQ(item, L"S_SHED");

    world->Enter(shed);
    hud->Update(1000);
    EXPECT_FALSE(hud->GetHintRect(nullptr, nullptr, nullptr, nullptr, &item));

    // With the lever's hint spent, the shed has nothing left to offer.
    world->Enter(room);
    world->container->SetVariable(L"S_SHED.lever.hint", 0);
    world->container->GetHint()->Update(QVGame::CHint::kStepListMaxAgeMs + 10);
    hud->Update(1000);
    EXPECT_FALSE(hud->GetHintRect(nullptr, nullptr, nullptr, nullptr, &item));
}

} // namespace
