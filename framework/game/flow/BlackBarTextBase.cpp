#include "framework/game/flow/BlackBarTextBase.h"

#include "framework/game/flow/ServiceTrace.h"

namespace QVGame {

void BlackBarTextBase::ShowMessage(const std::wstring &key, const std::wstring &second, int number)
{
    GetServiceTrace().Record(L"BlackBar", L"ShowMessage", {key, second, TraceArg(number)});
    ShowText(key, second);
}

void BlackBarTextBase::ShowText(const std::wstring &key, const std::wstring &second)
{
    m_queue.push_back({key, second});
}

} // namespace QVGame
