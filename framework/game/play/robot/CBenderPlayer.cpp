/*
 * Plays the game from Update: while a queued action is unfinished it is started and advanced, and
 * after a pause without one HandleIdle clears what blocks play or has Plan turn hint targets into
 * new actions. SendMessage can queue steps as well. While the robot is active, the mode object is
 * asked on each tick, before a step starts and before planning, and an answer of 1 cuts that stage
 * short. The queue owns the actions and m_current merely points into it, so the two have to be
 * reset together.
 */
#include "framework/game/play/robot/CBenderPlayer.h"

#include "engine/core/log.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/util/file_helpers.h"
#include "framework/game/dialogs/BookFlyingDialogBase.h"
#include "framework/game/dialogs/CInSceneDialogBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/minigame/MinigameBase.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/book/CBookFlying.h"
#include "framework/game/play/book/CBookFlyingPage.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hints/HintStepList.h"
#include "framework/game/play/robot/CBenderPlayerAction.h"
#include "framework/game/play/robot/CBenderPlayerMode.h"
#include "framework/game/play/robot/CBenderPlayerModeRandomTarget.h"
#include "framework/game/play/robot/CBenderPlayerStep.h"
#include "framework/game/play/robot/robot_run_names.h"
#include "framework/game/scene/CScene.h"

#include <unistd.h>

