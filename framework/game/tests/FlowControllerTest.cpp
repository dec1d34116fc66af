// The game flow in process: the application base's start-up and shut-down
// around the controller, the screens it pushes, the running game, dialog
// results, profile queries and the developer keys. A window without a
// display stands in; the audio device is a flag of a stand-in sound
// controller.
#include "framework/game/tests/FlowAppFixture.h"

#include "engine/window/KEvent.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/tests/LogLines.h"
#include "framework/common/tests/TestWindow.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/WidgetManager.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/dialogs/GameModeDialogBase.h"
#include "framework/game/dialogs/MainMenuBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/flow/developer_keys.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/GameWidget.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "platform/tests/ScopedEnv.h"
#include "platform/tests/ScopedWorkingFolder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace QVGame;
using namespace flowtest;
namespace fs = std::filesystem;

namespace {

class Flow : public flowtest::FlowFixture {};

using Names = std::vector<std::wstring>;

// A game of one room: a lever to find, by a list of chores that is not
// started yet, and a door to the hall.
void WriteRoom(const fs::path &data)
{
    testsupport::writeFile(data / "properties/invariant/game_desc.xml",
                           "<GameDescription><StartScene Chapter=\"ChapterSE\" Name=\"T_ROOM\"/>"
                           "<Scene Name=\"T_ROOM\" File=\"scenes/room.xml\"/>"
                           "<Scene Name=\"T_HALL\" File=\"scenes/hall.xml\"/></GameDescription>");
    testsupport::writeFile(data / "scenes/room.xml",
                           "<Scenes><T_ROOM><Objects>"
                           "<back><States><day Width=\"1366\" Height=\"800\" Enabled=\"1\"/></States></back>"
                           "<lever><Variables hint=\"1\"/>"
                           "<States><up X=\"100\" Y=\"100\" Width=\"50\" Height=\"50\" Enabled=\"1\"/></States>"
                           "<Events><LeftMouse a=\"found\"/></Events>"
                           "<Actions><found><Operations><CompleteTaskObject/></Operations></found></Actions></lever>"
                           "<door><States><shut X=\"600\" Y=\"100\" Width=\"50\" Height=\"90\" Enabled=\"1\"/>"
                           "</States><Events><LeftMouse a=\"go\"/></Events>"
                           "<Actions><go><Operations><ChangeScene to=\"T_HALL\"/></Operations></go></Actions></door>"
                           "</Objects><Tasks><chores TaskType=\"quest\"><TaskItems>"
                           "<lever Usable=\"0\"><T_ROOM.lever/></lever></TaskItems></chores></Tasks></T_ROOM></Scenes>");
    testsupport::writeFile(data / "scenes/hall.xml", "<Scenes><T_HALL><Objects><back><States>"
                                                     "<day Width=\"1366\" Height=\"800\"/></States></back>"
                                                     "</Objects></T_HALL></Scenes>");
}

} // namespace

TEST_F(Flow, FirstStartAsksForAProfileAndSaysWhenThereIsNoSound)
{
    for (bool device : {true, false}) {
        g_audioDevice = device;
        auto app = Start();
        const Names expected = device ? Names{L"MainMenu", L"CreateProfile"}
                                      : Names{L"MainMenu", L"CreateProfile", L"MessageBox"};
        EXPECT_EQ(StageNames(), expected) << device;
        // The window mode is written at every start, with an empty list too.
        for (const char *file : {"profiles.xml", "crc1.dat", "crc2.dat"})
            EXPECT_TRUE(fs::exists(app->UserFolder() / file)) << file;
        EXPECT_FALSE(Controller().AreProfilesInvalid());
        app->Run();
        fs::remove_all(app->UserFolder());
    }
}

