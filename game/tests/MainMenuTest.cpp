// The game's main menu on the sample data: where Play leads by edition,
// survey mode and the player's progress; the branches' sway clock; the
// buttons and the logo placed from the right margin; the Extras button and
// its chain by edition and survey mode; the narrator's voice asked for on
// every showing while the player has none, and put into the texts on Play;
// the chapter menu's answers; and the address of "Our games".
#include "game/menus/MainMenu.h"
#include "game/tests/FrontEndFixture.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/ui/UILabel.h"
#include "framework/common/xml/CMacroTable.h"
#include "framework/common/xml/CTextLibrary.h"
#include "framework/game/dialogs/GameModeDialogBase.h"
#include "framework/game/play/GameWidget.h"
#include "game/menus/ChapterMenu.h"
#include "platform/fs/PathResolver.h"
#include "platform/launcher.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <filesystem>

namespace {

using Game::MainMenu;

// The test application, its survey mode set from outside.
class SurveyApp : public gametest::TestGameApp {
public:
    bool IsSurveyMode() override { return survey; }
    bool survey = false;
};

// The whole screen shown, with a right margin of 100 pixels.
class RightMarginApp : public gametest::TestGameApp {
public:
    void AutoDetectWindowDimensions(KWindow *) override
    {
        ChooseWideWindow(1366, 800);
        m_gameRect.width = 1266;
    }
};

class MainMenuTest : public gametest::FrontEndFixture {
protected:
    // Clears what an earlier case left: the players (and with them the
    // game) and every screen above the main menu.
    static void Reset()
    {
        Profiles().DeleteAllProfiles();
        Stage().PopUntil(L"MainMenu", 0, 0);
    }
};

enum class Progress { None, New, Started, Completed, Extras };

} // namespace

TEST_F(MainMenuTest, PlayLeadsByEditionSurveyAndProgress)
{
    auto app = Start<SurveyApp>();
    SkipLogo();
    const struct {
        int edition;
        bool survey;
        Progress progress;
        const wchar_t *outcome; // a stage's name, or "game" for the saved game at once
    } cases[] = {
        {101, false, Progress::None, L"ChapterMenu"},
        {101, false, Progress::New, L"ChapterMenu"},
        {101, false, Progress::Started, L"game"},
        {101, false, Progress::Completed, L"RestartGame"},
        {101, false, Progress::Extras, L"ChapterMenu"},
        {104, false, Progress::None, L"GameModeMenu"},
        {104, false, Progress::New, L"GameModeMenu"},
        {104, false, Progress::Started, L"game"},
        {104, false, Progress::Completed, L"RestartGame"},
        {104, false, Progress::Extras, L"game"},
        {101, true, Progress::None, L"GameModeMenu"},
        {101, true, Progress::New, L"GameModeMenu"},
        {101, true, Progress::Started, L"game"},
        {101, true, Progress::Completed, L"RestartGame"},
        {104, true, Progress::Extras, L"game"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.edition << " survey " << c.survey << " progress "
                                        << static_cast<int>(c.progress));
        Reset();
        app->survey = c.survey;
        Profiles().SetEditionCode(c.edition);
        if (c.progress != Progress::None) {
            QVGame::ProfileInfo &profile = AddProfile(L"Ann");
            profile.Started = c.progress != Progress::New;
            profile.Completed = c.progress == Progress::Completed ? 1 : 0;
            profile.Extras = c.progress == Progress::Extras;
        }
        MainMenu menu;
        menu.OnButtonPressed(MainMenu::kPlay);
        const bool inGame = Controller().GetGame() && Stage().GetTopName() == L"MainMenu";
        EXPECT_EQ(inGame ? std::wstring(L"game") : Stage().GetTopName(), c.outcome);
        if (inGame) {
            EXPECT_EQ(Controller().GetGame()->GetChapter(), L"ChapterSE");
            // The game's fade carries the push out before anything else changes.
            for (int tick = 0; tick < 300 && Stage().GetTopName() != L"Game"; ++tick)
                app->GetWidgetManager()->UpdateFrame();
            Controller().ReturnToMainMenu(0);
        }
        if (auto *modes = OnStage<QVGame::GameModeDialogBase>(L"GameModeMenu")) {
            EXPECT_EQ(modes->GetResultText(), L"ChapterSE");
        }
        EXPECT_EQ(Profiles().GetProfilesCount(), 1); // a player was made when there was none
    }
    Reset();
    app->Run();
}

