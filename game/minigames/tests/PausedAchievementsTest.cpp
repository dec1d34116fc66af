// The pause menu's Achievements over a running game, a minigame's or a
// scene's: the game stands still under the menu, and the page it opens, the
// page's puzzle and its quiz still fade in and take clicks; the page's close
// button leads back to the menu.
#include "game/dialogs/GameMenu.h"
#include "game/extras/AchievementDialog.h"
#include "game/extras/CAchievementManager.h"
#include "game/tests/FrontEndFixture.h"

#include "framework/game/play/CGameContainer.h"

#include <gtest/gtest.h>

namespace {

class PausedAchievements : public gametest::FrontEndFixture {
protected:
    // A new game of the main story with the pause menu over it.
    template <typename App> Game::GameMenu *PauseNewGame(App &app)
    {
        SkipLogo();
        AddProfile(L"Ann");
        Controller().StartChapter(L"ChapterSE", true, 2);
        Controller().ShowGame(false, true);
        Step(app, 200);
        EXPECT_EQ(Stage().GetTopName(), L"Game");
        EXPECT_TRUE(Controller().ShowGameMenu());
        EXPECT_TRUE(app.IsAudioPaused()) << "the game stands still under the menu";
        return OnStage<Game::GameMenu>(L"GameMenu");
    }
};

} // namespace

TEST_F(PausedAchievements, PageOpensFromThePauseMenuAndLeadsBack)
{
    auto app = Start();
    Game::GameMenu *menu = PauseNewGame(*app);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetButtons()[Game::GameMenu::kAchievements], nullptr);
    Click(*menu, *menu->GetButtons()[Game::GameMenu::kAchievements]);
    auto *page = OnStage<Game::AchievementDialog>(Game::CAchievementManager::kPageName);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stage().GetTopName(), Game::CAchievementManager::kPageName);
    UntilShown(*app, *page);
    EXPECT_TRUE(page->IsShown()) << "a page that never fades in hides itself and swallows every key";

    Click(*page, *page->GetButtons().front());
    Step(*app, 600);
    EXPECT_EQ(Stage().GetTopName(), L"GameMenu");
    Stage().PopUntil(L"Game", 0, 0);
    app->Run();
}

TEST_F(PausedAchievements, PuzzleAndQuizOpenOverThePausedGame)
{
    auto app = Start();
    ASSERT_NE(PauseNewGame(*app), nullptr);
    auto *achievements =
        dynamic_cast<Game::CAchievementManager *>(Controller().GetGameContainer()->GetAchievementManager());
    ASSERT_NE(achievements, nullptr);
    const struct {
        const wchar_t *stageName;
        void (*open)(Game::CAchievementManager &);
    } screens[] = {
        {Game::CAchievementManager::kPuzzleName,
         [](Game::CAchievementManager &manager) { manager.ShowPuzzleDialog(false, 3, L""); }},
        {Game::CAchievementManager::kQuizName, [](Game::CAchievementManager &manager) { manager.ShowQuestionDialog(0); }},
    };
    for (const auto &screen : screens) {
        SCOPED_TRACE(QVCommon::WStringToString(screen.stageName));
        screen.open(*achievements);
        auto *dialog = OnStage<QVGame::CGameDialogBase>(screen.stageName);
        ASSERT_NE(dialog, nullptr);
        UntilShown(*app, *dialog);
        EXPECT_TRUE(dialog->IsShown());
        Stage().PopActor(screen.stageName, 0, 0);
    }
    Stage().PopUntil(L"Game", 0, 0);
    app->Run();
}
