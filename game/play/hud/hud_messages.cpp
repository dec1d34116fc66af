// What scripts, the tutorial and the goal list tell the HUD (the game
// container's message target 2), and the HUD's part of the save.
#include "engine/core/log.h"
#include "framework/common/util/text_forms.h"
#include "framework/common/xml/CDataContainer.h"
#include "game/play/hud/GoalsAnimation.h"
#include "game/play/hud/Hud.h"
#include "game/play/hud/HudGoals.h"

#include <vector>

namespace Game {

namespace {

using QVCommon::UIButton;

const wchar_t *const kHudNode = L"Hud";
constexpr int kLockValue = 0;
constexpr int kUnlockValue = 1;

// One goal a line: "State,Main,Sub".
std::wstring GoalListText(const std::vector<sGoal> &goals)
{
    std::wstring text;
    for (const sGoal &goal : goals) {
        if (!text.empty())
            text += L"\n";
        // An empty sub goal still leaves its comma, so each line has at least two: "1,Main,".
        text += std::to_wstring(goal.State) + L"," + goal.Main + L"," + goal.Sub;
    }
    return text;
}

} // namespace

void Hud::SendMessage(int, int, int subtype, int value, const std::wstring *text, QVCommon::ISendMessageResult *reply)
{
    switch (subtype) {
    case kMessageMapLock:
        // Every value other than kLockValue unlocks the map, whereas the panel lock below ignores
        // values it doesn't know.
        SetMapLocked(value == kLockValue ? kMapLocked : kMapUnlocked);
        break;
    case kMessagePin:
        if (value == 1) {
            ShowPanelFor(0);
            SetPinned(true);
        } else {
            SetPinned(false);
        }
        break;
    case kMessagePanelLock:
        if (value == kLockValue)
            LockPanel(text);
        else if (value == kUnlockValue)
            UnlockPanel();
        break;
    case kMessageGoalAdded:
    case kMessageGoalCompleted:
        HandleGoalMessage(subtype, text);
        break;
    case kMessageGoalList:
        if (reply) {
            // Both strings live only until this case ends, so a receiver that needs the list later
            // has to copy it.
            const std::wstring none;
            const std::wstring list = GoalListText(goals->goals);
            reply->OnMessageResult(2, kMessageGoalList, 0, &none, &list);
        }
        break;
    case kMessageAnnounce:
        StartGoalsAnnouncement(text ? *text : std::wstring());
        break;
    default:
        break;
    }
}

void Hud::SetMapLocked(int lock)
{
    UIButton *map = Button(kMap);
    // Without a map button the lock isn't remembered either, and Save goes on writing the earlier
    // value.
    if (!map)
        return;
    mapLock = lock;
    map->SetState(lock == kMapLocked ? UIButton::kDisabled : lock == kMapUnlocked ? UIButton::kNormal
                                                                                  : UIButton::kHidden);
}

void Hud::LockPanel(const std::wstring *text)
{
    // The pin is taken off but remembered, so that UnlockPanel can put it back. A second lock
    // finds the panel unpinned and leaves the memory as it is, so the pin still returns at the
    // unlock.
    if (pinned) {
        SetPinned(false);
        panelWasPinned = true;
    } else {
        HidePanel(true);
    }
    panelTime = 0;
    panelLocked = true;
    // No text gives an empty rectangle, which IsPointOnButtons takes as no area at all; moving it
    // up by the margin leaves it empty.
    panelRect = text ? QVCommon::StringToRect(*text) : QVCommon::Rect();
    panelRect.y -= bottomMargin;
}

void Hud::UnlockPanel()
{
    panelRect = QVCommon::Rect();
    panelLocked = false;
    if (panelWasPinned) {
        // The memory is used up here; otherwise a later lock and unlock of an unpinned panel would
        // pin it.
        panelWasPinned = false;
        SetPinned(true);
        ShowPanelFor(0);
    } else {
        HidePanel(true);
    }
}

void Hud::HandleGoalMessage(int subtype, const std::wstring *text)
{
    const std::vector<std::wstring> parts = QVCommon::StringToList(text ? *text : std::wstring());
    // One part names a main goal, two a main goal and its sub goal. Anything else is dropped
    // without a message.
    if (parts.empty() || parts.size() > 2)
        return;
    const std::wstring sub = parts.size() == 2 ? parts[1] : std::wstring();
    if (subtype == kMessageGoalAdded)
        goals->AddGoal(parts[0], sub);
    else
        goals->CompleteGoal(parts[0], sub);
}

void Hud::StartGoalsAnnouncement(const std::wstring &text)
{
    // The text and flags are set before Advance so that the rising phase already finds them.
    goalsAnimation->fullText = text;
    // The panel counts as out as soon as it is anywhere but in its hidden place, even while still
    // sliding.
    goalsAnimation->panelOut = panelPos != panelHidden;
    goalsAnimation->started = true;
    goalsAnimation->Advance(cGoalsAnimation::kRising);
    if (UIButton *button = Button(kGoals))
        button->SetState(UIButton::kHidden);
}

void Hud::Save(QVCommon::CDataContainer *node)
{
    CHudBase::Save(node);
    QVCommon::CDataContainer *hud = node ? node->GetContainer(kHudNode) : nullptr;
    if (!hud)
        return;
    hud->SetInt(L"MapLocked", mapLock);
    hud->SetInt(L"Pinned", pinned ? 1 : 0);
    hud->SetInt(L"BallExist", ballExists ? 1 : 0);
    hud->SetInt(L"PanelLocked", panelLocked ? 1 : 0);
    // This key holds panelWasPinned despite its wording, and Load reads it back the same way, so
    // the two must be changed together.
    hud->SetInt(L"PanelWasLocked", panelWasPinned ? 1 : 0);
    goals->Save(hud);
}

void Hud::Load(QVCommon::CDataContainer *node)
{
    CHudBase::Load(node);
    QVCommon::CDataContainer *hud = node ? node->GetContainer(kHudNode) : nullptr;
    if (!hud)
        return;
    // Starts from the hidden, never-set state, so a saved value that is out of range or never set
    // leaves the button hidden and no earlier lock behind.
    SetMapLocked(kMapNeverSet);
    int lock = hud->GetInt(L"MapLocked");
    if (lock < kMapNeverSet || lock > kMapLocked) {
        logMessage("[Hud] MapLocked %d is no map state; the map button stays hidden", lock);
        lock = kMapNeverSet;
    }
    if (lock > kMapNeverSet)
        SetMapLocked(lock);
    // A save without this key loads as pinned, because the default is 1.
    if (hud->GetInt(L"Pinned", 1) == 1) {
        ShowPanelFor(kPadlockShowMs);
        SetPinned(true);
    } else {
        SetPinned(false);
    }
    // Comes after the pin is restored, since the choice between the open and closed padlock
    // depends on it.
    ShowPadlocks();
    ballExists = hud->GetInt(L"BallExist") != 0;
    // The flags are set directly and not through LockPanel, which would take the pin off and
    // change panelWasPinned.
    panelLocked = hud->GetInt(L"PanelLocked") != 0;
    panelWasPinned = hud->GetInt(L"PanelWasLocked") != 0;
    goals->Load(hud);
}

} // namespace Game
