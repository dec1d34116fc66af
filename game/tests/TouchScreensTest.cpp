// The touch platforms' main menu and rating prompt in the running program:
// where Play leads, the narrow layout's shift, and the prompt's two answers.
#include "game/dialogs/RatingDialog.h"
#include "game/menus/MainMenuIos.h"
#include "game/tests/FrontEndFixture.h"

#include <gtest/gtest.h>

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
