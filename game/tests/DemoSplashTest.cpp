// The splash sequence the demo factory makes, as the game will: the splash
// files, the opening text, then the intro clip whose skip rules depend on
// whether a profile exists yet.
#include "framework/game/dialogs/LogoItemBase.h"
#include "framework/game/dialogs/LogoItemText.h"
#include "framework/game/dialogs/LogoWidget.h"
#include "framework/game/dialogs/LogoItemVideo.h"
#include "framework/game/flow/CVideoPlayerBase.h"
#include "framework/game/tests/FlowAppFixture.h"
#include "testsupport/flowdemo/DemoFrontEnd.h"

#include <gtest/gtest.h>

#include <memory>

using namespace QVGame;

namespace {

class DemoSplash : public flowtest::FlowFixture {};

} // namespace

TEST_F(DemoSplash, SplashFilesTextAndIntroWithFirstRunAndLaterRunSkipRules)
{
    for (const char *file : {"SplashScr/1.jpg", "SplashScr/1.ogv", "SplashScr/3.jpg"})
        testsupport::writeFile(m_data / file, "");
    auto app = Start();
    const bool firstRuns[] = {true, false};
    for (bool firstRun : firstRuns) {
        SCOPED_TRACE(firstRun);
        if (!firstRun)
            Controller().OnDialogResult(L"CreateProfile", 1, L"Anna");
        std::unique_ptr<LogoWidget> logo(flowdemo::MakeDemoLogo());
        std::vector<int> kinds;
        for (const auto &item : logo->GetItems())
            kinds.push_back(item->GetKind());
        EXPECT_EQ(kinds, (std::vector<int>{LogoItemBase::kPicture, LogoItemBase::kVideo, LogoItemBase::kPicture,
                                           LogoItemBase::kText, LogoItemBase::kVideo}));
        auto *text = dynamic_cast<LogoItemText *>(logo->GetItems()[3].get());
        ASSERT_NE(text, nullptr);
        auto *intro = dynamic_cast<LogoItemVideo *>(logo->GetItems()[4].get());
        ASSERT_NE(intro, nullptr);
        CVideoPlayerBase *player = intro->GetPlayer();
        EXPECT_TRUE(player->IsSkipEnabled());
        EXPECT_EQ(player->GetSkipDelay(), firstRun ? 5000 : 0);
        // A click: on the first run it only shows the button, later it skips.
        player->Play();
        player->MouseUp(5, 5, 0, 1);
        EXPECT_EQ(player->IsEnded(), !firstRun);
        EXPECT_EQ(player->GetSkipButton()->state, QVCommon::UIButton::kNormal);
    }
    app->Run();
}
