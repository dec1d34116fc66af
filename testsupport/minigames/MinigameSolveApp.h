#pragma once
// The game on the game folder, headless, playing one minigame from a click
// list: a developer's new game in the debug mode (no skip timer), the
// minigame opened the developer's way (its host scene, its start items in
// the inventory), the game's own manager, HUD and screens, and a main loop
// on a stepped clock. A window over the play screen is clicked away. The
// click list is replayed through the injected input, one command a tick;
// asked to, the run presses the HUD's skip button whenever a minigame of
// states is played and a press would reach the button, and the list's
// "skip" presses it where the list says. The run ends with the list, or
// when it is stuck.
#include "engine/window/KWindow.h"
#include "framework/common/app/LoopClock.h"
#include "framework/common/ui/Stage.h"
#include "framework/game/dialogs/CGameDialogBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/inventory/CInventoryBase.h"
#include "game/app/CGameApp.h"
#include "game/minigames/common/MinigameWithStates.h"
#include "game/minigames/minigame_handovers.h"
#include "game/minigames/minigame_start.h"
#include "game/play/hud/Hud.h"
#include "testsupport/UnseenFrame.h"
#include "testsupport/clicklist/ClickReplay.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct MinigameSolvePlan {
    std::wstring id;
    std::vector<clicklist::Command> clicks;
    bool skipInPlay = false;
    // Game time after which the run counts as stuck.
    int maxTicks = 20000;
    // Called once the minigame is shown, before the first click: sets what
    // the random seed of the run would not reproduce.
    std::function<void(QVGame::MinigameBase &)> prepare;
    // Asked every tick once the minigame is shown, before the list moves on.
    std::function<void(QVGame::MinigameBase &)> watch;
    // A panel cell counted once the list was played (empty: none).
    std::wstring reward;
};

class MinigameSolveApp : public Game::CGameApp {
public:
    static constexpr int kTickMs = clicklist::ClickReplay::kTickMs;
    static constexpr int kTicksPerFrame = 100;
    static constexpr int kDismissEveryTicks = 30;
    // A skip offered again this soon after a press is the game still
    // answering the press; offered later, it is pressed again.
    static constexpr int kSkipAnswerTicks = 100;
    static constexpr int kScreenWidth = 1366;
    static constexpr int kScreenHeight = 800;

    explicit MinigameSolveApp(MinigameSolvePlan plan)
        : m_plan(std::move(plan)),
          m_replay(m_plan.clicks, [this](int &x, int &y) { return ListSkipButton(x, y); })
    {
        SetLoopClock(m_clock);
    }

    void InitHook() override
    {
        std::filesystem::current_path(ADVENTURE_GAME_DIR);
        Game::CGameApp::InitHook();
    }
    void AutoDetectWindowDimensions(KWindow *) override
    {
        m_windowScale = 1.0f;
        ChooseWideWindow(kScreenWidth, kScreenHeight);
    }
    int Run() override
    {
        while (!m_quitting && m_window) {
            StepTick(kTickMs);
            if (ticks % kTicksPerFrame == 0 && m_graphics) {
                const UnseenFrame unseen(true);
                Draw(m_graphics);
            }
            PerformSafeDeleteList();
        }
        PerformSafeDeleteList();
        ShutDown();
        return 1;
    }
    void Update() override
    {
        Game::CGameApp::Update();
        if (++ticks > m_plan.maxTicks) {
            Quit(true);
            return;
        }
        QVGame::CController *controller = QVGame::GetController();
        if (!controller)
            return;
        if (!m_started) {
            m_started = true;
            controller->OnDialogResult(L"CreateProfile", 1, L"builder");
            controller->StartChapter(L"ChapterSE", true, 0);
            controller->ShowGame(false, true);
            return;
        }
        QVGame::CGameContainer *container = controller->GetGameContainer();
        if (!container)
            return;
        if (!minigame) {
            if (!QVGame::GetStage()->HasActor(L"Game") || container->IsTransitionRunning())
                return;
            QVGame::GetServiceTrace().Clear();
            if (!Game::ShowMinigameInHostScene(*container, m_plan.id)) {
                Quit(true);
                return;
            }
            minigame = container->GetMinigameManager()->FindMinigame(m_plan.id);
            if (!minigame) {
                Quit(true);
                return;
            }
            if (m_plan.prepare)
                m_plan.prepare(*minigame);
        }
        // The player's first click waits for the minigame to have opened.
        if (!m_replayStarted && !minigame->IsOpen())
            return;
        if (DismissWindowOnTop())
            return;
        m_replayStarted = true;
        if (m_plan.watch)
            m_plan.watch(*minigame);
        if (m_plan.skipInPlay && ticks - m_lastSkipTick >= kSkipAnswerTicks && PressSkipWhenOffered(*container)) {
            m_lastSkipTick = ticks;
            return;
        }
        if (!m_replay.Step(*this, container)) {
            // A solved game's closing can wait on a clip that its decoder's
            // thread delivers, and a loaded machine delivers it later in the
            // stepped game time than the list's last wait allows: the run
            // waits for the closing, within its tick budget.
            if (minigame->IsSolved() && !minigame->Disposed)
                return;
            Finish(*container);
            Quit(true);
        }
    }