TEST_F(Flow, StartUpAndShutDownLogInOrder)
{
    auto app = Start();
    Controller().OnDialogResult(L"CreateProfile", 1, L"Anna");
    Controller().StartChapter(L"ChapterSE", false, 2);
    Controller().ShowGame(false, true);
    const fs::path folder = app->UserFolder();
    app->Run();
    const std::vector<std::string> golden = {
        "[GameAppBase::InitHook] Initialize stage manager.",
        "[GameAppBase::InitHook] Initialize third party SDKs container.",
        "[GameAppBase::InitHook] Initialize controller.",
        "[Controller::Controller] Loading profiles.",
        "[Controller::Controller] Profiles have been loaded. Total: 0.",
        "[GameAppBase::InitHook] Initialize cursor.",
        "[GameAppBase::ShutdownHook] Saving game.",
        "[GameAppBase::ShutdownHook] Shutdown stage manager.",
        "[GameAppBase::ShutdownHook] Shutdown controller.",
        "[GameAppBase::ShutdownHook] Shutdown third party SDKs container.",
        "[GameAppBase::ShutdownHook] Shutdown cursor.",
    };
    const std::vector<std::string> bodies = logBodies(folder / "log.txt");
    size_t next = 0;
    for (const std::string &body : bodies) {
        if (next < golden.size() && body == golden[next])
            ++next;
    }
    EXPECT_EQ(next, golden.size()) << "missing: " << (next < golden.size() ? golden[next] : "");
    // Shut-down saved the game, the list and the CRC files.
    EXPECT_TRUE(fs::exists(folder / "profile_0.xml"));
    EXPECT_NE(testsupport::readFile(folder / "profiles.xml").find("Anna"), std::string::npos);

    // The next start finds everything in order.
    auto again = Start();
    EXPECT_FALSE(Controller().AreProfilesInvalid());
    EXPECT_EQ(Controller().GetProfiles()->GetProfilesCount(), 1);
    EXPECT_EQ(StageNames(), Names{L"MainMenu"});
    again->Run();
}

TEST_F(Flow, TheGameStartsShowsPausesAndGoesBackToTheMenu)
{
    auto app = Start();
    CController &controller = Controller();
    controller.OnDialogResult(L"CreateProfile", 1, L"Anna");
    GetStage()->PopUntil(L"MainMenu", 0, 0);
    EXPECT_TRUE(controller.EnsureProfile()); // not started yet
    EXPECT_FALSE(controller.ShowGameMenu()); // no game on the stage

    controller.ShowGameModeMenu(nullptr, L"ChapterSE", 3);
    auto *modes = dynamic_cast<GameModeDialogBase *>(GetStage()->FindActorWidget(L"GameModeMenu"));
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->GetSelectedMode(), 3);
    EXPECT_EQ(modes->GetResultText(), L"ChapterSE");
    modes->SetState(CGameDialogBase::kShown);
    modes->OnButtonPressed(GameModeDialogBase::kOkButton);
    for (int tick = 0; tick < 500 && GetStage()->HasActor(L"GameModeMenu"); ++tick)
        app->GetWidgetManager()->UpdateFrame();
    UpdateUntilPushed(*app, L"Game");
    EXPECT_EQ(StageNames(), (Names{L"MainMenu", L"Game"}));
    ASSERT_NE(controller.GetGame(), nullptr);
    EXPECT_EQ(controller.GetGame()->GetChapter(), L"ChapterSE");
    EXPECT_TRUE(GetStage()->HasActor(L"Game"));
    EXPECT_FALSE(controller.EnsureProfile()); // the first game marked the profile started

    // Continue keeps the running game.
    GameWidget *running = controller.GetGame();
    controller.StartChapter(L"ChapterSE", false, -1);
    EXPECT_EQ(controller.GetGame(), running);

    // Focus loss opens the pause menu (which pauses audio); a second time it is on top already.
    GetStage()->PopUntil(L"Game", 0, 0);
    app->LostFocus();
    EXPECT_EQ(GetStage()->GetTopName(), L"GameMenu");
    EXPECT_TRUE(app->IsAudioPaused());
    EXPECT_FALSE(controller.ShowGameMenu());
    app->GotFocus();
    EXPECT_TRUE(app->IsAudioPaused()); // the pause menu keeps it paused
    // Covered by a box, the menu is brought back instead of made again.
    controller.ShowMessageBoxText(L"header", L"text");
    EXPECT_TRUE(controller.ShowGameMenu());
    EXPECT_EQ(StageNames(), (Names{L"MainMenu", L"Game", L"MessageBox", L"GameMenu"}));

    controller.ReturnToMainMenu(0);
    EXPECT_EQ(StageNames(), Names{L"MainMenu"});
    EXPECT_FALSE(app->IsAudioPaused());
    EXPECT_TRUE(fs::exists(app->UserFolder() / "profile_0.xml"));
    app->Run();
}

