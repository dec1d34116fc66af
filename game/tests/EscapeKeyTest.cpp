// Escape as the window delivers it: each dialog with a way back (cancel,
// close, resume, No) takes it every time it is opened, answering what that
// way answers, and the play screen opens the pause menu on every press.
#include "game/tests/FrontEndFixture.h"

#include "engine/window/KEvent.h"
#include "framework/game/dialogs/YesNoDialogBase.h"
#include "game/menus/MainMenu.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class EscapeKey : public gametest::FrontEndFixture {
protected:
    // Fixed ticks until the top stage's dialog is shown (at most a second).
    static void UntilTopShown(gametest::TestGameApp &app)
    {
        for (int tick = 0; tick < 100; ++tick) {
            auto *top = dynamic_cast<QVGame::CGameDialogBase *>(Stage().FindActorWidget(Stage().GetTopName()));
            if (!top || top->IsShown())
                return;
            app.GetWidgetManager()->UpdateFrame();
        }
    }
};

} // namespace

TEST_F(EscapeKey, EveryDialogWithAWayBackTakesItEachTime)
{
    auto app = Start();
    SkipLogo();
    AddProfile(L"Ann");
    // The first start's name entry is answered.
    Stage().PopActor(L"CreateProfile", 0, 0);
    Step(*app, 300);
    ASSERT_EQ(Stage().GetTopName(), L"MainMenu");
    const struct {
        const wchar_t *stage;
        std::function<void()> open;
        std::vector<gametest::DialogAnswer> answers; // heard for one Escape
    } dialogs[] = {
        {L"Options", [] { Controller().ShowOptions(); }, {}},
        {L"ChapterMenu", [] { OnStage<Game::MainMenu>(L"MainMenu")->OpenChapterMenu(); }, {}},
        {L"ProfilesMenu", [] { Controller().ShowProfiles(); }, {}},
        {L"CreateProfile", [this] { Controller().ShowCreateProfile(&recorder); }, {{L"CreateProfile", 0, L""}}},
        {L"GameModeMenu", [this] { Controller().ShowGameModeMenu(&recorder, L"ChapterSE", -1); },
         {{L"GameModeMenu", -1, L""}}},
        {L"MessageBox",
         [this] {
             Controller().ShowMessageBox(L"STR_SET_WALLPAPER_HEADER", L"STR_SET_WALLPAPER",
                                         QVGame::YesNoDialogBase::kYesNo, L"asked", &recorder);
         },
         {{L"MessageBox", 0, L"asked"}}},
        {L"Extras", [] { Controller().ShowExtras(); }, {}},
    };
    for (const auto &dialog : dialogs) {
        SCOPED_TRACE(QVCommon::WStringToString(dialog.stage));
        for (int time = 0; time < 2; ++time) {
            recorder.answers.clear();
            dialog.open();
            UntilTopShown(*app);
            ASSERT_EQ(Stage().GetTopName(), dialog.stage);
            app->PressKey(K_VK_ESCAPE);
            Step(*app, 400);
            EXPECT_EQ(Stage().GetTopName(), L"MainMenu") << "time " << time;
            EXPECT_EQ(recorder.answers, dialog.answers) << "time " << time;
        }
    }
    app->Run();
}

TEST_F(EscapeKey, ThePlayScreenPausesOnEveryPress)
{
    auto app = Start();
    SkipLogo();
    AddProfile(L"Ann");
    Controller().StartChapter(L"ChapterSE", true, 2);
    Controller().ShowGame(false, true);
    Step(*app, 300);
    ASSERT_EQ(Stage().GetTopName(), L"Game");
    for (int time = 0; time < 3; ++time) {
        SCOPED_TRACE(time);
        app->PressKey(K_VK_ESCAPE);
        Step(*app, 100);
        EXPECT_EQ(Stage().GetTopName(), L"GameMenu");
        app->PressKey(K_VK_ESCAPE);
        Step(*app, 100);
        EXPECT_EQ(Stage().GetTopName(), L"Game");
    }
    app->Run();
}
