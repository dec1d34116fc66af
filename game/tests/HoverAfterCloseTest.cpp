// A control lit under the pointer when a dialog opened over it is lit again
// after that dialog closes only when the pointer is still on it: the pause
// menu's Options button, after Options closes with the pointer moved away or
// left where it was.
#include "game/dialogs/GameMenu.h"
#include "game/tests/FrontEndFixture.h"

#include "engine/window/KEvent.h"

#include <gtest/gtest.h>

namespace {

class HoverAfterClose : public gametest::FrontEndFixture {};

} // namespace

TEST_F(HoverAfterClose, ThePauseMenusOptionsButtonFollowsThePointer)
{
    auto app = Start();
    SkipLogo();
    AddProfile(L"Ann");
    Controller().StartChapter(L"ChapterSE", true, 2);
    Controller().ShowGame(false, true);
    Step(*app, 3000);
    ASSERT_EQ(Stage().GetTopName(), L"Game");
    const struct {
        bool pointerMoves;
        int state;
    } cases[] = {{true, QVCommon::UIButton::kNormal}, {false, QVCommon::UIButton::kHover}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pointerMoves ? "pointer moved away" : "pointer left on the button");
        ASSERT_TRUE(Controller().ShowGameMenu());
        auto *menu = OnStage<Game::GameMenu>(L"GameMenu");
        ASSERT_NE(menu, nullptr);
        const QVCommon::UIButton &options = *menu->GetButtons()[Game::GameMenu::kOptions];
        ASSERT_NE(options.state, QVCommon::UIButton::kHidden);
        const int x = options.x + options.width / 2, y = options.y + options.height / 2;
        app->ClickAt(x, y);
        UntilShown(*app, *OnStage<QVGame::CGameDialogBase>(L"Options"));
        ASSERT_EQ(Stage().GetTopName(), L"Options");
        EXPECT_EQ(options.state, QVCommon::UIButton::kHover);
        if (c.pointerMoves)
            app->MovePointer(5, 5);
        app->PressKey(K_VK_ESCAPE);
        Step(*app, 400);
        ASSERT_EQ(Stage().GetTopName(), L"GameMenu");
        EXPECT_EQ(options.state, c.state);
        app->PressKey(K_VK_ESCAPE);
        Step(*app, 100);
        ASSERT_EQ(Stage().GetTopName(), L"Game");
        app->MovePointer(5, 5);
    }
    app->Run();
}
