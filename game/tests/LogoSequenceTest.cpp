// The game's start-up sequence: the splash files (desktop codes only), the
// opening text with its sound, then the intro clip whose skip rules depend
// on whether a profile exists yet.
#include "framework/common/util/random_and_platform.h"
#include "framework/game/dialogs/LogoItemBase.h"
#include "framework/game/dialogs/LogoItemText.h"
#include "framework/game/dialogs/LogoItemVideo.h"
#include "framework/game/dialogs/LogoWidget.h"
#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/game/tests/FlowAppFixture.h"
#include "game/factory/CGameStaffCreator.h"

#include <gtest/gtest.h>

#include <memory>

using namespace QVGame;

namespace {

class LogoSequence : public flowtest::FlowFixture {
protected:
    // The platform code is global. Resetting it here also covers a test that a failed ASSERT
    // leaves early, so that the next one starts on the desktop code.
    ~LogoSequence() override { QVCommon::SetPlatformCode(QVCommon::kPlatformDesktop); }

    // Flattens the items, in their order, into plain numbers, so one comparison checks both the
    // length and the order of a sequence.
    static std::vector<int> Kinds(const LogoWidget &logo)
    {
        std::vector<int> kinds;
        for (const auto &item : logo.GetItems())
            kinds.push_back(item->GetKind());
        return kinds;
    }
};

constexpr int kPicture = LogoItemBase::kPicture;
constexpr int kText = LogoItemBase::kText;
constexpr int kVideo = LogoItemBase::kVideo;

} // namespace

TEST_F(LogoSequence, SplashFilesOnDesktopCodesThenTextThenIntro)
{
    // The files are empty, as their presence alone decides the items. Number 2 is left out on
    // purpose: 3.jpg must still be taken after the gap.
    for (const char *file : {"SplashScr/1.jpg", "SplashScr/1.ogv", "SplashScr/3.jpg"})
        testsupport::writeFile(m_data / file, "");
    auto app = Start();
    Game::CGameStaffCreator factory;
    const std::vector<int> withFiles = {kPicture, kVideo, kPicture, kText, kVideo};
    const std::vector<int> withoutFiles = {kText, kVideo};
    // Code 0 stands for a platform not set yet. It gets the desktop sequence, and making the
    // widget also leaves the desktop code set, which the check on GetPlatformCode expects.
    const struct {
        int code;
        std::vector<int> kinds;
    } cases[] = {
        {0, withFiles},
        {QVCommon::kPlatformDesktop, withFiles},
        {QVCommon::kPlatformDesktop2, withFiles},
        {QVCommon::kPlatformIOS, withoutFiles},
        {QVCommon::kPlatformAndroid, withoutFiles},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        QVCommon::SetPlatformCode(c.code);
        std::unique_ptr<LogoWidget> logo(factory.CreateLogoWidget());
        EXPECT_EQ(Kinds(*logo), c.kinds);
        EXPECT_EQ(QVCommon::GetPlatformCode(), c.code == 0 ? QVCommon::kPlatformDesktop : c.code);
        // The text is second from the end in both lists: index 3 of five items with the splash
        // files, index 0 of two without.
        auto *text = dynamic_cast<LogoItemText *>(logo->GetItems()[logo->GetItems().size() - 2].get());
        ASSERT_NE(text, nullptr);
    }
    QVCommon::SetPlatformCode(QVCommon::kPlatformDesktop);
    app->Run();
}

TEST_F(LogoSequence, IntroSkipRulesForFirstAndLaterStarts)
{
    auto app = Start();
    Game::CGameStaffCreator factory;
    // The order matters: the profile made in the second pass stays, so the first start has to be
    // checked before it.
    for (bool firstStart : {true, false}) {
        SCOPED_TRACE(firstStart);
        if (!firstStart)
            Controller().OnDialogResult(L"CreateProfile", 1, L"Anna");
        std::unique_ptr<LogoWidget> logo(factory.CreateLogoWidget());
        // No splash files are written in this test, so even the desktop code gives just the text
        // and the intro. This also makes sure that back() below is the clip.
        ASSERT_EQ(Kinds(*logo), (std::vector<int>{kText, kVideo}));
        auto *intro = dynamic_cast<LogoItemVideo *>(logo->GetItems().back().get());
        ASSERT_NE(intro, nullptr);
        CVideoPlayerBase *player = intro->GetPlayer();
        // Skipping is enabled on both starts; the delay alone tells them apart.
        EXPECT_TRUE(player->IsSkipEnabled());
        EXPECT_EQ(player->GetSkipDelay(), firstStart ? 5000 : 0);
        // A click on the clip: on a first start it does not end the clip.
        player->Play();
        // The click follows Play with no update between them, so no playing time has passed: it
        // falls short of a delay of 5000 but meets a delay of 0.
        player->MouseUp(5, 5, 0, 1);
        EXPECT_EQ(player->IsEnded(), !firstStart);
    }
    app->Run();
}
