/*
 * Runs the state machine under a puzzle: SetState moves along the listed pairs and calls the
 * game's entry hook, and UpdateGame turns elapsed time into expiry, checks and the final close.
 * Clicks, hints, the reset button and the panel lock look at GameState to decide whether they act.
 * Load goes through the same SetState, so the entry hooks have to work during a load as well as in
 * play.
 */
#include "game/minigames/common/MinigameWithStates.h"

#include "engine/core/log.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/inventory/CInventoryBase.h"

#include <algorithm>

namespace Game {

namespace {

const wchar_t *const kWrongItemText = L"BBT_CLICK_WRONG";

// A zero removes the key, so a value left in the node by an earlier save cannot come back; Load
// reads a missing key as 0.
void WriteStateKey(QVCommon::CDataContainer &node, const wchar_t *key, int value)
{
    if (value != 0)
        node.SetInt(key, value);
    else
        node.RemoveInt(key);
}

} // namespace

MinigameWithStates::MinigameWithStates(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                       const std::wstring &id, Rules rules)
    : MinigameBaseEwk3(manager, dataFile, id), m_rules(std::move(rules))
{
}

bool MinigameWithStates::SetState(int next, int time)
{
    // The pair keeps the old state, which EnterState still needs after GameState has been
    // overwritten.
    const Transition pair(GameState, next);
    if (std::find(m_rules.transitions.begin(), m_rules.transitions.end(), pair) == m_rules.transitions.end())
        return false;
    GameState = next;
    // Both times are set before the entry hook runs, so a hook that changes them or calls SetState
    // itself has the last word.
    GameTime = GameTimeFull = time;
    EnterState(pair.first, next);
    return true;
}

void MinigameWithStates::UpdateGame(int ms)
{
    if (GameTime > 0)
        GameTime = std::max(0, GameTime - ms);
    // Expiry comes in the same update that uses up the time: with 30 ms left and a 50 ms step the
    // clock stops at 0 and the hook runs now. It runs again on each update until a hook changes
    // the state or its time.
    if (GameTime == 0)
        OnStateExpired();
    UpdateSprites(ms);
    UpdatePieces(ms);
    CheckGame();
    // State and time are read afresh here, so a final state entered above with time 0 closes in
    // this update, while one entered with 500 stays open until its clock runs out.
    if (GameState == m_rules.finalState && GameTime == 0)
        Close();
}

void MinigameWithStates::Skip()
{
    if (GameState != m_rules.playState)
        return;
    MinigameBaseEwk3::Skip();
    SolveAtOnce();
}

QVGame::HintTargetRect MinigameWithStates::StartItemHint(const std::wstring &item) const
{
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    return {0, 0, screen.width, screen.height, item};
}

void MinigameWithStates::OpenWindowOverBack(QVCommon::CFxSprite *back, int top)
{
    OpenCentredWindow(back->GetWidth(), back->GetHeight(), top);
}

void MinigameWithStates::OpenCentredWindow(int width, int height, int top)
{
    Windowed = true;
    LocalCoordinates = true;
    WindowWidth = width;
    WindowHeight = height;
    // Width must be set first. A 1000 wide window on a 1366 wide screen starts at x = 183.
    WindowX = (QVGame::CurrentMinigameScreen().width - WindowWidth) / 2;
    WindowY = top;
}

QVGame::HintTargetRect MinigameWithStates::SpriteRect(QVCommon::CFxSprite *sprite) const
{
    float x = 0.0f, y = 0.0f;
    sprite->GetPosition(&x, &y);
    // Sprite positions are relative to the window only when both flags are set; otherwise they
    // already are screen coordinates and adding the window's corner would shift the hint.
    const bool shifted = Windowed && LocalCoordinates;
    return {QVCommon::TruncateToInt(x) + (shifted ? WindowX : 0), QVCommon::TruncateToInt(y) + (shifted ? WindowY : 0),
            sprite->GetWidth(), sprite->GetHeight(), std::wstring()};
}

bool MinigameWithStates::GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName)
{
    if (!x || !y || !width || !height || !itemName)
        return false;
    QVGame::HintTargetRect target;
    bool found = false;
    if (GameState == 0) {
        for (const std::wstring &item : m_rules.startItems) {
            if (HasPanelItem(item) == 1) {
                target = StartItemHint(item);
                found = true;
                break;
            }
        }
    } else if (GameState == m_rules.rewardState) {
        if (QVCommon::CFxSprite *reward = RewardSprite()) {
            target = SpriteRect(reward);
            found = true;
        }
    }
    // The outputs are written only on success, so a caller's values stay untouched when there is
    // no hint.
    if (!found)
        return false;
    *x = target.x;
    *y = target.y;
    *width = target.width;
    *height = target.height;
    *itemName = target.itemName;
    return true;
}