    const std::vector<std::string> &Problems() const { return m_replay.Problems(); }

    int ticks = 0;
    // Owned by the game's manager; valid until the app shuts down.
    QVGame::MinigameBase *minigame = nullptr;
    // Presses of the skip button: one each time the minigame offered it in
    // play (a game of several boards offers it on each, and a game whose
    // skip left something to finish offers it again), or the list's.
    int skipPresses = 0;
    bool listDone = false;
    bool solved = false;
    bool skipped = false;
    bool disposed = false;
    // Each start cell's count once the list was played, and the reward's.
    std::map<std::wstring, int> startCellsLeft;
    int rewardCount = 0;

private:
    // A window over the play screen (the tutorial's question, a tutorial
    // step) is answered with its last button ("no" to the tutorial), or
    // clicked in its middle, before the list goes on.
    bool DismissWindowOnTop()
    {
        QVCommon::Stage *stage = QVGame::GetStage();
        // The credits that the story's last minigame opens over the game
        // are no question: the list plays on under them.
        if (!stage || stage->GetTopName() == L"Game" || stage->GetTopName() == L"Credits")
            return false;
        if (ticks % kDismissEveryTicks != 0)
            return true;
        clicklist::Command press;
        press.kind = clicklist::Command::kClick;
        press.x = kScreenWidth / 2;
        press.y = kScreenHeight / 2;
        auto *window = dynamic_cast<QVGame::CGameDialogBase *>(stage->FindActorWidget(stage->GetTopName()));
        if (window && !window->GetButtons().empty() && window->GetButtons().back()) {
            const QVCommon::UIButton &last = *window->GetButtons().back();
            press.x = last.x + last.width / 2;
            press.y = last.y + last.height / 2;
        }
        clicklist::ClickReplay({press}).Step(*this, nullptr);
        return true;
    }
    // Where a press reaches the skip button: its skip timer run out, the
    // button shown, no transition of the scene running and no busy minigame
    // holding the HUD back.
    static bool SkipButtonPoint(QVGame::CGameContainer &container, int &x, int &y)
    {
        if (!container.GetMinigameManager()->CanSkipActiveNow() || container.IsTransitionRunning())
            return false;
        QVGame::CHudBase *hud = container.GetHud();
        const size_t index = Game::Hud::kSkip;
        QVCommon::UIButton *skip = hud && index < hud->buttons.size() ? hud->buttons[index] : nullptr;
        if (!skip || skip->state == QVCommon::UIButton::kHidden || skip->state == QVCommon::UIButton::kDisabled)
            return false;
        x = skip->x + skip->width / 2;
        y = skip->y + skip->height / 2;
        return container.PassesInputGate(x, y);
    }
    // The list's "skip": the press is counted with the run's own.
    bool ListSkipButton(int &x, int &y)
    {
        QVGame::CController *controller = QVGame::GetController();
        QVGame::CGameContainer *container = controller ? controller->GetGameContainer() : nullptr;
        if (!container || !SkipButtonPoint(*container, x, y))
            return false;
        ++skipPresses;
        return true;
    }
    // The skip button is pressed once a minigame of states is in play and a
    // press would reach the button.
    bool PressSkipWhenOffered(QVGame::CGameContainer &container)
    {
        const auto *states = dynamic_cast<const Game::MinigameWithStates *>(minigame);
        clicklist::Command press;
        press.kind = clicklist::Command::kClick;
        if (!states || states->GameState != states->GetRules().playState ||
            !SkipButtonPoint(container, press.x, press.y))
            return false;
        clicklist::ClickReplay click({press});
        click.Step(*this, &container);
        ++skipPresses;
        return true;
    }
    void Finish(QVGame::CGameContainer &container)
    {
        listDone = true;
        solved = minigame->IsSolved();
        skipped = minigame->Skipped;
        disposed = minigame->Disposed;
        if (const Game::MinigameHandOver *handOver = Game::FindMinigameHandOver(m_plan.id))
            for (const std::wstring &cell : Game::StartCells(*handOver))
                startCellsLeft[cell] = container.GetInventory()->GetItemCount(cell);
        if (!m_plan.reward.empty())
            rewardCount = container.GetInventory()->GetItemCount(m_plan.reward);
    }

    MinigameSolvePlan m_plan;
    clicklist::ClickReplay m_replay;
    QVCommon::SteppedClock m_clock;
    bool m_started = false;
    bool m_replayStarted = false;
    int m_lastSkipTick = -kSkipAnswerTicks;
};

} // namespace testsupport
