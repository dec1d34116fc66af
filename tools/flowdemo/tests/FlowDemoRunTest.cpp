// The flow demo as a new player meets it, run headless in process with its
// input injected through the application's event queue: the splash sequence
// clicked through, the name entry on first start, a profile written with the typed name, New game through the
// difficulty choice into the game, the HUD's diary, hint and menu buttons, the pause menu on focus loss, back to
// the main menu, and Quit through its question. A frame of the main menu
// under the question is read back.
#include "tools/flowdemo/tests/ScriptedDemo.h"

#include "engine/image/image_codecs.h"
#include "framework/common/tests/LogLines.h"
#include "framework/game/dialogs/CGameDialogBase.h"
#include "framework/game/dialogs/MainMenuBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/flow/TutorialDialogBase.h"
#include "framework/game/play/hints/CHint.h"
#include "testsupport/flowdemo/DemoHud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace QVGame;

namespace {

using flowdemo::testing::Names;
using flowdemo::testing::ScriptedDemo;
using flowdemo::testing::ShownDialog;
using flowdemo::testing::Fading;
using flowdemo::testing::TopIs;

using flowdemo::DemoHud;
using QVCommon::UIButton;

class FlowDemoRun : public flowdemo::testing::FlowDemoTest {};

DemoHud *Hud()
{
    CGameContainer *container = GetController() ? GetController()->GetGameContainer() : nullptr;
    return container ? dynamic_cast<DemoHud *>(container->GetHud()) : nullptr;
}

} // namespace

