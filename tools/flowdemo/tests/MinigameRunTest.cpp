// A minigame the game cannot play yet, opened with the developer's way in
// and left by the HUD's skip button: the placeholder hands over what the real minigame would, in
// its order, uses up its start items and reports the minigame complete.
#include "framework/game/flow/CController.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "game/minigames/MinigameManager.h"
#include "game/minigames/minigame_handovers.h"
#include "testsupport/flowdemo/DemoHud.h"
#include "tools/flowdemo/tests/ScriptedDemo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace QVGame;
using flowdemo::testing::ScriptedDemo;

namespace {

constexpr const wchar_t *kUnbuiltId = L"MG_26_SPHERE";

CGameContainer *RunningGame()
{
    CController *controller = GetController();
    return controller ? controller->GetGameContainer() : nullptr;
}

MinigameBase *ActiveMinigame()
{
    CGameContainer *container = RunningGame();
    return container ? container->GetMinigameManager()->ActiveMinigame : nullptr;
}

// Where each line stands in the service trace; -1 for a missing one.
std::vector<long> TracePlaces(const std::vector<std::wstring> &lines)
{
    const auto &trace = GetServiceTrace().Lines();
    std::vector<long> places;
    for (const std::wstring &line : lines) {
        const auto found = std::find(trace.begin(), trace.end(), line);
        places.push_back(found == trace.end() ? -1 : found - trace.begin());
    }
    return places;
}

class MinigameRun : public flowdemo::testing::FlowDemoTest {};

} // namespace

TEST_F(MinigameRun, PlaceholderLetsThePlayerGoOn)
{
    ASSERT_FALSE(Game::MinigameManager::IsBuilt(kUnbuiltId));
    const Game::MinigameHandOver *handOver = Game::FindMinigameHandOver(kUnbuiltId);
    ASSERT_NE(handOver, nullptr);
    const std::wstring progress = L"Container.PostProgressEvent(1, " + std::wstring(kUnbuiltId) + L", ";
    int startCellsWhenShown = -1;
    int startCellsAfterSkip = -1;
    int startedWhenShown = 0;
    std::string seen;
    ScriptedDemo *running = nullptr;
    using flowdemo::testing::ShownDialog;
    std::vector<ScriptedDemo::Step> steps = {
        // A new player is asked about the tutorial first.
        {[] {
             return (ShownDialog(L"TutorialAsk") && !flowdemo::testing::Fading()) ||
                    (flowdemo::testing::TopIs(L"Game") && ActiveMinigame() && ActiveMinigame()->IsOpen());
         },
         [&] {
             if (QVGame::CGameDialogBase *ask = ShownDialog(L"TutorialAsk"))
                 running->ClickButton(*ask->GetButtons()[0]);
         }},
        // Open, and the HUD's skip button ready at once.
        {[&] {
             MinigameBase *minigame = ActiveMinigame();
             CHudBase *hud = RunningGame() ? RunningGame()->GetHud() : nullptr;
             // What the player saw last, for a failure.
             seen = std::string("minigame ") + (minigame ? (minigame->IsOpen() ? "open" : "not open") : "none") +
                    ", hud " + (hud ? std::to_string(hud->mode) + " " + std::to_string(hud->skipCharge) + " " +
                                          std::to_string(hud->buttons[flowdemo::DemoHud::kHint]->state)
                                    : "none");
             return flowdemo::testing::TopIs(L"Game") && !flowdemo::testing::Fading() && minigame &&
                    minigame->IsOpen() && hud && hud->mode == 1 &&
                    hud->skipCharge <= 0.0f &&
                    hud->buttons[flowdemo::DemoHud::kHint]->state != QVCommon::UIButton::kDisabled;
         },
         [&] {
             startCellsWhenShown = RunningGame()->GetInventory()->GetItemCount(handOver->startItems[0].cell);
             startedWhenShown = GetServiceTrace().Count(progress + L"1)");
             GetServiceTrace().Clear();
             // The button as it fires on a click (an injected click does not
             // reach the HUD after the developer's start: to be looked into).
             RunningGame()->GetHud()->OnButtonPressed(flowdemo::DemoHud::kHint);
         }},
        {[] { return ActiveMinigame() && ActiveMinigame()->Disposed; },
         [&] {
             startCellsAfterSkip = RunningGame()->GetInventory()->GetItemCount(handOver->startItems[0].cell);
             running->Quit(true);
         }},
    };
    ScriptedDemo demo(std::move(steps), kUnbuiltId);
    running = &demo;
    GetServiceTrace().Clear();
    ASSERT_TRUE(demo.Init());
    demo.Run();
    EXPECT_TRUE(demo.Finished()) << seen;
    EXPECT_EQ(startCellsWhenShown, 1);
    EXPECT_EQ(startCellsAfterSkip, 0);
    EXPECT_EQ(startedWhenShown, 1);

    std::vector<std::wstring> expected;
    for (const Game::MinigameAction &action : handOver->actions)
        expected.push_back(L"Minigame.ExecuteAction(" + std::wstring(action.path) + L")");
    expected.push_back(progress + L"2)");
    const std::vector<long> places = TracePlaces(expected);
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end()) && places.front() >= 0)
        << ::testing::PrintToString(places);
    EXPECT_EQ(GetServiceTrace().Count(progress + L"2)"), 1);
    EXPECT_EQ(GetServiceTrace().Count(progress + L"3)"), 0);
}