void MinigameWithStates::OnButtonPressed(int id)
{
    MinigameBaseEwk3::OnButtonPressed(id);
    if (id == kResetButton && GameState == m_rules.playState && !PiecesMoving())
        RestartPuzzle();
}

void MinigameWithStates::SendPanelLock(int value)
{
    if (m_rules.locksPanelInPlay && GameState == m_rules.playState)
        SendMessage(kPanelLockSender, kPanelLockTarget, kPanelLockMessage, value, nullptr, nullptr);
}

void MinigameWithStates::OnShow()
{
    MinigameBaseEwk3::OnShow();
    SendPanelLock(kPanelLock);
}

void MinigameWithStates::OnHide()
{
    MinigameBaseEwk3::OnHide();
    SendPanelLock(kPanelUnlock);
}

void MinigameWithStates::TakeStartItem(int x)
{
    QVGame::CGameContainer *container = GetContainer();
    if (!container)
        return;
    const std::wstring held = container->GetCursorItemName();
    const auto &items = m_rules.startItems;
    // Any listed item is accepted, whatever its place in the list; the order matters only to the
    // hint.
    if (std::find(items.begin(), items.end(), held) != items.end()) {
        if (QVGame::CInventoryBase *inventory = container->GetInventory())
            inventory->RemoveItem(held, std::wstring());
        PlaceStartItem(held);
        return;
    }
    QVGame::BlackBarTextBase *bar = container->GetMessageBar();
    if (held == QVGame::kNothingHeld) {
        if (bar)
            bar->ShowTextWithImage(AboutText(), std::wstring(), -1);
        PlaySoundAt(m_rules.trySound, x);
        return;
    }
    if (bar)
        bar->ShowTextWithImage(kWrongItemText, std::wstring(), -1);
    container->ClearCursor(true);
}

void MinigameWithStates::CheckLoadedState(int &state, int &time, int &timeFull) const
{
    if (state < 0 || state >= m_rules.stateCount) {
        // Logged before the reset below, so the message shows the number that was read.
        logMessage("[Minigames] %ls: the saved game state %d is none of the game's; it loads waiting for its items.",
                   Id.c_str(), state);
        state = time = timeFull = 0;
    }
}

void MinigameWithStates::Load(QVCommon::CDataContainer *node)
{
    MinigameBaseEwk3::Load(node);
    if (!node)
        return;
    Reset();
    int state = node->GetInt(L"GameState", 0);
    int time = std::max(0, node->GetInt(L"GameTime", 0));
    int timeFull = std::max(0, node->GetInt(L"GameTimeFull", 0));
    // The game's own keys are read before SetState, so the entry hook can already build from them.
    ReadOwnKeys(*node);
    CheckLoadedState(state, time, timeFull);
    MendLoadedState(state, time, timeFull);
    // By default a saved state 3 starts from 2, and SetState runs EnterState(2, 3). If that pair
    // is not listed, no entry runs and only the fields below are restored.
    GameState = StateBeforeLoaded(state);
    SetState(state, time);
    GameState = state;
    // SetState gave both times the same value; a state saved with 400 of 1000 ms left needs its
    // full time back separately.
    GameTime = time;
    GameTimeFull = timeFull;
    AfterLoad(state);
}

void MinigameWithStates::Save(QVCommon::CDataContainer *node)
{
    MinigameBaseEwk3::Save(node);
    if (!node)
        return;
    WriteStateKey(*node, L"GameState", GameState);
    WriteStateKey(*node, L"GameTime", GameTime);
    WriteStateKey(*node, L"GameTimeFull", GameTimeFull);
    WriteOwnKeys(*node);
}

int MinigameWithStates::ScreenCentreX()
{
    return QVGame::CurrentMinigameScreen().width / 2;
}

void MinigameWithStates::WriteFlag(QVCommon::CDataContainer &node, const wchar_t *key, bool set)
{
    WriteStateKey(node, key, set ? 1 : 0);
}

bool MinigameWithStates::ReadFlag(QVCommon::CDataContainer &node, const wchar_t *key)
{
    // Only 1 counts as set; a missing key or another number reads as false.
    return node.GetInt(key, 0) == 1;
}

} // namespace Game