// The chapter menu's answers play their chapters; other dialogs' answers
// change nothing.
TEST_F(MainMenuTest, ChapterMenuAnswersPlayTheirChapter)
{
    auto app = Start();
    SkipLogo();
    AddProfile(L"Ann");
    const struct {
        const wchar_t *dialog;
        int result;
        const wchar_t *chapter; // empty: nothing opens
    } cases[] = {
        {L"ChapterMenu", 1, L"ChapterSE"}, {L"ChapterMenu", 2, L"ChapterCE"}, {L"ChapterMenu", 4, L"ChapterHE"},
        {L"ChapterMenu", 0, L""},          {L"ChapterMenu", 3, L""},          {L"VoiceChoice", 1, L""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << QVCommon::WStringToString(c.dialog) << " " << c.result);
        Stage().PopUntil(L"MainMenu", 0, 0);
        MainMenu menu;
        menu.OnDialogResult(c.dialog, c.result, L"");
        auto *modes = OnStage<QVGame::GameModeDialogBase>(L"GameModeMenu");
        EXPECT_EQ(modes ? modes->GetResultText() : std::wstring(), c.chapter);
    }
    Stage().PopUntil(L"MainMenu", 0, 0);
    app->Run();
}

TEST_F(MainMenuTest, SwayClockTurnsOnceIn628)
{
    auto app = Start();
    {
        MainMenu menu;
        const struct {
            int ms;
            float phase;
        } steps[] = {{600, 1.0f}, {3000, 6.0f}, {180, 0.02f}};
        for (const auto &step : steps) {
            menu.Update(step.ms);
            EXPECT_NEAR(menu.GetPhase(), step.phase, 1e-4f) << step.ms;
        }
    }
    app->Run();
}

TEST_F(MainMenuTest, RightMarginPlacesButtonsAndLogo)
{
    auto app = Start<RightMarginApp>();
    auto menu = std::make_unique<MainMenu>();
    EXPECT_EQ(menu->GetButtons()[MainMenu::kOptions]->x, 1020);
    EXPECT_EQ(menu->GetButtons()[MainMenu::kExit]->x, 1053);
    float x = 0.0f, y = 0.0f;
    menu->GetSprites()[MainMenu::kLogo]->GetPosition(&x, &y);
    EXPECT_EQ(x, 795.0f);
    // The labels ride on the player's button.
    const QVCommon::UIButton *players = menu->GetButtons()[MainMenu::kPlayers];
    EXPECT_EQ(players->x, 1014);
    EXPECT_EQ(menu->GetLabels()[MainMenu::kWelcome]->x, 1014 + 35);
    menu.reset();
    app->Run();
}

TEST_F(MainMenuTest, ExtrasChainAndLargerLogoByEditionAndSurvey)
{
    auto app = Start<SurveyApp>();
    const struct {
        int edition;
        bool survey;
        bool extras;
        float chainAlpha;
        float largerLogoAlpha;
    } cases[] = {
        {101, false, true, 0.0f, 1.0f}, {103, false, true, 0.0f, 1.0f}, {104, false, false, 0.0f, 0.0f},
        {104, true, true, 1.0f, 0.0f},  {101, true, true, 1.0f, 1.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.edition << " survey " << c.survey);
        Profiles().SetEditionCode(c.edition);
        app->survey = c.survey;
        MainMenu menu;
        const QVCommon::UIButton *extras = menu.GetButtons()[MainMenu::kExtras];
        ASSERT_EQ(extras != nullptr, c.extras);
        EXPECT_EQ(menu.GetSprites()[MainMenu::kChainExtras]->GetAlpha(), c.chainAlpha);
        EXPECT_EQ(menu.GetSprites()[MainMenu::kLargerLogo]->GetAlpha(), c.largerLogoAlpha);
        for (int id : {2, 6, 8})
            EXPECT_EQ(menu.GetButtons()[static_cast<size_t>(id)], nullptr);
        if (!extras)
            continue;
        // Its hit area takes in its edges, and nothing outside them.
        for (const auto &[dx, dy, hit] : {std::tuple{4, 28, true}, std::tuple{208, 150, true},
                                          std::tuple{3, 28, false}, std::tuple{209, 150, false}})
            EXPECT_EQ(const_cast<QVCommon::UIButton *>(extras)->HitTest(extras->x + dx, extras->y + dy), hit)
                << dx << "," << dy;
    }
    app->Run();
}

