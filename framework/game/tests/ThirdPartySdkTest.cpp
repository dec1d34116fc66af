/*
 * Checks how the SDK manager passes calls to its per-platform adapters. The plain manager shows
 * which adapters exist and that calls through it log nothing here. A manager subclass then
 * replaces each adapter with a recording one, and the adapters of one manager write into that
 * manager's list, so a test can compare who was reached and in what order. The last test posts
 * responses first and drains them later through a static call, checking both the adapters reached
 * and the log.
 */
#include "framework/game/flow/CThirdPartySdkManager.h"

#include "engine/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace QVGame;

namespace {

// Adapters of the three platforms that write down every call they get.
class RecordingSdk : public CThirdPartySdkBaseStub {
public:
    // The list belongs to the RecordingManager and is only referenced here. It is destroyed before
    // the manager's base part, so an adapter must note nothing from its destructor.
    RecordingSdk(int platformId, std::vector<std::string> &calls) : CThirdPartySdkBaseStub(platformId), m_calls(calls)
    {
    }
    void ReportAchievement(int a, int b, int c) override
    {
        Note("achievement " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    }
    // Only the method id is written down, so "3: 2004" means platform 3 got method 2004; the other
    // arguments are not checked by these tests.
    void CallMethod(int methodId, int, int, const std::wstring &, int, int) override
    {
        Note(std::to_string(methodId));
    }
    void OnMethodResponse(int methodId, int value, int result, const std::wstring &) override
    {
        Note("response " + std::to_string(methodId) + " " + std::to_string(value) + " " + std::to_string(result));
    }

private:
    void Note(const std::string &what) { m_calls.push_back(std::to_string(platformId) + ": " + what); }
    std::vector<std::string> &m_calls;
};

class RecordingManager : public CThirdPartySdkManager {
public:
    std::vector<std::string> calls;

protected:
    // The base class decides which ids have an adapter; the one it makes is dropped at once and
    // only its being non-null counts. An id such as 7 therefore stays without an adapter here too.
    std::unique_ptr<CThirdPartySdkBase> CreateSdk(int platformId) override
    {
        if (!CThirdPartySdkManager::CreateSdk(platformId))
            return nullptr;
        return std::make_unique<RecordingSdk>(platformId, calls);
    }
};

} // namespace

TEST(ThirdPartySdk, AdaptersByPlatform)
{
    CThirdPartySdkManager manager;
    // The same pointer twice: an adapter is made once and then kept.
    EXPECT_EQ(manager.GetOrCreateSdk(2), manager.GetOrCreateSdk(2));
    // 0 and 4 lie just outside the known ids 1 to 3.
    EXPECT_EQ(manager.GetOrCreateSdk(0), nullptr);
    EXPECT_EQ(manager.GetOrCreateSdk(4), nullptr);
    manager.Initialize();
    for (int platformId = 1; platformId <= 3; ++platformId) {
        CThirdPartySdkBase *sdk = manager.GetOrCreateSdk(platformId);
        ASSERT_NE(sdk, nullptr);
        EXPECT_EQ(sdk->platformId, platformId);
        EXPECT_FALSE(sdk->IsInitialized());
    }
    EXPECT_NE(dynamic_cast<CThirdPartySdkZulWinVrl *>(manager.GetOrCreateSdk(1)), nullptr);
    EXPECT_NE(dynamic_cast<CThirdPartySdkZulIosHbn *>(manager.GetOrCreateSdk(2)), nullptr);
    EXPECT_NE(dynamic_cast<CThirdPartySdkZulAndroidHbn *>(manager.GetOrCreateSdk(3)), nullptr);

    // On this platform nothing a caller does has an effect, and nothing is logged.
    LogCapture log;
    // The capture starts after the adapters were made and initialised, so only the calls below
    // could add lines.
    manager.CallMethod(2, 1005, 1, 2, L"text", 3, 4);
    manager.NotifyMenuButton(true);
    manager.OnRateRequest();
    manager.ReportAchievement(1, 2, 3);
    CThirdPartySdkManager::ProcessDeferredMethodResponses(&manager);
    EXPECT_TRUE(log.lines().empty()) << log.text();
}

TEST(ThirdPartySdk, CallsReachTheirAdapters)
{
    // Methods 1002-1010, 1014-1016 and 1019 called on platform 2 go on to platform 3 as the id
    // plus 999, for example 1005 as 2004; platform 2 comes first. Calls on platforms 1 and 3 are
    // not passed on. The menu and rating calls reach both with 1017, 1018 and 1012, although
    // CallMethod with 1017 or 1012 stays on platform 2.
    struct {
        const char *what;
        std::function<void(CThirdPartySdkManager &)> call;
        std::vector<std::string> reached;
    } const cases[] = {
        {"a method the second mobile system has", [](auto &m) { m.CallMethod(2, 1005, 0, 0, L"", 0, 0); },
         {"2: 1005", "3: 2004"}},
        {"the first of the first range", [](auto &m) { m.CallMethod(2, 1002, 0, 0, L"", 0, 0); },
         {"2: 1002", "3: 2001"}},
        {"the last of the first range", [](auto &m) { m.CallMethod(2, 1010, 0, 0, L"", 0, 0); },
         {"2: 1010", "3: 2009"}},
        {"the second range", [](auto &m) { m.CallMethod(2, 1014, 0, 0, L"", 0, 0); }, {"2: 1014", "3: 2013"}},
        {"the second range's end", [](auto &m) { m.CallMethod(2, 1016, 0, 0, L"", 0, 0); }, {"2: 1016", "3: 2015"}},
        {"the single one", [](auto &m) { m.CallMethod(2, 1019, 0, 0, L"", 0, 0); }, {"2: 1019", "3: 2018"}},
        {"a method it lacks", [](auto &m) { m.CallMethod(2, 1012, 0, 0, L"", 0, 0); }, {"2: 1012"}},
        {"between the ranges", [](auto &m) { m.CallMethod(2, 1011, 0, 0, L"", 0, 0); }, {"2: 1011"}},
        {"beyond the ranges", [](auto &m) { m.CallMethod(2, 1017, 0, 0, L"", 0, 0); }, {"2: 1017"}},
        {"the desktop service alone", [](auto &m) { m.CallMethod(1, 1005, 0, 0, L"", 0, 0); }, {"1: 1005"}},
        {"the second mobile system alone", [](auto &m) { m.CallMethod(3, 1005, 0, 0, L"", 0, 0); }, {"3: 1005"}},
        {"an unknown platform", [](auto &m) { m.CallMethod(7, 1005, 0, 0, L"", 0, 0); }, {}},
        {"menu button shown", [](auto &m) { m.NotifyMenuButton(true); }, {"2: 1018", "3: 2017"}},
        {"menu button hidden", [](auto &m) { m.NotifyMenuButton(false); }, {"2: 1017", "3: 2016"}},
        {"rating", [](auto &m) { m.OnRateRequest(); }, {"2: 1012", "3: 2011"}},
        {"achievement", [](auto &m) { m.ReportAchievement(5, 6, 7); },
         {"2: achievement 5 6 7", "3: achievement 5 6 7"}},
        {"after clearing", [](auto &m) {
             m.Clear();
             // Calling a method does not bring cleared adapters back, so nothing is reached.
             m.CallMethod(2, 1005, 0, 0, L"", 0, 0);
         },
         {}},
    };
    for (const auto &c : cases) {
        // A fresh manager for each row keeps the calls of one row out of the next.
        RecordingManager manager;
        manager.Initialize();
        c.call(manager);
        EXPECT_EQ(manager.calls, c.reached) << c.what;
    }
}

TEST(ThirdPartySdk, DeferredResponsesGoToTheirAdapterInOrder)
{
    {
        // This capture has its own block, so the message for the null manager does not mix with
        // the lines checked below.
        LogCapture log;
        CThirdPartySdkManager::ProcessDeferredMethodResponses(nullptr);
        EXPECT_EQ(log.lines(), std::vector<std::string>{
                                   "Trying to call CThirdPartySdkManager::ProcessDeferredMethodResponses for "
                                   "uninitialized instance"});
    }
    RecordingManager manager;
    manager.Initialize();
    manager.PostMethodResponse(3, 2004, 1, 0, L"a");
    // Platform 9 has no adapter: its response is logged but reaches nobody, and the one queued
    // behind it is still delivered.
    manager.PostMethodResponse(9, 1005, 2, 5, L"b");
    manager.PostMethodResponse(1, 1001, 3, -1, L"c");
    LogCapture log;
    CThirdPartySdkManager::ProcessDeferredMethodResponses(&manager);
    // The second run finds nothing left, so each response is delivered and logged once.
    CThirdPartySdkManager::ProcessDeferredMethodResponses(&manager);
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"3: response 2004 1 0", "1: response 1001 3 -1"}));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "CThirdPartySdkManager::ProcessDeferredMethodResponses methodId = 2004, result = 0",
                               "CThirdPartySdkManager::ProcessDeferredMethodResponses methodId = 1005, result = 5",
                               "CThirdPartySdkManager::ProcessDeferredMethodResponses methodId = 1001, result = -1"}));
}
