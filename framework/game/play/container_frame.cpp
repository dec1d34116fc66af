// The game container's per-frame work: the update in its fixed order and the
// drawing in its fixed order. The screen zoom of touch platforms never runs
// on the desktop, so its upkeep steps are absent here.
#include "framework/common/graphics/Graphics.h"
#include "framework/common/ui/Stage.h"
#include "framework/game/dialogs/MapDialogBase.h"
#include "framework/game/dialogs/BookDialogBase.h"
#include "framework/game/dialogs/CGameDialogBase.h"
#include "framework/game/dialogs/CInSceneDialogBase.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/robot/CBenderPlayer.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/flow/TutorialDialogBase.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/CSceneCursor.h"
#include "framework/game/play/tasks/CTaskQuest.h"
#include "framework/game/play/CAchievementManagerBase.h"
#include "framework/game/scene/CScene.h"

#include <algorithm>
#include <climits>

namespace QVGame {

namespace {

// Achievement event of every update: the total play time.
constexpr int kEventPlayTime = 112;

// Without a stage the answer is yes, so RefreshMouse still works then.
bool GameIsTopStage()
{
    QVCommon::Stage *stage = GetStage();
    return !stage || stage->GetTopName() == L"Game";
}

} // namespace

CScene *CGameContainer::GetTopScene() const
{
    return m_activeScenes->GetTop();
}

// An active task dictates the mode. Without one, mode 1 stands for a minigame that can be skipped
// and mode 0 for the rest. Update settles the mode before the HUD and the inventory run, and
// SetGameMode calls this too so that a changed mode shows at once.
void CGameContainer::UpdateHudMode()
{
    if (const CTaskBase *task = GetActiveTask()) {
        m_hud->SetMode(task->GetHudMode());
        return;
    }
    m_hud->SetMode(m_minigames->CanSkipActive() ? 1 : 0);
}

// While this holds, Update stops the scenes and the tutorial queue. The map and the guide are
// optional and tested for null; the book and the HUD must exist.
bool CGameContainer::IsMenuOpen() const
{
    if (m_book->IsActive() || (m_map && m_map->IsActive()) || (m_guide && m_guide->IsActive()))
        return true;
    if (QVCommon::Stage *stage = GetStage()) {
        const std::wstring top = stage->GetTopName();
        if (top == L"GameMenu" || top == L"Options" || top == L"Survey")
            return true;
    }
    return m_hud->HasOpenDialog();
}

// Copies the busy state of the top scene or live minigame into one bit of the cursor's modifiers
// and leaves the other bits alone. PassesInputGate reads that bit, so between two updates input is
// judged by the state found here.
void CGameContainer::UpdateInputBlock()
{
    CursorImplBase *cursor = GetGameCursor();
    if (!m_cursorModifiers || !cursor)
        return;
    const CScene *top = GetTopScene();
    const MinigameBase *minigame = m_minigames->HasActiveMinigame() ? m_minigames->ActiveMinigame : nullptr;
    const bool busy = (top && top->IsBlocked()) || (minigame && minigame->IsBusy());
    const int bits = cursor->GetModifiers();
    cursor->SetModifiers(busy ? (bits | CursorImplBase::kBusy) : (bits & ~CursorImplBase::kBusy));
}

// Sends the last pointer position through MouseMove again on every kMouseRefreshPeriod-th update,
// so hover can follow content that moves under a resting pointer. The usual gate and routing
// apply.
void CGameContainer::RefreshMouse()
{
    if (m_updateCount % kMouseRefreshPeriod != 0 || !GameIsTopStage() || m_minigames->HasActiveMinigame())
        return;
    if (const CursorImplBase *cursor = GetGameCursor())
        MouseMove(cursor->mouseX, cursor->mouseY);
}

void CGameContainer::Update(int ms)
{
    ++m_updateCount;
    // Saturates instead of overflowing: with ms at 16, a value above INT_MAX - 16 becomes INT_MAX.
    // A sum wrapped to a negative would lie below kPanelReleaseGuardMs, and MouseUp would drop
    // releases.
    m_sincePanelPress = m_sincePanelPress > INT_MAX - ms ? INT_MAX : m_sincePanelPress + ms;
    m_perFrame.clear();
    UpdateHudMode();
    UpdateInputBlock();

    if (m_minigames->HasActiveMinigame()) {
        m_minigames->Update(ms);
        // Looked up again because the minigame's own update may have ended it.
        const MinigameBase *minigame = m_minigames->HasActiveMinigame() ? m_minigames->ActiveMinigame : nullptr;
        // The share of the skip wait still left: 15 of 60 gives 0.25, and a timer at 0 gives 0.
        // The test on the full time guards the division, and the casts keep it from truncating.
        m_hud->skipCharge = minigame && minigame->SkipTimerFull > 0
                                ? static_cast<float>(minigame->SkipTimer) / static_cast<float>(minigame->SkipTimerFull)
                                : 0.0f;
    }
    m_hud->Update(ms);
    m_inventory->Update(ms);
    // Read after the HUD's update so the inventory follows this step's panel: a position of 700
    // against a visible 600 shifts it by 100.
    m_inventory->SetPanelOffset(m_hud->panelPos.y - m_hud->panelVisible.y);
    m_inventory->SetOpacity(m_hud->opacityF);
    m_hint->Update(ms);
    // Without a reload time the hint is always ready: nothing left to recharge.
    m_hud->hintCharge = m_hint->GetReloadTime() > 0 ? m_hint->GetReloadFraction() : 0.0f;

    m_sceneCursor->Update(ms);
    if (m_inSceneDialog)
        m_inSceneDialog->Update(ms);
    m_messageBar->Update(ms);

    const bool menuOpen = IsMenuOpen();
    // A menu holds back the leaving and the active scenes, while the global scene and the timer
    // below still get their step.
    if (!menuOpen) {
        if (m_leavingScenes)
            m_leavingScenes->Update(ms);
        m_activeScenes->Update(ms);
    }
    if (m_globalScene)
        m_globalScene->Update(ms);
    m_timer.Update(ms);
    m_book->SetTimeText(m_timer.GetTimeText());
    m_hud->SetDiaryRecordCount(m_book->GetUnreadCount());
    if (m_achievements)
        m_achievements->HandleEvent(kEventPlayTime, m_timer.GetTotal(), std::wstring());
    // Asked afresh, since the scene updates above may have opened a menu.
    if (m_tutorial && !IsMenuOpen())
        m_tutorial->UpdateQueue(ms);
    if (m_achievements)
        m_achievements->Update(ms);
    RefreshMouse();

    if (m_autosavePending) {
        m_autosaveElapsed += ms;
        if (m_autosaveElapsed > kAutosaveDelayMs) {
            // Lowered before the save, so one request is served once, with or without a
            // controller.
            m_autosavePending = false;
            if (CController *controller = GetController())
                controller->SaveGame(0, true);
        }
    }
    if (m_robot)
        m_robot->Update(ms);

    // Clamped at 0: 10 ms left and a step of 16 give 0, not -6. The leaving scenes are freed in
    // the same step that ends the transition, so Draw has them until then.
    m_transitionRemaining = std::max(0, m_transitionRemaining - ms);
    if (m_transitionRemaining == 0 && m_transitionActive) {
        m_leavingScenes.reset();
        m_transitionActive = 0;
        m_drawLeavingFirst = false;
    }
    // A dialog that reported its end during this step goes now that nothing runs in it.
    m_retiredInSceneDialog.reset();
}

void CGameContainer::Draw(QVCommon::Graphics *g)
{
    int width = 0;
    int height = 0;
    GetLogicalScreenSize(width, height);
    g->SetColor(QVCommon::Color(0, 0, 0, 255));
    g->FillRect(0, 0, width, height);

    const MinigameBase *minigame = m_minigames->HasActiveMinigame() ? m_minigames->ActiveMinigame : nullptr;
    if (!(minigame && minigame->CoversScene())) {
        const bool transition = m_transitionActive != 0;
        // Whichever list comes second is painted over the first. Outside a transition the leaving
        // list is normally null, hence the tests.
        CActiveSceneList *first = m_drawLeavingFirst ? m_leavingScenes.get() : m_activeScenes.get();
        CActiveSceneList *second = m_drawLeavingFirst ? m_activeScenes.get() : m_leavingScenes.get();
        if (first)
            first->Draw(g, transition);
        if (second)
            second->Draw(g, transition);
    }
    if (m_hud->IsShown())
        m_hud->DrawUnderDialogs(g);
    if (minigame)
        m_minigames->Draw(g);
    if (m_inSceneDialog)
        m_inSceneDialog->Draw(g);

    if (m_hud->IsShown()) {
        m_hud->Draw(g);
        // Below mode 2, or with no active task, the inventory fills the panel. The same choice
        // serves both passes, so the HUD's own layer lies between contents and overlay of one
        // owner.
        CTaskBase *task = m_hud->mode >= 2 ? GetActiveTask() : nullptr;
        if (task)
            task->Draw(g);
        else
            m_inventory->Draw(g);
        m_hud->DrawOverPanel(g);
        if (task)
            task->DrawOverlay(g);
        else
            m_inventory->DrawOverlay(g);
        // Drawn inside the HUD block, so a hidden HUD hides the carried items too.
        DrawCursorItems(g);
    }
    m_hint->Draw(g);
    m_messageBar->Draw(g);
    DrawAchievements(g);
    if (m_robot)
        m_robot->Draw(g);
}

void CGameContainer::DrawCursorItems(QVCommon::Graphics *g)
{
    if (m_heldObject)
        m_heldObject->Draw(g, 1.0f);
    m_inventory->DrawCursorItems(g);
    m_sceneCursor->Draw(g);
    if (CTaskBase *task = GetActiveTask())
        task->DrawCursorItems(g);
}

void CGameContainer::DrawAchievements(QVCommon::Graphics *g)
{
    if (!m_achievements)
        return;
    QVCommon::Stage *stage = GetStage();
    // With no Game actor on the stage the achievements are stepped from here, by a fixed 20 per
    // draw whatever time has passed.
    if (stage && !stage->HasActor(L"Game"))
        m_achievements->Update(20);
    m_achievements->Draw(g);
}

} // namespace QVGame