// A player without a narrator's voice is asked on every showing; one with a
// voice never, nor a menu without players.
TEST_F(MainMenuTest, VoiceIsAskedForWhileThePlayerHasNone)
{
    auto app = Start();
    SkipLogo();
    const struct {
        bool player;
        int voice;
        bool asked;
    } cases[] = {{false, 0, false}, {true, 0, true}, {true, 4, true}, {true, 1, false},
                 {true, 2, false},  {true, 3, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.player << " voice " << c.voice);
        Profiles().DeleteAllProfiles();
        if (c.player)
            AddProfile(L"Ann", c.voice);
        MainMenu menu;
        for (int showing = 0; showing < 2; ++showing) {
            menu.OnAddedToManager();
            EXPECT_EQ(Stage().GetTopName() == L"VoiceChoice", c.asked);
            EXPECT_EQ(menu.GetVoiceDialog() != nullptr, c.asked);
            Stage().PopUntil(L"MainMenu", 0, 0);
        }
    }
    app->Run();
}

// Play puts the player's narrator into the texts' "SEX" macro; a player
// without a known voice leaves the macro as it was.
TEST_F(MainMenuTest, PlaySetsTheNarratorsMacroFromThePlayersVoice)
{
    auto app = Start();
    SkipLogo();
    Profiles().SetEditionCode(104);
    QVCommon::CMacroTable &macros = *QVCommon::GetTextMacroTable();
    const struct {
        int voice;
        const wchar_t *macro;
    } cases[] = {{1, L"MALE"}, {2, L"FEMALE"}, {3, L"NONE"}, {0, L"BEFORE"}, {4, L"BEFORE"}, {-1, L"BEFORE"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.voice);
        Reset();
        AddProfile(L"Ann", 0).Extra[L"SEX"] = c.voice;
        macros.SetMacro(L"SEX", L"BEFORE");
        MainMenu menu;
        menu.OnButtonPressed(MainMenu::kPlay);
        std::wstring expanded;
        macros.Expand(L"@SEX@", &expanded);
        EXPECT_EQ(expanded, c.macro);
    }
    Reset();
    app->Run();
}

// The sample's address names a page of the game's folder, opened as one of
// the program's own documents; a web address is opened as such.
TEST_F(MainMenuTest, OurGamesOpensTheAddressOfTheStringTable)
{
    std::vector<std::string> opened;
    platform::setLauncher([&](const std::string &target) {
        opened.push_back(target);
        return 0;
    });
    auto app = Start();
    auto menu = std::make_unique<MainMenu>();
    menu->OnButtonPressed(MainMenu::kOurGames);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::filesystem::current_path() / "moregames/index.html").string());
    EXPECT_TRUE(std::filesystem::is_regular_file(opened[0]));

    testsupport::TempDir web;
    testsupport::writeFile(web.path() / "strings.xml",
                           "<Strings><STR_MOREGAMES_URL Data=\"https://example.invalid/\"/></Strings>");
    platform::fs::dataPathResolver().addRoot(web.path().string());
    ASSERT_TRUE(QVCommon::GetTextLibrary()->LoadFile((web.path() / "strings.xml").wstring()));
    menu->OnButtonPressed(MainMenu::kOurGames);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "https://example.invalid/");

    // A table without the address gives the key back: nothing is opened.
    testsupport::TempDir folder;
    const auto strings = folder.path() / "strings.xml";
    testsupport::writeFile(strings, "<Strings><STR_MOREGAMES_URL Data=\"STR_MOREGAMES_URL\"/></Strings>");
    platform::fs::dataPathResolver().addRoot(folder.path().string());
    ASSERT_TRUE(QVCommon::GetTextLibrary()->LoadFile(strings.wstring()));
    menu->OnButtonPressed(MainMenu::kOurGames);
    EXPECT_EQ(opened.size(), 2u);
    menu.reset();
    app->Run();
    platform::setLauncher(nullptr);
    const std::vector<std::string> lines = app->LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "[MainMenu] The string table has no address for \"STR_MOREGAMES_URL\"; nothing is opened."),
              1);
}
