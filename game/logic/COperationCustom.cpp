#include "game/logic/COperationCustom.h"

#include "framework/common/util/text_forms.h"
#include "framework/game/play/CGameContainer.h"

namespace Game {

namespace {

constexpr int kSenderScripts = 8;
constexpr int kTargetHud = 2;
constexpr int kTargetMap = 4;
constexpr int kMapButtonLock = 0;
constexpr int kMapLocationLock = 2;
constexpr int kPanelLock = 4;
constexpr int kGoalAdded = 10;
constexpr int kGoalCompleted = 11;

} // namespace

void COperationCustom::ExecuteCustomCode(int, bool, bool finishing)
{
    if (GetArguments().empty() || !finishing)
        return;
    const std::wstring word = GetStringArg(0);
    const size_t count = GetArguments().size();
    if (word == L"ChangeMap" && count >= 2)
        ChangeMap();
    else if (word == L"ChangeHud" && count >= 3)
        ChangeHud();
    else if (word == L"Goal" && count >= 3)
        Goal();
}

void COperationCustom::Send(int target, int subtype, int value, const std::wstring &text)
{
    if (QVGame::CGameContainer *container = Container())
        container->SendMessage(kSenderScripts, target, subtype, value, &text, nullptr);
}

void COperationCustom::ChangeMap()
{
    const std::wstring how = GetStringArg(1);
    if (how == L"lock" || how == L"unlock")
        Send(kTargetHud, kMapButtonLock, how == L"unlock" ? 1 : 0, std::wstring());
    else if (how == L"lock_scene" || how == L"unlock_scene")
        Send(kTargetMap, kMapLocationLock, how == L"unlock_scene" ? 1 : 0, GetStringArg(2));
}

void COperationCustom::ChangeHud()
{
    const std::wstring how = GetStringArg(1);
    if (how == L"panel")
        Send(kTargetHud, kPanelLock, GetIntArg(2), std::wstring());
    else if (how == L"panel_rect")
        Send(kTargetHud, kPanelLock, GetIntArg(2), GetStringArg(3));
}

void COperationCustom::Goal()
{
    const std::wstring how = GetStringArg(1);
    const std::wstring sub = GetArguments().size() >= 4 ? GetStringArg(3) : std::wstring();
    const std::wstring goal = QVCommon::ListToString({GetStringArg(2), sub});
    if (how == L"add")
        Send(kTargetHud, kGoalAdded, 0, goal);
    else if (how == L"complete")
        Send(kTargetHud, kGoalCompleted, 0, goal);
}

} // namespace Game