namespace QVGame {

namespace {

constexpr int kDeveloperBits = CController::kDeveloperMode | CController::kDeveloperCommands;

void SceneSize(int &width, int &height)
{
    width = 1366;
    height = 800;
    if (QVCommon::QvAppBaseDidor *app = QVCommon::GetAppBase()) {
        width = app->GetScreenWidth();
        height = app->GetScreenHeight();
    }
}

bool DeveloperCommandsOn()
{
    CController *controller = GetController();
    // Both bits have to be set; comparing with the whole mask rejects a controller that has just
    // one of them.
    return controller && (controller->GetDebugFlags() & kDeveloperBits) == kDeveloperBits;
}

// The skip schedule: the 2nd and 10th failed plan, then every one from the 18th.
bool IsSkipAttempt(int failures)
{
    return failures == 2 || failures == 10 || failures >= 18;
}

} // namespace

// A plain mode is in place from construction on, and Start only ever swaps it for another, so
// m_mode is used without null checks.
CBenderPlayer::CBenderPlayer() : m_mode(std::make_unique<CBenderPlayerMode>(this, nullptr, 0, 0, std::wstring()))
{
    int width = 0, height = 0;
    SceneSize(width, height);
    // With the fallback size of 1366 by 800 the idle point gets x 1216 and the panel line becomes
    // 0 + 800 - 138 = 662.
    m_idleX = width - 150;
    const QVCommon::Rect visible = RobotVisibleArea();
    m_panelLine = visible.y + visible.height - kPanelLineAboveBottom;
}

CBenderPlayer::~CBenderPlayer()
{
    ClearQueue();
}

void CBenderPlayer::SetContext(CGameContainer *container, CHint *hint)
{
    m_container = container;
    m_hint = hint;
}

void CBenderPlayer::Start(bool active, int kind, int value, const std::wstring &text)
{
    if (m_active == active)
        return;
    m_active = active;
    if (active && kind == CBenderPlayerMode::kRandomTargets)
        m_mode = std::make_unique<CBenderPlayerModeRandomTarget>(this, m_container, kind, value, text);
    else
        m_mode = std::make_unique<CBenderPlayerMode>(this, m_container, active ? kind : 0, value, text);
    // The folder is made once per robot object: a later start goes on writing to the same log.
    if (active && m_runFolder.empty())
        OpenRunFolder();
    if (QVCommon::QvAppBaseDidor *app = QVCommon::GetAppBase())
        app->SetIgnoreFocusLoss(active);
}

void CBenderPlayer::OpenRunFolder()
{
    m_runFolder = RobotRunFolderName(RobotRunStamp(), static_cast<int>(getpid()));
    const std::wstring folder = QVCommon::GetUserDataPath() + m_runFolder;
    QVCommon::CreateDirectoryChain(folder);
    // Has to be set before the first Log call, which drops its text while the path is empty.
    m_logPath = folder + L"bender_log.txt";
    Log(L"Activated");
}

void CBenderPlayer::Log(const std::wstring &text)
{
    if (m_logPath.empty())
        return;
    if (!QVCommon::AppendWideTextLine(m_logPath, text))
        logMessage("[CBenderPlayer::Log] Cannot append to %ls.", m_logPath.c_str());
}

void CBenderPlayer::SendMessage(int, int, int subtype, int value, const std::wstring *text,
                                QVCommon::ISendMessageResult *)
{
    if (subtype != 0)
        return;
    if (value == 1)
        ClearQueue();
    QueueStep(CBenderPlayerStep::Parse(text ? *text : std::wstring()));
}

void CBenderPlayer::QueueStep(const CBenderPlayerStep &step)
{
    m_actions.push_back(std::make_unique<CBenderPlayerAction>(this, m_container, step));
    const std::wstring line = step.LogText();
    // A step with an empty log text is queued all the same; it just leaves no line.
    if (!line.empty())
        Log(line);
}

void CBenderPlayer::ClearQueue()
{
    m_actions.clear();
    // The action it pointed to has just been destroyed with the queue.
    m_current = nullptr;
}

bool CBenderPlayer::HasUnfinishedAction() const
{
    for (const auto &action : m_actions)
        if (!action->IsDone())
            return true;
    return false;
}

void CBenderPlayer::StartNextAction()
{
    if (m_current && !m_current->IsDone())
        return;
    // Finished actions stay in the queue and are passed over by their state, so steps run in the
    // order they were queued.
    for (const auto &action : m_actions) {
        if (action->GetState() != CBenderPlayerAction::kWaiting)
            continue;
        const int kind = action->GetKind();
        // A refused step drops the whole queue. The return has to follow at once, since the clear
        // destroys both the action and the range this loop walks.
        if (m_mode->OnEvent(CBenderPlayerMode::kStepStarting, kind, std::wstring()) == 1) {
            ClearQueue();
            return;
        }
        m_current = action.get();
        m_current->Start(1, m_current->GetWaitTime());
        // The start may have ended the run (the wanted scene is reached).
        if (m_active)
            m_mode->OnEvent(CBenderPlayerMode::kStepStarted, kind, std::wstring());
        return;
    }
}

void CBenderPlayer::Update(int ms)
{
    if (!m_active)
        return;
    // Comes before the context and cooldown checks, so the mode gets its ticks even while the
    // robot itself has nothing to work with or is waiting.
    if (m_mode->OnEvent(CBenderPlayerMode::kTick, ms, std::wstring()) == 1)
        return;
    if (!m_container || !m_hint)
        return;
    // Counts updates, not milliseconds: after a skip the next five updates do nothing beyond the
    // mode's tick.
    if (m_cooldown > 0) {
        --m_cooldown;
        return;
    }
    if (HasUnfinishedAction()) {
        m_idleTime = 0;
        StartNextAction();
        // Null when the mode has just refused the step and the queue was cleared.
        if (m_current)
            m_current->Update(ms);
        return;
    }
    m_idleTime += ms;
    // The limit itself still waits: with updates of 100 ms, the fourth idle one, at 400, is the
    // first to get through.
    if (m_idleTime <= kIdleMs)
        return;
    HandleIdle();
}

// The order matters: blockers come first, then planning, and only a failed plan counts as a
// failure. Branches that leave m_idleTime alone are tried again on the next free update, while
// those that zero it wait out the whole pause once more. Only a successful plan resets m_failures.
void CBenderPlayer::HandleIdle()
{
    if (HandleTutorialAsk() || HandleGameStage())
        return;
    if (IsItemWindowOrPageFlightShown()) {
        // Clicked again after the next tick until the window is gone.
        ClickSceneMiddle();
        return;
    }
    if (IsMinigameBusy()) {
        // What a busy minigame offers as its hint (at worst the way out)
        // would be clicked only once it has settled, and end it unsolved.
        m_idleTime = 0;
        return;
    }
    if (Plan()) {
        m_failures = 0;
        m_idleTime = 0;
        return;
    }
    ++m_failures;
    int width = 0, height = 0;
    SceneSize(width, height);
    const MinigameManagerBase *minigames = m_container->GetMinigameManager();
    const bool minigameRuns = minigames && minigames->HasActiveMinigame();
    // If the input gate is closed at the scene's middle, this attempt is used up: after a refusal
    // at failure 2 the next comes at failure 10, unless a plan succeeds in between.
    if (minigameRuns && IsSkipAttempt(m_failures) && m_container->PassesInputGate(width / 2, height / 2)) {
        ShowHintNowIfDeveloper();
        m_container->SkipMinigame();
        m_cooldown = kSkipCooldownTicks;
        return;
    }
    if (ShouldClickIdlePoint() && !CanSkipMinigame())
        InjectRobotClick(m_idleX, m_idleY);
    // Comes at failures 16, 20, 24 and so on, whether or not a minigame runs.
    if (m_failures > 15 && m_failures % 4 == 0)
        ShowHintNowIfDeveloper();
    m_idleTime = 0;
}

bool CBenderPlayer::HandleTutorialAsk()
{
    QVCommon::Stage *stage = GetStage();
    if (!stage || stage->GetTopName() != L"TutorialAsk")
        return false;
    CController::CloseDialog(L"TutorialAsk");
    return true;
}

bool CBenderPlayer::IsItemWindowOrPageFlightShown() const
{
    if (const CInSceneDialogBase *dialog = m_container->GetInSceneDialog())
        if (dialog->state != CInSceneDialogBase::kHidden && dialog->state != CInSceneDialogBase::kDisappearing)
            return true;
    // Only a page that waits for its click: one more click while the page
    // flies or fades away would reach the scene once it has gone.
    const CBookFlying *layer = m_container->IsBookFlyingOpen() ? m_container->GetBookFlyingDialog()->GetLayer() : nullptr;
    const CBookFlyingPage *page = layer ? layer->GetLastPage() : nullptr;
    return page && (page->GetState() == CBookFlyingPage::kAppearing || page->GetState() == CBookFlyingPage::kShown);
}

bool CBenderPlayer::CanSkipMinigame() const
{
    const MinigameManagerBase *minigames = m_container->GetMinigameManager();
    return minigames && minigames->ActiveMinigame && minigames->CanSkipActiveNow();
}

bool CBenderPlayer::IsMinigameBusy() const
{
    const MinigameManagerBase *minigames = m_container->GetMinigameManager();
    const MinigameBase *minigame = minigames && minigames->HasActiveMinigame() ? minigames->ActiveMinigame : nullptr;
    return minigame && minigame->IsBusy();
}

bool CBenderPlayer::ShouldClickIdlePoint() const
{
    CScene *top = m_container->GetTopScene();
    if (!top)
        return false;
    // From failure 22 on, every even failure asks for the click whatever the scene offers, so a
    // hint that leads nowhere cannot hold the robot for good.
    if (m_failures > 20 && m_failures % 2 == 0)
        return true;
    if (top->IsFullScreen() && top->IsSubScene())
        return true;
    // The hint search's own test: no object of the scene offers anything to do.
    HintStepList probe;
    // The probe's steps are thrown away; only whether the search found something counts. A blocked
    // scene gets no click from this test.
    return !m_hint->FindHintTargets(top, probe, kStepsSceneTargets) && !top->IsBlocked();
}

void CBenderPlayer::ShowHintNowIfDeveloper()
{
    if (DeveloperCommandsOn())
        m_container->DoDeveloperAction(0);
}

void CBenderPlayer::ClickSceneMiddle()
{
    int width = 0, height = 0;
    SceneSize(width, height);
    InjectRobotClick(width / 2, height / 2);
}

bool CBenderPlayer::Plan()
{
    // Also removes the finished actions that StartNextAction leaves behind.
    ClearQueue();
    // An answer of 1 counts as success even if nothing was queued, so HandleIdle resets its
    // failures and does not look for a way out.
    if (m_mode->OnEvent(CBenderPlayerMode::kNeedSteps, 0, std::wstring()) == 1)
        return true;
    // A minigame that can be skipped makes the plan fail, and it is these counted failures that
    // bring HandleIdle to its skip attempts.
    if (!m_container || !m_hint || CanSkipMinigame())
        return false;
    HintStepList list;
    if (!m_hint->FindHintTargets(m_container->GetTopScene(), list, kPlanFlags) || list.steps.empty())
        return false;
    for (const CBenderPlayerStep &step : list.steps) {
        // The extra click is queued ahead of the return step, so it runs first. It lands one pixel
        // off the idle point in both directions: (1215, 32) with the idle point at (1216, 31).
        if (step.object == L"return_from_fullscreen_zoom")
            QueueStep(CBenderPlayerStep(CBenderPlayerStep::CLICK, L"try_skip", m_idleX - 1, m_idleY + 1, 2, 2));
        QueueStep(step);
    }
    return true;
}

} // namespace QVGame