TEST_F(FlowDemoRun, ANewPlayerNamesAProfilePlaysPausesAndQuits)
{
    platform::setOutputDeviceCounter([] { return 1; });
    ScriptedDemo *app = nullptr;
    fs::path profiles;
    int gameTicks = 0;
    std::vector<ScriptedDemo::Step> steps = {
        // The splash sequence comes first.
        {[] { return TopIs(L"Logo"); }, [] {}},
        // Then the name entry asks; OK is refused while the name is empty.
        {[] { return ShownDialog(L"CreateProfile") != nullptr; },
         [&] {
             CGameDialogBase *entry = ShownDialog(L"CreateProfile");
             EXPECT_EQ(entry->GetButtons()[0]->state, QVCommon::UIButton::kDisabled);
             app->Type(L"Anna!");
         }},
        {[] {
             CGameDialogBase *entry = ShownDialog(L"CreateProfile");
             return entry && entry->GetButtons()[0]->state != QVCommon::UIButton::kDisabled && !Fading();
         },
         [&] { app->ClickButton(*ShownDialog(L"CreateProfile")->GetButtons()[0]); }},
        // New game asks for the difficulty; OK starts the chapter.
        {[] { return TopIs(L"MainMenu"); },
         [&] {
             profiles = app->UserFolder() / "profiles.xml";
             app->ClickButton(*GetController()->GetMainMenu()->GetButtons()[0]);
         }},
        {[] { return ShownDialog(L"GameModeMenu") != nullptr; },
         [&] { app->ClickButton(*ShownDialog(L"GameModeMenu")->GetButtons()[4]); }},
        // The first scene asks a new player whether to play with the tutorial, once and over the
        // game (it is asked while the scene loads, before the game is on the screen): yes.
        {[] { return ShownDialog(L"TutorialAsk") != nullptr && !Fading(); },
         [&] { app->ClickButton(*ShownDialog(L"TutorialAsk")->GetButtons()[0]); }},
        // The panel's step (asked for here; the barn asks for it once the bucket is in the
        // panel) shows and is photographed; its skip button turns the tutorial off.
        {[] { return TopIs(L"Game") && !Fading(); },
         [] { GetController()->GetGameContainer()->QueueTutorial(L"6_inventory", 0); }},
        {[] { return ShownDialog(L"Tutorial") != nullptr && !Fading(); },
         [&] { app->shotPath = (app->UserFolder() / "tutorial.png").string(); }},
        {[&] { return app->shotPath.empty(); },
         [&] { app->ClickButton(*ShownDialog(L"Tutorial")->GetButtons()[0]); }},
        // A click on an empty place then closes the step.
        {[] { return ShownDialog(L"Tutorial")->GetButtons()[0]->state == UIButton::kHeld; },
         [&] {
             EXPECT_TRUE(GetController()->GetGameContainer()->GetTutorialDialog()->tutorialsOff);
             app->Click(900, 60);
         }},
        // In the game (once its fade has ended), the HUD's diary button opens the diary, which
        // is photographed; a click beside the book closes it.
        {[&] { return TopIs(L"Game") && ++gameTicks > 100; },
         [&] { app->shotPath = (app->UserFolder() / "game.png").string(); }},
        {[&] { return app->shotPath.empty(); },
         [&] { app->Click(flowdemo::DemoHud::kDiaryX + 35, flowdemo::DemoHud::kDiaryY + 35); }},
        {[] { return ShownDialog(L"Book") != nullptr; },
         [&] { app->shotPath = (app->UserFolder() / "diary.png").string(); }},
        {[&] { return app->shotPath.empty(); }, [&] { app->Click(5, 5); }},
        // Back in the game, the hint button gives a hint and stays disabled while it reloads.
        {[] { return TopIs(L"Game") && Hud() && Hud()->buttons[DemoHud::kHint]->state != UIButton::kDisabled; },
         [&] { app->ClickButton(*Hud()->buttons[DemoHud::kHint]); }},
        {[] { return Hud()->buttons[DemoHud::kHint]->state == UIButton::kDisabled; },
         [&] {
             const CHint *hint = GetController()->GetGameContainer()->GetHint();
             EXPECT_FALSE(hint->IsReady());
             EXPECT_LT(hint->GetReloadFraction(), 1.0f);
             app->ClickButton(*Hud()->buttons[DemoHud::kMenu]);
         }},
        // The menu button opens the pause menu; so does losing the focus.
        {[] { return ShownDialog(L"GameMenu") != nullptr; },
         [&] { app->ClickButton(*ShownDialog(L"GameMenu")->GetButtons()[0]); }},
        {[] { return TopIs(L"Game"); }, [&] { app->Send(K_EVENT_DEACTIVATED); }},
        {[] { return ShownDialog(L"GameMenu") != nullptr; },
         [&] {
             app->Send(K_EVENT_ACTIVATED);
             app->ClickButton(*ShownDialog(L"GameMenu")->GetButtons()[1]);
         }},
        // Quit asks, and the question is photographed over the menu.
        {[] {
             return TopIs(L"MainMenu");
         },
         [&] { app->ClickButton(*GetController()->GetMainMenu()->GetButtons()[2]); }},
        {[] { return ShownDialog(L"QuitConfirmation") != nullptr; },
         [&] { app->shotPath = (app->UserFolder() / "shot.png").string(); }},
        {[&] { return app->shotPath.empty(); },
         [&] { app->ClickButton(*ShownDialog(L"QuitConfirmation")->GetButtons()[0]); }},
    };
    ScriptedDemo demo(steps);
    app = &demo;
    ASSERT_TRUE(demo.Init());
    demo.Run();
    EXPECT_TRUE(demo.Finished());
    EXPECT_FALSE(demo.HasFatalError());

    const std::vector<Names> expected = {
        {L"Logo"},
        {L"MainMenu", L"CreateProfile"},
        {L"MainMenu", L"CreateProfile"},
        {L"MainMenu"},
        {L"MainMenu", L"GameModeMenu"},
        {L"MainMenu", L"Game", L"TutorialAsk"},
        {L"MainMenu", L"Game"},
        {L"MainMenu", L"Game", L"Tutorial"},
        {L"MainMenu", L"Game", L"Tutorial"},
        {L"MainMenu", L"Game", L"Tutorial"},
        {L"MainMenu", L"Game"},
        {L"MainMenu", L"Game"},
        {L"MainMenu", L"Game", L"Book"},
        {L"MainMenu", L"Game", L"Book"},
        {L"MainMenu", L"Game"},
        {L"MainMenu", L"Game"},
        {L"MainMenu", L"Game", L"GameMenu"},
        {L"MainMenu", L"Game"},
        {L"MainMenu", L"Game", L"GameMenu"},
        {L"MainMenu"},
        {L"MainMenu", L"QuitConfirmation"},
        {L"MainMenu", L"QuitConfirmation"},
    };
    EXPECT_EQ(demo.stages, expected);

    // "!" is not allowed: the profile is "Anna", written before the game started.
    const std::string list = testsupport::readFile(profiles);
    EXPECT_NE(list.find("Anna\""), std::string::npos) << list;
    EXPECT_TRUE(fs::exists(profiles.parent_path() / "profile_0.xml"));
    const std::vector<std::string> bodies = logBodies(profiles.parent_path() / "log.txt");
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), "[GameAppBase::ShutdownHook] Shutdown cursor."), bodies.end());

    // The game's message box: its window at ((1366 - 600) / 2, (800 - 400) / 2) over the dimmed menu.
    const std::string bytes = testsupport::readFile(profiles.parent_path() / "shot.png");
    KImageData frame;
    ASSERT_TRUE(decodeImageData(frame, K_IMAGE_PNG, reinterpret_cast<const unsigned char *>(bytes.data()),
                                bytes.size()));
    ASSERT_EQ(frame.width, 1366);
    ASSERT_EQ(frame.height, 800);
    auto pixel = [&](int x, int y) {
        const uint32_t p = frame.pixels[static_cast<size_t>(y) * frame.width + static_cast<size_t>(x)];
        return QVCommon::Color(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF, 255);
    };
    auto near = [](const QVCommon::Color &a, const QVCommon::Color &b) {
        return std::abs(a.r - b.r) <= 12 && std::abs(a.g - b.g) <= 12 && std::abs(a.b - b.b) <= 12;
    };
    // The window picture is an ellipse 8 pixels inside its 600 by 400 box:
    // probes on its axes, just inside and just outside its edge.
    const QVCommon::Color window(0x4a, 0x5a, 0x7c, 255);
    const int left = 383;
    const int top = 200;
    const int middle = top + 200;
    for (auto [x, y] : {std::pair{left + 12, middle}, {left + 588, middle}, {left + 300, top + 12}, {800, top + 37}})
        EXPECT_TRUE(near(pixel(x, y), window)) << x << "," << y;
    for (auto [x, y] : {std::pair{left + 4, middle}, {left + 596, middle}, {left + 300, top + 4}, {800, top - 5}})
        EXPECT_FALSE(near(pixel(x, y), window)) << x << "," << y;

    // The step "6_inventory" of the wide screen's file: its window at (533, 240) and its
    // spotlight over the panel, the screen around it darkened.
    const std::string tutorialBytes = testsupport::readFile(profiles.parent_path() / "tutorial.png");
    ASSERT_TRUE(decodeImageData(frame, K_IMAGE_PNG,
                                reinterpret_cast<const unsigned char *>(tutorialBytes.data()), tutorialBytes.size()));
    const QVCommon::Color tutorialWindow(0x2c, 0x3a, 0x5a, 255);
    for (auto [x, y] : {std::pair{533 + 10, 240 + 10}, {533 + 490, 240 + 100}})
        EXPECT_TRUE(near(pixel(x, y), tutorialWindow)) << x << "," << y;
    EXPECT_FALSE(near(pixel(533 - 10, 240 + 10), tutorialWindow));
    const QVCommon::Color darkened = pixel(100, 100);
    const std::string gameBytes = testsupport::readFile(profiles.parent_path() / "game.png");
    ASSERT_TRUE(decodeImageData(frame, K_IMAGE_PNG, reinterpret_cast<const unsigned char *>(gameBytes.data()),
                                gameBytes.size()));
    const QVCommon::Color plain = pixel(100, 100);
    EXPECT_GT(plain.r, 40);
    EXPECT_NEAR(darkened.r, plain.r * (255 - 125) / 255, 12);
    EXPECT_NEAR(darkened.g, plain.g * (255 - 125) / 255, 12);

    // The diary's book, 1100 by 700 and centred: transparent for 12 pixels, then an
    // outline 30 pixels wide, then the book's colour.
    const std::string diaryBytes = testsupport::readFile(profiles.parent_path() / "diary.png");
    ASSERT_TRUE(decodeImageData(frame, K_IMAGE_PNG, reinterpret_cast<const unsigned char *>(diaryBytes.data()),
                                diaryBytes.size()));
    const QVCommon::Color book(0x7a, 0x5a, 0x34, 255);
    for (auto [x, y] : {std::pair{683, 400}, {133 + 60, 400}, {683, 50 + 60}})
        EXPECT_TRUE(near(pixel(x, y), book)) << x << "," << y;
    for (auto [x, y] : {std::pair{133 + 6, 400}, {683, 50 + 6}, {60, 400}})
        EXPECT_FALSE(near(pixel(x, y), book)) << x << "," << y;
}

TEST_F(FlowDemoRun, WithoutAnAudioDeviceTheNoSoundBoxIsOnTop)
{
    platform::setOutputDeviceCounter([] { return 0; });
    ScriptedDemo *app = nullptr;
    std::vector<ScriptedDemo::Step> steps = {
        {[] { return TopIs(L"Logo"); }, [] {}},
        {[] { return ShownDialog(L"MessageBox") != nullptr; }, [&] { app->Quit(true); }},
    };
    ScriptedDemo demo(steps);
    app = &demo;
    ASSERT_TRUE(demo.Init());
    demo.Run();
    EXPECT_EQ(demo.stages, (std::vector<Names>{{L"Logo"}, {L"MainMenu", L"CreateProfile", L"MessageBox"}}));
}
