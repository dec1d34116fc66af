// The game container's input routing. Every mouse event passes the gate
// first (nothing while a scene transition runs; with the cursor modifiers on
// and the game busy, only the HUD's primary button), then goes to the first
// taker: the in-scene dialog, the map, the book, the HUD with its panel (by
// HUD mode and hit code), the live minigame, the topmost scene. Keys go to a
// live minigame alone, or to the in-scene dialog and the topmost scene.
//
// The screen zoom and two-finger gestures exist on touch platforms only; on
// the desktop points reach the scenes unchanged and no gesture ever runs.
#include "framework/common/ui/Stage.h"
#include "framework/game/dialogs/MapDialogBase.h"
#include "framework/game/dialogs/BookDialogBase.h"
#include "framework/game/dialogs/CGameDialogBase.h"
#include "framework/game/dialogs/CInSceneDialogBase.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/inventory/CInventory.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/play/CAchievementManagerBase.h"
#include "framework/game/scene/CScene.h"

namespace QVGame {

namespace {

constexpr int kHitNothing = CHudBase::kHitNothing;
constexpr int kHitStrip = CHudBase::kHitStrip;

// These are the modes UpdateHudMode picks when no task is active; in them the inventory owns the
// strip.
bool IsInventoryMode(int mode)
{
    return mode == 0 || mode == 1;
}

void ShowPointer()
{
    if (CursorImplBase *cursor = GetGameCursor())
        cursor->SetCursorKind(CursorImplBase::kPointer);
}

} // namespace

// Lets everything through when the modifiers are off, there is no cursor, or another stage than
// the game is on top. The busy bit comes from UpdateInputBlock. The transition test is left to the
// callers.
bool CGameContainer::PassesInputGate(int x, int y) const
{
    if (!m_cursorModifiers)
        return true;
    QVCommon::Stage *stage = GetStage();
    const CursorImplBase *cursor = GetGameCursor();
    if (!cursor || (stage && stage->GetTopName() != L"Game") || !(cursor->GetModifiers() & CursorImplBase::kBusy))
        return true;
    return m_hud->HitTestPrimaryButton(x, y) == 1;
}

// Serves both moves and drags; true means the point is taken and must not reach the minigame or
// the scene. A hidden HUD receives nothing itself, but a hit code other than kHitNothing still
// claims the point.
bool CGameContainer::RouteMoveToHud(int x, int y, bool drag)
{
    int code = m_hud->IsPointOnButtons(x, y);
    if (m_hud->IsShown()) {
        if (!drag)
            m_hud->MouseMove(x, y);
        if (IsInventoryMode(m_hud->mode)) {
            // The inventory hears of the move even when the point is off its strip. On the strip
            // the method returns before ShowPointer, which leaves the cursor's look to the
            // inventory.
            drag ? m_inventory->MouseDrag(x, y) : m_inventory->MouseMove(x, y);
            if (code == kHitStrip)
                return true;
        } else if (m_hud->mode == 2) {
            // The passive list does not take the mouse: the scene below gets it.
            if (code == kHitStrip)
                code = kHitNothing;
        } else if (m_hud->mode == 3) {
            if (CTaskBase *task = GetActiveTask())
                drag ? task->MouseDrag(x, y) : task->MouseMove(x, y);
            if (code == kHitStrip)
                return true;
        }
    }
    if (code == kHitNothing)
        return false;
    ShowPointer();
    return true;
}

// True means the press is taken. With the HUD hidden, a hit is still claimed but forwarded to
// nobody, so it cannot fall through to the scene.
bool CGameContainer::RouteDownToHud(int x, int y, int button, int clicks)
{
    const int code = m_hud->IsPointOnButtons(x, y);
    if (!m_hud->IsShown())
        return code != kHitNothing;
    m_hud->MouseDown(x, y, button, clicks);
    if (IsInventoryMode(m_hud->mode)) {
        m_inventory->MouseDown(x, y, button, clicks);
    } else if (m_hud->mode == 3) {
        if (CTaskBase *task = GetActiveTask())
            task->MouseDown(x, y, button, clicks);
    } else if (m_hud->mode == 2 && code == kHitStrip) {
        // The passive list lets the press through to whatever lies below, as it does for moves.
        return false;
    }
    // Restarts the clock that MouseUp compares with kPanelReleaseGuardMs. Update advances it.
    if (code == kHitStrip && m_hud->mode != 2)
        m_sincePanelPress = 0;
    return code != kHitNothing;
}

// Returns nothing because MouseUp works out for itself, from the hit code, whether the release
// also goes further down.
void CGameContainer::RouteUpToHud(int x, int y, int button, int clicks)
{
    if (!m_hud->IsShown())
        return;
    m_hud->MouseUp(x, y, button, clicks);
    if (IsInventoryMode(m_hud->mode)) {
        // The inventory gets releases of button 0 alone, while a task in mode 3 gets those of each
        // button. Button 1 is dealt with at the end of MouseUp, where it clears the cursor.
        if (button == 0)
            m_inventory->MouseUp(x, y, button, clicks);
    } else if (m_hud->mode == 3) {
        if (CTaskBase *task = GetActiveTask())
            task->MouseUp(x, y, button, clicks);
    }
}

// Also called by RefreshMouse with an unchanged position, so handlers see moves without any
// motion.
void CGameContainer::MouseMove(int x, int y)
{
    if (m_transitionActive || !PassesInputGate(x, y))
        return;
    if (m_inSceneDialog) {
        m_inSceneDialog->MouseMove(x, y);
        return;
    }
    if (m_map && m_map->IsActive()) {
        m_map->MouseMove(x, y);
        return;
    }
    // An open book swallows the move; the test comes first, so the HUD below it does not react
    // either.
    if (m_book->IsActive() || RouteMoveToHud(x, y, false))
        return;
    if (m_minigames->ActiveCapturesMouse(x, y)) {
        m_minigames->MouseMove(x, y);
        return;
    }
    if (CScene *top = GetTopScene())
        top->MouseMove(x, y);
}

void CGameContainer::MouseDown(int x, int y, int button, int clicks)
{
    if (m_transitionActive || !PassesInputGate(x, y))
        return;
    // Noted before any handler runs, because the press itself may pick up or put down an item.
    m_heldAtPress = !IsCursorEmpty();
    if (m_inSceneDialog) {
        m_inSceneDialog->MouseDown(x, y, button, clicks);
        return;
    }
    if (m_map && m_map->IsActive()) {
        m_map->MouseDown(x, y, button, clicks);
        return;
    }
    if (m_book->IsActive() || RouteDownToHud(x, y, button, clicks))
        return;
    if (m_minigames->ActiveCapturesMouse(x, y)) {
        m_minigames->MouseDown(x, y, button, clicks);
        return;
    }
    if (CScene *top = GetTopScene())
        top->MouseDown(x, y, button, clicks);
}

void CGameContainer::MouseUp(int x, int y, int button, int clicks)
{
    if (m_transitionActive || !PassesInputGate(x, y))
        return;
    // Both press flags are cleared ahead of the guard below, so a release it drops still ends the
    // drag.
    m_dragging = false;
    m_heldAtPress = false;
    // A release soon after a press on the item strip belongs to that press.
    if (m_sincePanelPress < kPanelReleaseGuardMs)
        return;
    if (m_inSceneDialog) {
        m_inSceneDialog->MouseUp(x, y, button, clicks);
        return;
    }
    // A popup that closes uses up the release, so the same click does not also act on the map, the
    // HUD or the scene.
    if (m_achievements && m_achievements->ClosePopups(x, y, button, clicks))
        return;
    if (m_map && m_map->IsActive()) {
        m_map->MouseUp(x, y, button, clicks);
        return;
    }
    if (m_book->IsActive())
        return;
    // The hit code is taken before the HUD handles the release, since that may change what lies
    // under the point.
    int code = m_hud->IsPointOnButtons(x, y);
    if (m_hud->IsShown() && m_hud->mode == 2 && code == kHitStrip)
        code = kHitNothing;
    RouteUpToHud(x, y, button, clicks);
    // The release goes to one taker: the minigame if it captures the point, else the top scene if
    // the point lies inside it. A release outside the scene means going back, provided
    // CanLeaveScene agrees. The caption is skipped in each of these cases.
    if (code == kHitNothing) {
        CScene *top = GetTopScene();
        if (m_minigames->ActiveCapturesMouse(x, y))
            m_minigames->MouseUp(x, y, button, clicks);
        else if (top && top->ContainsPoint(x, y))
            top->MouseUp(x, y, button, clicks);
        else if (CanLeaveScene())
            ReturnToPreviousScene();
        m_messageBar->SkipCaption();
    }
    // Comes after the routing, so the handlers above still see the item in hand when the button
    // goes up.
    if (button == 1)
        ClearCursor(true);
}

void CGameContainer::MouseDrag(int x, int y)
{
    if (m_transitionActive || !PassesInputGate(x, y))
        return;
    m_dragging = true;
    if (m_inSceneDialog) {
        m_inSceneDialog->MouseDrag(x, y);
        return;
    }
    // The drag flag sends the point to the inventory or the task as a drag and spares the HUD its
    // plain move.
    if (RouteMoveToHud(x, y, true))
        return;
    if (m_minigames->ActiveCapturesMouse(x, y)) {
        m_minigames->MouseDrag(x, y);
        return;
    }
    if (CScene *top = GetTopScene())
        top->MouseDrag(x, y);
}

// Keys are held back by a transition but do not pass PassesInputGate, so they arrive while the
// game is busy too.
void CGameContainer::KeyDown(int key)
{
    if (m_transitionActive)
        return;
    if (m_minigames->HasActiveMinigame()) {
        m_minigames->KeyDown(key);
        return;
    }
    if (m_inSceneDialog)
        m_inSceneDialog->KeyDown(key);
    // The top scene is looked up after the dialog has handled the key, so a scene change made
    // there is respected.
    if (CScene *top = GetTopScene())
        top->KeyDown(key);
}

// Typed characters follow the same route as KeyDown and must stay in step with it.
void CGameContainer::KeyChar(wchar_t character)
{
    if (m_transitionActive)
        return;
    if (m_minigames->HasActiveMinigame()) {
        m_minigames->KeyChar(character);
        return;
    }
    if (m_inSceneDialog)
        m_inSceneDialog->KeyChar(character);
    if (CScene *top = GetTopScene())
        top->KeyChar(character);
}

} // namespace QVGame