TEST_F(Flow, ScreensTheFactoryDoesNotMakeAreNotPushed)
{
    auto app = Start();
    CController &controller = Controller();
    controller.OnDialogResult(L"CreateProfile", 1, L"Anna");
    GetStage()->PopUntil(L"MainMenu", 0, 0);
    for (auto show : {+[](CController &c) { c.ShowCredits(false); }, +[](CController &c) { c.ShowSurvey(); },
                      +[](CController &c) { c.ShowRating(); }})
        show(controller);
    EXPECT_EQ(StageNames(), Names{L"MainMenu"});
    controller.ShowQuitConfirmation();
    controller.ShowQuitConfirmation();
    EXPECT_EQ(StageNames(), (Names{L"MainMenu", L"QuitConfirmation"}));
    app->Run();
    const std::vector<std::string> bodies = logBodies(app->UserFolder() / "log.txt");
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), "[Controller::Push] No screen \"Credits\" to show."),
              bodies.end());
}

TEST_F(Flow, DialogResultsProfileSettingsAndChapters)
{
    auto app = Start();
    CController &controller = Controller();
    EXPECT_EQ(controller.GetProfileSetting(2), 0); // no profile selected
    EXPECT_EQ(controller.GetProfileSetting(1), app->IsWindowed() ? 0 : 1); // answers without one
    controller.OnDialogResult(L"CreateProfile", 0, L"Nobody");
    EXPECT_EQ(controller.GetProfiles()->GetProfilesCount(), 0);
    controller.OnDialogResult(L"CreateProfile", 1, L"Anna");
    EXPECT_EQ(controller.GetProfiles()->GetProfilesCount(), 1);
    controller.OnDialogResult(L"GameModeMenu", -1, L"ChapterSE");
    EXPECT_EQ(controller.GetGame(), nullptr);
    controller.OnDialogResult(L"Unknown", 1, L"");

    ProfileInfo &anna = *controller.GetProfiles()->GetSelectedProfile();
    anna.Sound = 70;
    anna.Music = 60;
    anna.Completed = 1;
    const std::pair<int, int> settings[] = {{2, 70}, {5, 60}, {8, 0}, {11, 1}, {10, 0}, {12, 0}};
    for (auto [id, value] : settings)
        EXPECT_EQ(controller.GetProfileSetting(id), value) << id;

    controller.SetChapterCompleted(L"ChapterCE", true);
    EXPECT_EQ(controller.GetProfileSetting(11), 3);
    EXPECT_TRUE(controller.IsChapterCompleted(L"ChapterCE"));
    EXPECT_FALSE(controller.IsChapterCompleted(L"ChapterXX"));
    controller.SetChapterCompleted(L"ChapterHE", true);
    controller.SetChapterCompleted(L"ChapterSE", false);
    EXPECT_EQ(controller.GetProfileSetting(11), 6);

    // A restart clears the chapter's bit and starts it anew in mode 1.
    controller.OnDialogResult(L"RestartGame", 1, L"ChapterCE");
    EXPECT_EQ(controller.GetProfileSetting(11), 4);
    ASSERT_NE(controller.GetGame(), nullptr);
    EXPECT_EQ(controller.GetGame()->GetChapter(), L"ChapterCE");
    controller.SetProfileExtraValue(L"SEX", 2);
    EXPECT_EQ(anna.Extra[L"SEX"], 2);
    app->Run();
}

// The scenes below the map stop rendering while it is on the stage.
TEST_F(Flow, TheMapIsOpenFromItsPushToItsPop)
{
    WriteRoom(m_data.path());
    auto app = Start();
    CController &controller = Controller();
    controller.OnDialogResult(L"CreateProfile", 1, L"Anna");
    controller.StartChapter(L"ChapterSE", false, 1);
    controller.ShowGame(false, true);
    CGameContainer *game = controller.GetGameContainer();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->GetTopSceneName(), L"T_ROOM");
    EXPECT_FALSE(game->IsMapOpen());
    game->ShowMap();
    ASSERT_TRUE(GetStage()->HasActor(L"Map"));
    EXPECT_TRUE(game->IsMapOpen());
    GetStage()->PopActor(L"Map", 0, 0);
    EXPECT_FALSE(game->IsMapOpen());
    app->Run();
}

// A developer checkpoint that holds no game leaves the running game as it
// was, and the file where it lies: the game's own folder is never written.
TEST_F(Flow, AnUnreadableCheckpointLeavesTheRunningGame)
{
    WriteRoom(m_data.path());
    const ScopedWorkingFolder startedBesideTheData(m_data.str());
    testsupport::writeFile(m_data / "_checkpoints/checkpoint_3.xml", "<Root><Container Name=\"cut");
    auto app = Start();
    CController &controller = Controller();
    controller.OnDialogResult(L"CreateProfile", 1, L"builder");
    controller.StartChapter(L"ChapterSE", false, 1);
    controller.ShowGame(false, true);
    const GameWidget *running = controller.GetGame();
    ASSERT_NE(running, nullptr);
    EXPECT_FALSE(controller.LoadCheckpoint(L"checkpoint_3.xml"));
    EXPECT_EQ(controller.GetGame(), running);
    EXPECT_EQ(GetStage()->GetTopName(), L"Game");
    EXPECT_EQ(controller.GetGameContainer()->GetTopSceneName(), L"T_ROOM");
    EXPECT_EQ(testsupport::readFile(m_data / "_checkpoints/checkpoint_3.xml"), "<Root><Container Name=\"cut");
    EXPECT_FALSE(fs::exists(m_data / "_checkpoints/damaged"));
    EXPECT_FALSE(fs::exists(m_data / "damaged"));
    app->Run();
}

