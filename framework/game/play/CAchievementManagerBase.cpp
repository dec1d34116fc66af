/*
 * Passes achievement events and messages on and keeps no progress of its own. An event is first
 * recorded in the service trace and then handed to the platform services when their manager
 * exists, while a message goes to the game container. The remaining hooks do nothing and answer
 * false.
 */
#include "framework/game/play/CAchievementManagerBase.h"

#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CThirdPartySdkManager.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/play/CGameContainer.h"

namespace QVGame {

namespace {

constexpr int kPlayTimeReport = 112;

} // namespace

bool CAchievementManagerBase::ClosePopups(int, int, int, int)
{
    return false;
}

bool CAchievementManagerBase::Reserved(int, int)
{
    return false;
}

void CAchievementManagerBase::HandleEvent(int code, int value, const std::wstring &text)
{
    // Every update posts the play time (112): the trace of the script's
    // service calls would drown in it.
    if (code != kPlayTimeReport)
        GetServiceTrace().Record(L"Achievements", L"HandleEvent", {TraceArg(code), TraceArg(value), text});
    // The play time is still reported here; only the trace leaves it out.
    if (CThirdPartySdkManager *sdk = GetThirdPartySdkManager())
        sdk->ReportAchievement(code, value, text);
}

void CAchievementManagerBase::SendMessage(int sender, int message, int subtype, int value, const std::wstring *text,
                                          QVCommon::ISendMessageResult *reply)
{
    if (m_container)
        m_container->SendMessage(sender, message, subtype, value, text, reply);
}

} // namespace QVGame
