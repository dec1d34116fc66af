#include "framework/game/play/play_dialogs.h"

#include "framework/game/flow/ServiceTrace.h"

namespace QVGame {

void BookDialogBase::OpenRecord(const std::wstring &first, const std::wstring &second)
{
    GetServiceTrace().Record(L"Book", L"OpenRecord", {first, second});
}

void CAchievementManagerBase::HandleEvent(int code, int value, const std::wstring &text)
{
    GetServiceTrace().Record(L"Achievements", L"HandleEvent", {TraceArg(code), TraceArg(value), text});
}

} // namespace QVGame