TEST_F(Flow, DeveloperKeys)
{
    WriteRoom(m_data.path());
    auto app = Start();
    CController &controller = Controller();
    controller.OnDialogResult(L"CreateProfile", 1, L"TESTER"); // a developer name in other letter case
    EXPECT_TRUE(controller.HasDebugFlag(CController::kDeveloperMode));
    struct Case {
        int key;
        bool pressed;
        bool developer;
        bool game;
        const wchar_t *top;
        DeveloperKeyEffect effect;
    };
    using E = DeveloperKeyEffect;
    const Case cases[] = {
        {K_VK_TAB, false, false, false, L"MainMenu", E::ToggleView},
        {K_VK_A + 20, false, true, false, L"MainMenu", E::SetExtras},
        {K_VK_A + 20, false, false, false, L"MainMenu", E::None},
        {K_VK_A + 20, true, true, false, L"MainMenu", E::None},
        {K_VK_A + 7, false, true, false, L"MainMenu", E::None},
        {K_VK_F1 + 4, true, true, false, L"MainMenu", E::LoadCheckpoint},
        {K_VK_F1 + 4, true, false, false, L"MainMenu", E::None},
        // From here on a game exists.
        {K_VK_A + 7, false, true, true, L"Game", E::UseHint},
        {K_VK_SPACE, false, true, true, L"Game", E::None}, // no active task
        {K_VK_HOME, false, true, true, L"Game", E::ShowConsole},
        {K_VK_HOME, false, true, true, L"Console", E::None},
        {K_VK_TAB, false, true, true, L"Console", E::None},
    };
    for (const Case &c : cases) {
        if (c.game && !controller.GetGame())
            controller.StartChapter(L"ChapterSE", false, 1);
        controller.SetDebugFlags(c.developer ? 0x9 : 0);
        QVCommon::WidgetWrapper top;
        GetStage()->PushActor(c.top, &top, nullptr, false, 0);
        EXPECT_EQ(RunDeveloperKey(controller, GetStage(), c.key, c.pressed), c.effect) << c.key;
        GetStage()->PopActor(c.top, 0, 0);
    }
    // H shows a hint at once and Space completes every item of the active task.
    controller.SetDebugFlags(0x9);
    CGameContainer *game = controller.GetGameContainer();
    ASSERT_NE(game, nullptr);
    game->GetHint()->Update(CHint::kFlightMs);
    game->GetHint()->Update(CHint::kFlightMs);
    ASSERT_EQ(game->GetHint()->GetFlightState(), CHint::kFlightIdle);
    EXPECT_EQ(RunDeveloperKey(controller, GetStage(), K_VK_A + 7, false), E::UseHint);
    EXPECT_EQ(game->GetHint()->GetFlightState(), CHint::kFlightFlying);
    CTaskBase *quest = game->GetDatabase()->GetScene(L"T_ROOM")->FindTask(L"chores");
    ASSERT_NE(quest, nullptr);
    quest->Activate();
    ASSERT_EQ(game->GetActiveTask(), quest);
    EXPECT_EQ(RunDeveloperKey(controller, GetStage(), K_VK_SPACE, false), E::CompleteTask);
    EXPECT_TRUE(quest->IsCompleted());

    // Tab toggles the view in developer mode and sets it without.
    RunDeveloperKey(controller, GetStage(), K_VK_TAB, false);
    RunDeveloperKey(controller, GetStage(), K_VK_TAB, false);
    EXPECT_EQ(controller.GetDebugFlags() & 0x2, 0);
    controller.SetDebugFlags(0);
    RunDeveloperKey(controller, GetStage(), K_VK_TAB, false);
    RunDeveloperKey(controller, GetStage(), K_VK_TAB, false);
    EXPECT_EQ(controller.GetDebugFlags() & 0x2, 0x2);

    // Another profile switches developer mode off.
    controller.GetProfiles()->AddProfile(L"Anna");
    EXPECT_FALSE(controller.HasDebugFlag(CController::kDeveloperMode));
    app->Run();
}

