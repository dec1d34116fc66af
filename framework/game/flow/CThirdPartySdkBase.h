#pragma once
// One adapter to a publisher service of a platform: 1 the desktop promotion
// service, 2 and 3 the two mobile systems. This program has no such services,
// so every adapter is a stub that does nothing; they exist so that the rest of
// the program has one fixed place to report to.
#include <string>

namespace QVGame {

class CThirdPartySdkBase {
public:
    explicit CThirdPartySdkBase(int platformId) : platformId(platformId) {}
    virtual ~CThirdPartySdkBase() = default;
    CThirdPartySdkBase(const CThirdPartySdkBase &) = delete;
    CThirdPartySdkBase &operator=(const CThirdPartySdkBase &) = delete;

    virtual bool IsInitialized() = 0;
    virtual void ReportAchievement(int first, int second, int third) = 0;
    virtual void CallMethod(int methodId, int first, int second, const std::wstring &text, int third,
                            int fourth) = 0;
    virtual void OnMethodResponse(int methodId, int value, int result, const std::wstring &text) = 0;

    const int platformId;
};

// Does nothing; never initialised.
class CThirdPartySdkBaseStub : public CThirdPartySdkBase {
public:
    using CThirdPartySdkBase::CThirdPartySdkBase;
    bool IsInitialized() override { return false; }
    void ReportAchievement(int, int, int) override {}
    void CallMethod(int, int, int, const std::wstring &, int, int) override {}
    void OnMethodResponse(int, int, int, const std::wstring &) override {}
};

class CThirdPartySdkZulWinVrl : public CThirdPartySdkBaseStub {
public:
    static constexpr int kPlatformId = 1;
    CThirdPartySdkZulWinVrl() : CThirdPartySdkBaseStub(kPlatformId) {}
};

class CThirdPartySdkZulIosHbn : public CThirdPartySdkBaseStub {
public:
    static constexpr int kPlatformId = 2;
    CThirdPartySdkZulIosHbn() : CThirdPartySdkBaseStub(kPlatformId) {}
};

class CThirdPartySdkZulAndroidHbn : public CThirdPartySdkBaseStub {
public:
    static constexpr int kPlatformId = 3;
    CThirdPartySdkZulAndroidHbn() : CThirdPartySdkBaseStub(kPlatformId) {}
};

} // namespace QVGame
