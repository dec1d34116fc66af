// The touch platforms' main menu and rating prompt in the running program:
// where Play leads, the narrow layout's shift, the prompt's two answers and
// the platform services that the menu and the prompt call.
#include "framework/game/tests/RecordingSdkManager.h"
#include "game/dialogs/RatingDialog.h"
#include "game/menus/MainMenuIos.h"
#include "game/tests/FrontEndFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Game::MainMenuIos;
using Game::RatingDialog;

class TouchScreens : public gametest::FrontEndFixture {};

} // namespace

TEST_F(TouchScreens, PlayAsksForTheDifficultyOrToRestart)
{
    auto app = Start();
    SkipLogo();
    AddProfile(L"Ann");
    MainMenuIos menu;
    menu.OnButtonPressed(MainMenuIos::kPlay);
    EXPECT_EQ(Stage().GetTopName(), L"GameModeMenu");
    Stage().PopUntil(L"MainMenu", 0, 0);
    Controller().SetChapterCompleted(L"ChapterSE", true);
    menu.OnButtonPressed(MainMenuIos::kPlay);
    EXPECT_EQ(Stage().GetTopName(), L"RestartGame");
    Stage().PopUntil(L"MainMenu", 0, 0);
    menu.OnButtonPressed(MainMenuIos::kRate);
    EXPECT_EQ(Stage().GetTopName(), L"Rating");
    app->Run();
}

TEST_F(TouchScreens, RateDisablesBothButtonsAndClosesAtOnce)
{
    auto app = Start();
    SkipLogo();
    Controller().ShowRating();
    auto *rating = OnStage<RatingDialog>(L"Rating");
    ASSERT_NE(rating, nullptr);
    // Answered while it still fades in.
    const QVCommon::UIButton &rate = *rating->GetButtons()[RatingDialog::kRate];
    rating->MouseDown(rate.x + 5, rate.y + 5, 1, 1);
    rating->MouseUp(rate.x + 5, rate.y + 5, 1, 1);
    EXPECT_EQ(rating->GetButtons()[RatingDialog::kRate]->state, QVCommon::UIButton::kDisabled);
    EXPECT_EQ(rating->GetButtons()[RatingDialog::kClose]->state, QVCommon::UIButton::kDisabled);
    EXPECT_TRUE(rating->IsHidden());
    EXPECT_EQ(OnStage<RatingDialog>(L"Rating"), nullptr);
    // Its place: the back at x 19 on a wide screen.
    EXPECT_EQ(rate.x, (app->IsWideScreen() ? 19 : 121) + 449);
    Step(*app, 40);

    Controller().ShowRating();
    rating = OnStage<RatingDialog>(L"Rating");
    ASSERT_NE(rating, nullptr);
    UntilShown(*app, *rating);
    Click(*rating, *rating->GetButtons()[RatingDialog::kClose]);
    EXPECT_EQ(Stage().GetTopName(), L"MainMenu");
    app->Run();
}

// Each button that reaches the platform services calls the adapters of both
// mobile systems once, each with its own method number (the prompt's
// refusal with the flag 1).
TEST_F(TouchScreens, PlatformServicesHearEachButtonOnce)
{
    auto app = Start();
    SkipLogo();
    // In place of the application's until the shut-down, which deletes its own.
    auto sdks = std::make_unique<RecordingSdkManager>();
    MainMenuIos menu;
    const auto clickMenu = [&](int id) {
        const QVCommon::UIButton &button = *menu.GetButtons()[static_cast<size_t>(id)];
        ASSERT_GT(button.width, 0);
        Click(menu, button);
    };
    const auto answerRating = [&](int id) {
        Controller().ShowRating();
        auto *rating = OnStage<RatingDialog>(L"Rating");
        ASSERT_NE(rating, nullptr);
        UntilShown(*app, *rating);
        Click(*rating, *rating->GetButtons()[static_cast<size_t>(id)]);
    };
    using Call = RecordingSdkManager::Call;
    const struct {
        const char *button;
        std::function<void()> press;
        std::vector<Call> calls;
    } cases[] = {
        {"other games", [&] { clickMenu(MainMenuIos::kMoreGames); }, {{2, 1002, 0, 0}, {3, 2001, 0, 0}}},
        {"publisher", [&] { clickMenu(MainMenuIos::kPublisher); }, {{2, 1009, 0, 0}, {3, 2008, 0, 0}}},
        {"rate", [&] { answerRating(RatingDialog::kRate); }, {{2, 1012, 0, 0}, {3, 2011, 0, 0}}},
        // The refusal returns to the main menu, which tells the platforms that it runs again.
        {"no rating",
         [&] { answerRating(RatingDialog::kClose); },
         {{2, 1016, 1, 0}, {3, 2015, 1, 0}, {2, 1007, 0, 0}, {3, 2006, 0, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        sdks->calls.clear();
        c.press();
        EXPECT_EQ(sdks->calls, c.calls);
        Step(*app, 40);
    }
    sdks.reset();
    app->Run();
}
