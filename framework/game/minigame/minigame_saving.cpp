// The minigame's node of the "Minigames" save node. Values that would leave
// the minigame stuck or divide by nothing are mended on loading: an open
// state outside 0 to 3 loads as closed, negative times as 0, and a timer's
// full length as at least the time left.
#include "engine/core/log.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/minigame/MinigameBase.h"

#include <algorithm>

namespace QVGame {

namespace {

void SetOrRemove(QVCommon::CDataContainer &node, const wchar_t *key, int value)
{
    if (value != 0)
        node.SetInt(key, value);
    else
        node.RemoveInt(key);
}

void SetOrRemove(QVCommon::CDataContainer &node, const wchar_t *key, const std::wstring &value)
{
    if (!value.empty())
        node.SetString(key, value);
    else
        node.RemoveString(key);
}

// A timer and its full length as a minigame can run them.
void ReadTimer(const QVCommon::CDataContainer &node, const wchar_t *key, const wchar_t *fullKey, int &time,
               int &full)
{
    time = std::max(0, node.GetInt(key, 0));
    full = std::max(time, node.GetInt(fullKey, 0));
}

} // namespace

void MinigameBase::Load(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    EnsureCreated();
    State = node->GetInt(L"State", 0);
    if (State < kClosed || State > kClosing) {
        logMessage("[MinigameBase::Load] %ls: the saved state %d is no open state; the minigame loads closed.",
                   Id.c_str(), State);
        State = kClosed;
    }
    ReadTimer(*node, L"Time", L"TimeFull", Time, TimeFull);
    ReadTimer(*node, L"SkipTimer", L"SkipTimerFull", SkipTimer, SkipTimerFull);
    Data = node->GetString(L"Data");
    Scene = node->GetString(L"Scene");
    Disposed = node->GetInt(L"Disposed", 0) == 1;
    Skipped = node->GetInt(L"Skipped", 0) == 1;
    CompletedPosted = node->GetInt(L"CompletedPosted", 0) == 1;
    SetLoaded(true);
}

void MinigameBase::Save(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    SetOrRemove(*node, L"State", State);
    SetOrRemove(*node, L"Time", Time);
    SetOrRemove(*node, L"TimeFull", TimeFull);
    SetOrRemove(*node, L"SkipTimer", SkipTimer);
    SetOrRemove(*node, L"SkipTimerFull", SkipTimerFull);
    SetOrRemove(*node, L"Data", Data);
    SetOrRemove(*node, L"Scene", Scene);
    SetOrRemove(*node, L"Disposed", Disposed ? 1 : 0);
    SetOrRemove(*node, L"Skipped", Skipped ? 1 : 0);
    SetOrRemove(*node, L"CompletedPosted", CompletedPosted ? 1 : 0);
}

} // namespace QVGame
