#pragma once
// The platform-services container: one adapter per platform and the answers
// the adapters give later. Calls addressed to the first mobile system are
// repeated to the second with its own method numbers. The application base
// makes one at start-up and deletes it at shut-down; the controller fills it.
#include "framework/game/flow/CThirdPartySdkBase.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace QVGame {

class CThirdPartySdkManager {
public:
    CThirdPartySdkManager() = default;
    virtual ~CThirdPartySdkManager() = default;
    CThirdPartySdkManager(const CThirdPartySdkManager &) = delete;
    CThirdPartySdkManager &operator=(const CThirdPartySdkManager &) = delete;

    // Clear, then one adapter of each platform 1, 2, 3.
    void Initialize();
    // The adapter of that platform, made when missing; null for ids other than 1..3.
    CThirdPartySdkBase *GetOrCreateSdk(int platformId);
    void Clear();

    void CallMethod(int platformId, int methodId, int first, int second, const std::wstring &text, int third,
                    int fourth);
    void NotifyMenuButton(bool shown);
    void OnRateRequest();
    void ReportAchievement(int first, int second, int third);
    // A game event of the achievement manager; the adapters take numbers
    // only, so the text stays here.
    void ReportAchievement(int code, int value, const std::wstring &text);

    // An adapter's answer, handed back at the next ProcessDeferredMethodResponses.
    void PostMethodResponse(int platformId, int methodId, int value, int result, const std::wstring &text);
    // Hands every waiting answer, oldest first, to its adapter. The
    // application base calls it at the end of its start-up, also when it has
    // no container (then it logs that and returns).
    static void ProcessDeferredMethodResponses(CThirdPartySdkManager *manager);

    // A method number of the first mobile system in the second's numbering;
    // 0 when the second has no such method.
    static int TranslateMethodId(int methodId);

protected:
    virtual std::unique_ptr<CThirdPartySdkBase> CreateSdk(int platformId);

private:
    struct Response {
        int platformId, methodId, value, result;
        std::wstring text;
    };

    CThirdPartySdkBase *FindSdk(int platformId) const;
    // A method without arguments that neither system translates.
    void CallBothMobiles(int methodId);

    std::vector<std::unique_ptr<CThirdPartySdkBase>> m_sdks;
    std::deque<Response> m_responses;
};

} // namespace QVGame
