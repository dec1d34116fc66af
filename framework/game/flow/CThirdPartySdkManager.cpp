/*
 * Passes calls and achievement reports to per-platform adapters and hands queued replies back to
 * them. Initialize fills the list with platforms 1 to 3; while the list is empty, calls are
 * dropped without a message. Calls meant for the first mobile system are mirrored to the second
 * under shifted method numbers where a counterpart exists. Replies wait in a queue from
 * PostMethodResponse until ProcessDeferredMethodResponses is run.
 */
#include "framework/game/flow/CThirdPartySdkManager.h"

#include "engine/core/log.h"

namespace QVGame {

namespace {

constexpr int kFirstMobile = CThirdPartySdkZulIosHbn::kPlatformId;
constexpr int kSecondMobile = CThirdPartySdkZulAndroidHbn::kPlatformId;

// The second mobile system numbers the same methods this much higher.
constexpr int kSecondMobileOffset = 999;
// Numbers of the first mobile system; the second gets 2011, 2016 and 2017 for these three.
constexpr int kMethodRateRequest = 1012;
constexpr int kMethodMenuButtonHidden = 1017;
constexpr int kMethodMenuButtonShown = 1018;

} // namespace

void CThirdPartySdkManager::Initialize()
{
    Clear();
    for (int platformId = 1; platformId <= 3; ++platformId)
        GetOrCreateSdk(platformId);
}

// The list owns the adapter, and the pointer stays valid until Clear. An id outside 1 to 3 gives
// null and adds nothing.
CThirdPartySdkBase *CThirdPartySdkManager::GetOrCreateSdk(int platformId)
{
    if (CThirdPartySdkBase *sdk = FindSdk(platformId))
        return sdk;
    std::unique_ptr<CThirdPartySdkBase> sdk = CreateSdk(platformId);
    if (!sdk)
        return nullptr;
    m_sdks.push_back(std::move(sdk));
    return m_sdks.back().get();
}

std::unique_ptr<CThirdPartySdkBase> CThirdPartySdkManager::CreateSdk(int platformId)
{
    switch (platformId) {
    case CThirdPartySdkZulWinVrl::kPlatformId:
        return std::make_unique<CThirdPartySdkZulWinVrl>();
    case CThirdPartySdkZulIosHbn::kPlatformId:
        return std::make_unique<CThirdPartySdkZulIosHbn>();
    case CThirdPartySdkZulAndroidHbn::kPlatformId:
        return std::make_unique<CThirdPartySdkZulAndroidHbn>();
    default:
        return nullptr;
    }
}

// Drops the adapters only; responses still in the queue stay there.
void CThirdPartySdkManager::Clear()
{
    m_sdks.clear();
}

CThirdPartySdkBase *CThirdPartySdkManager::FindSdk(int platformId) const
{
    for (const auto &sdk : m_sdks)
        if (sdk->platformId == platformId)
            return sdk.get();
    return nullptr;
}

// Zero means no counterpart and cannot be confused with a result, as the lowest is 1002 + 999 =
// 2001. For example 1010 gives 2009, while 1011 and 1012 give 0.
int CThirdPartySdkManager::TranslateMethodId(int methodId)
{
    if ((methodId >= 1002 && methodId <= 1010) || (methodId >= 1014 && methodId <= 1016) || methodId == 1019)
        return methodId + kSecondMobileOffset;
    return 0;
}

void CThirdPartySdkManager::CallMethod(int platformId, int methodId, int first, int second, const std::wstring &text,
                                       int third, int fourth)
{
    if (CThirdPartySdkBase *sdk = FindSdk(platformId))
        sdk->CallMethod(methodId, first, second, text, third, fourth);
    if (platformId != kFirstMobile)
        return;
    if (const int translated = TranslateMethodId(methodId))
        if (CThirdPartySdkBase *sdk = FindSdk(kSecondMobile))
            sdk->CallMethod(translated, first, second, text, third, fourth);
}

// 1012, 1017 and 1018 have no translation, so CallMethod does not mirror them and the second
// system is called directly. A number that TranslateMethodId accepts would reach the second system
// twice from here.
void CThirdPartySdkManager::CallBothMobiles(int methodId)
{
    CallMethod(kFirstMobile, methodId, 0, 0, std::wstring(), 0, 0);
    CallMethod(kSecondMobile, methodId + kSecondMobileOffset, 0, 0, std::wstring(), 0, 0);
}

void CThirdPartySdkManager::NotifyMenuButton(bool shown)
{
    CallBothMobiles(shown ? kMethodMenuButtonShown : kMethodMenuButtonHidden);
}

void CThirdPartySdkManager::OnRateRequest()
{
    CallBothMobiles(kMethodRateRequest);
}

void CThirdPartySdkManager::ReportAchievement(int first, int second, int third)
{
    for (int platformId : {kFirstMobile, kSecondMobile})
        if (CThirdPartySdkBase *sdk = FindSdk(platformId))
            sdk->ReportAchievement(first, second, third);
}

// Drops the text and fills the third value with 0.
void CThirdPartySdkManager::ReportAchievement(int code, int value, const std::wstring &)
{
    ReportAchievement(code, value, 0);
}

void CThirdPartySdkManager::PostMethodResponse(int platformId, int methodId, int value, int result,
                                               const std::wstring &text)
{
    m_responses.push_back({platformId, methodId, value, result, text});
}

void CThirdPartySdkManager::ProcessDeferredMethodResponses(CThirdPartySdkManager *manager)
{
    if (!manager) {
        logMessage("Trying to call CThirdPartySdkManager::ProcessDeferredMethodResponses for uninitialized instance");
        return;
    }
    while (!manager->m_responses.empty()) {
        // Taken out of the queue before the adapter is called, so a response posted during the
        // call joins the end and is handled by this same loop.
        const Response response = std::move(manager->m_responses.front());
        manager->m_responses.pop_front();
        logMessage("CThirdPartySdkManager::ProcessDeferredMethodResponses methodId = %d, result = %d",
                   response.methodId, response.result);
        if (CThirdPartySdkBase *sdk = manager->FindSdk(response.platformId))
            sdk->OnMethodResponse(response.methodId, response.value, response.result, response.text);
    }
}

} // namespace QVGame
