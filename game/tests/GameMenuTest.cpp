// The pause menu on the sample data: its buttons by edition; the pause
// notice alone when the window loses the focus with the HUD away, and
// always while the owl dialog is open; a click resumes from the notice, and
// Resume closes the full menu at once; Change mode opens the difficulty
// only over a game.
#include "game/dialogs/GameMenu.h"
#include "game/tests/FrontEndFixture.h"

#include "framework/common/ui/UILabel.h"
#include "framework/common/ui/WidgetWrapper.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hud/CHudBase.h"

#include <gtest/gtest.h>

namespace {

using Game::GameMenu;

class GameMenuTest : public gametest::FrontEndFixture {
protected:
    // A new game of the main story on the screen, its fade over (on Normal,
    // which does not ask about the tutorial).
    template <typename App> void EnterGame(App &app)
    {
        Controller().StartChapter(L"ChapterSE", true, 2);
        Controller().ShowGame(false, true);
        Step(app, 200);
        ASSERT_EQ(Stage().GetTopName(), L"Game");
    }
};

} // namespace

TEST_F(GameMenuTest, ButtonsByEdition)
{
    auto app = Start();
    const struct {
        int edition;
        std::vector<std::pair<int, int>> idAndY; // y from the window's top
    } cases[] = {
        {104, {{0, 87}, {1, 190}, {2, 410}, {4, 304}}},
        {101, {{0, 87}, {1, 170}, {2, 410}, {3, 250}, {4, 330}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edition);
        Profiles().SetEditionCode(c.edition);
        GameMenu menu(nullptr);
        std::vector<std::pair<int, int>> made;
        for (const QVCommon::UIButton *button : menu.GetButtons()) {
            if (!button)
                continue;
            made.emplace_back(button->id, button->y - menu.GetWindowY());
            EXPECT_EQ(button->x, menu.GetWindowX() + 60);
            EXPECT_EQ(button->captionColors[4], QVCommon::Color(208, 166, 90, 255));
        }
        EXPECT_EQ(made, c.idAndY);
        // The window is centred, 50 pixels above the middle.
        EXPECT_EQ(menu.GetWindowX(), (1366 - 413) / 2);
        EXPECT_EQ(menu.GetWindowY(), (800 - 510) / 2 - 50);
    }
    app->Run();
}

// The controller asks for the notice alone when the HUD is away; the owl
// dialog asks for it whatever the HUD does.
TEST_F(GameMenuTest, PauseNoticeWhenTheHudIsAwayOrTheOwlDialogOpen)
{
    auto app = Start();
    SkipLogo();
    AddProfile(L"Ann");
    EnterGame(*app);
    QVGame::CHudBase &hud = *Controller().GetGameContainer()->GetHud();
    const struct {
        bool hudShown;
        bool owl;
        bool pauseOnly;
    } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}, {false, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "hud " << c.hudShown << " owl " << c.owl);
        hud.appear = c.hudShown;
        hud.appearTime = 0;
        auto *owl = new QVCommon::WidgetWrapper;
        owl->deleteOnRemove = true;
        if (c.owl)
            Stage().PushActor(L"OwlDialog", owl, nullptr, false, 0);
        else
            delete owl;
        ASSERT_TRUE(Controller().ShowGameMenu());
        auto *menu = OnStage<GameMenu>(L"GameMenu");
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->IsShown()); // at once: no fade
        EXPECT_EQ(menu->IsPauseOnly(), c.pauseOnly);
        EXPECT_EQ(menu->GetPauseLabel() != nullptr, c.pauseOnly);
        if (c.pauseOnly) {
            EXPECT_EQ(menu->GetPauseLabel()->y, GameMenu::kPauseLabelY);
            // Any click takes the notice away at once.
            ClickAt(*menu, 10, 10);
        } else {
            Click(*menu, *menu->GetButtons()[GameMenu::kResume]);
        }
        EXPECT_FALSE(Stage().HasActor(L"GameMenu"));
        Stage().PopUntil(L"Game", 0, 0);
    }
    app->Run();
}

TEST_F(GameMenuTest, ChangeModeOnlyOverAGame)
{
    auto app = Start();
    SkipLogo();
    AddProfile(L"Ann");
    {
        GameMenu menu(nullptr);
        menu.OnButtonPressed(GameMenu::kChangeMode);
        EXPECT_FALSE(Stage().HasActor(L"GameModeMenu"));
    }
    EnterGame(*app);
    {
        GameMenu menu(nullptr);
        menu.OnButtonPressed(GameMenu::kChangeMode);
        EXPECT_TRUE(Stage().HasActor(L"GameModeMenu"));
    }
    Stage().PopUntil(L"Game", 0, 0);
    app->Run();
}