TEST_F(Flow, TheCursorTurnsAFadeRoundWhereItIs)
{
    auto app = Start();
    CursorImplBase &cursor = *GetGameCursor();
    QVCommon::WidgetWrapper game;
    GetStage()->PushActor(L"Game", &game, nullptr, false, 0);
    cursor.Show(false);
    EXPECT_EQ(cursor.GetFadeState(), CursorImplBase::kDisappearing);
    for (int i = 0; i < 70; ++i)
        cursor.Update(10);
    EXPECT_EQ(cursor.GetFadeRemaining(), 300);
    cursor.Show(true);
    EXPECT_EQ(cursor.GetFadeState(), CursorImplBase::kAppearing);
    EXPECT_EQ(cursor.GetFadeRemaining(), 700);
    for (int i = 0; i < 70; ++i)
        cursor.Update(10);
    EXPECT_EQ(cursor.GetFadeState(), CursorImplBase::kShown);
    EXPECT_EQ(cursor.GetAlpha(), 255);
    GetStage()->PopActor(L"Game", 0, 0);
    app->Run();
}

// A game save that cannot be written is logged; the list and the CRC files
// still describe the files on disk, so the next start sets nothing aside.
TEST_F(Flow, AFailedSaveIsLoggedAndTheNextStartKeepsEverything)
{
    auto app = Start();
    CController &controller = Controller();
    controller.OnDialogResult(L"CreateProfile", 1, L"Anna");
    controller.StartChapter(L"ChapterSE", false, 1);
    const fs::path folder = app->UserFolder();
    // A folder where the save file should be: the rename over it fails.
    fs::create_directories(folder / "profile_0.xml" / "blocked");
    controller.SaveGame(0, true);
    app->Run();
    const std::vector<std::string> bodies = logBodies(folder / "log.txt");
    EXPECT_NE(std::find_if(bodies.begin(), bodies.end(),
                           [](const std::string &body) {
                               return body.rfind("[GameWidget::SaveGame] Cannot write the save file", 0) == 0;
                           }),
              bodies.end());
    EXPECT_TRUE(fs::is_directory(folder / "profile_0.xml" / "blocked"));

    auto again = Start();
    EXPECT_FALSE(Controller().AreProfilesInvalid());
    EXPECT_EQ(Controller().GetProfiles()->GetProfilesCount(), 1);
    EXPECT_TRUE(fs::exists(folder / "profile_0.xml" / "blocked"));
    again->Run();
}

// A save file that cannot be read is never written over: the game runs from
// an empty state and its saves are refused (logged), the file stays as it was.
TEST_F(Flow, AnUnreadableSaveFileIsKept)
{
    auto app = Start();
    const fs::path save = app->UserFolder() / "profile_7.xml";
    testsupport::writeFile(save, "<Container Name=\"Root\"><Int Name=");
    const std::string damaged = testsupport::readFile(save);
    GameWidget game(L"ChapterSE", QVCommon::StringToWString(save.string()), false, -1);
    // Moved into the damaged folder before anything is written; the next save starts afresh.
    bool kept = false;
    for (const auto &entry : fs::recursive_directory_iterator(app->UserFolder() / "damaged"))
        kept = kept || (entry.path().filename() == "profile_7.xml" && testsupport::readFile(entry.path()) == damaged);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(game.SaveGame());
    app->Run();
    const std::vector<std::string> bodies = logBodies(app->UserFolder() / "log.txt");
    EXPECT_NE(std::find_if(bodies.begin(), bodies.end(),
                           [](const std::string &body) { return body.find("holds no saved game") != std::string::npos; }),
              bodies.end());
}

// An application that started up and went without entering its loop takes
// down its stage, controller, services and cursor with it, so that the next
// application of the process starts from nothing left behind.
TEST_F(Flow, AnApplicationThatNeverRanTakesDownWhatItMade)
{
    Start().reset();
    EXPECT_EQ(GetStage(), nullptr);
    EXPECT_EQ(GetController(), nullptr);
    EXPECT_EQ(GetThirdPartySdkManager(), nullptr);
    EXPECT_EQ(GetGameCursor(), nullptr);

    auto app = Start();
    EXPECT_EQ(StageNames(), (Names{L"MainMenu", L"CreateProfile"}));
    app->Run();
    EXPECT_EQ(GetStage(), nullptr);
}
