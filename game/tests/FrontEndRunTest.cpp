// The game's front end as a new player meets it, run headless on a stepped
// clock with its input injected through the application's event queue: the
// splash sequence, the name (a character outside the set refused, OK only
// for a valid new name, Enter), the narrator's voice, Play into the chapter
// menu (the locked card's padlock shakes), the main story's card, the
// difficulty on Casual, OK into the barn; the pause notice when the window
// loses the focus while the HUD is away, the full pause menu once the HUD
// is back, the options standing higher over it, Main menu, and Play back
// into the barn at once. A frame of each step is read back.
#include "game/tests/FrontEndFixture.h"

#include "engine/image/KImageData.h"
#include "engine/image/image_codecs.h"
#include "engine/window/KEvent.h"
#include "engine/window/KWindow.h"
#include "framework/common/app/LoopClock.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/ui/TransitionFade.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hud/CHudBase.h"
#include "game/dialogs/GameMenu.h"
#include "game/dialogs/GameModeDialog.h"
#include "game/dialogs/OptionsDialog.h"
#include "game/dialogs/ProfileCreateDialog.h"
#include "game/dialogs/VoiceChoiceDialog.h"
#include "game/menus/ChapterMenu.h"
#include "game/menus/MainMenu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kTickMs = 10;
constexpr int kMaxTicks = 12000; // two minutes of game time: the script is stuck

bool Fading()
{
    QVCommon::WidgetManager *widgets = QVCommon::GetAppBase()->GetWidgetManager();
    for (QVCommon::Widget *child : widgets->GetChildren())
        if (dynamic_cast<QVCommon::TransitionFade *>(child))
            return true;
    return false;
}

// The named dialog, when it is the top of the stage and fully shown.
template <typename Dialog> Dialog *Shown(const std::wstring &name)
{
    QVCommon::Stage *stage = QVGame::GetStage();
    if (!stage || stage->GetTopName() != name || Fading())
        return nullptr;
    auto *dialog = dynamic_cast<Dialog *>(stage->FindActorWidget(name));
    auto *base = dynamic_cast<QVGame::CGameDialogBase *>(dialog);
    return dialog && (!base || base->IsShown()) ? dialog : nullptr;
}

bool InTheBarn()
{
    QVGame::CGameContainer *container = QVGame::GetController()->GetGameContainer();
    return QVGame::GetStage()->GetTopName() == L"Game" && !Fading() && container &&
           container->GetTopSceneName() == L"S_1_BARN";
}

// The game on the stepped clock: each step waits until it is ready, its
// frame is saved and read back, then it acts through the event queue.
class FrontEndRunApp : public gametest::TestGameApp {
public:
    struct Step {
        const char *name;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    FrontEndRunApp() { SetLoopClock(m_clock); }

    void AutoDetectWindowDimensions(KWindow *) override
    {
        m_windowScale = 1.0f;
        ChooseWideWindow(1366, 800);
    }
    void Update() override
    {
        Game::CGameApp::Update();
        if (++m_ticks > kMaxTicks)
            Quit(true);
    }
    int Run() override
    {
        while (!m_quitting && m_window && m_next < steps.size()) {
            StepTick(kTickMs);
            PerformSafeDeleteList();
            // A frame a second keeps every screen's drawing checked; the
            // frames read back are drawn at their steps.
            if (m_ticks % 100 == 0 && m_graphics)
                Draw(m_graphics);
            if (!steps[m_next].ready())
                continue;
            SaveFrame(steps[m_next].name);
            steps[m_next++].act();
        }
        PerformSafeDeleteList();
        ShutDown();
        return 0;
    }
    void DrawOverlay() override
    {
        if (!m_framePath.empty() && m_window->saveBackBuffer(m_framePath.c_str(), K_IMAGE_PNG, 0, 0))
            m_framePath.clear();
    }

    void Inject(int type, int x = 0, int y = 0, int keyCode = 100, int character = 0)
    {
        QVCommon::InjectedEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        event.button = 1;
        event.keyCode = keyCode;
        event.character = character;
        InjectEvent(event);
    }
    void Click(int x, int y)
    {
        Inject(K_EVENT_MOUSEMOVE, x, y);
        Inject(K_EVENT_MOUSEDOWN, x, y);
        Inject(K_EVENT_MOUSEUP, x, y);
    }
    void ClickButton(const QVCommon::UIButton &button) { Click(button.x + button.width / 2, button.y + button.height / 2); }

    std::vector<Step> steps;
    // Each step's frame as read back, by the step's name.
    std::vector<std::pair<std::string, KImageData>> frames;
    fs::path frameFolder;
    bool Finished() const { return m_next == steps.size(); }

private:
    void SaveFrame(const char *name)
    {
        m_framePath = (frameFolder / (std::string(name) + ".png")).string();
        const std::string path = m_framePath;
        Draw(m_graphics);
        PresentFrame(m_presentTime, m_lag);
        KImageData image;
        const std::string bytes = testsupport::readFile(path);
        if (!bytes.empty() &&
            decodeImageData(image, K_IMAGE_PNG, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()))
            frames.emplace_back(name, std::move(image));
    }

    QVCommon::SteppedClock m_clock;
    size_t m_next = 0;
    int m_ticks = 0;
    std::string m_framePath;
    int m_presentTime = 0;
    double m_lag = 0.0;
};

class FrontEndRun : public gametest::FrontEndFixture {};

bool Flat(const KImageData &image)
{
    for (size_t i = 1; i < image.pixelCount(); ++i)
        if (image.pixels[i] != image.pixels[0])
            return false;
    return true;
}

} // namespace

TEST_F(FrontEndRun, FirstStartToTheBarn)
{
    FrontEndRunApp *app = nullptr;
    testsupport::TempDir frames;
    using QVGame::CGameDialogBase;
    const auto top = [](const wchar_t *name) { return QVGame::GetStage()->GetTopName() == name && !Fading(); };
    bool padlockShook = false;
    int splashTicks = 0;
    int optionsY = 0;
    std::vector<FrontEndRunApp::Step> steps = {
        // A moment into the splash sequence, once it has faded in.
        {"splash", [&] { return top(L"Logo") && ++splashTicks > 150; }, [] {}},
        // The name first: Cancel hidden; '!' refused; OK once the name is valid; Enter.
        {"name",
         [] { return Shown<Game::ProfileCreateDialog>(L"CreateProfile") != nullptr; },
         [&] {
             auto *entry = Shown<Game::ProfileCreateDialog>(L"CreateProfile");
             EXPECT_EQ(entry->GetButtons()[1]->state, QVCommon::UIButton::kHidden);
             EXPECT_EQ(entry->GetButtons()[0]->state, QVCommon::UIButton::kHidden);
             for (wchar_t typed : std::wstring(L"Ann!"))
                 app->Inject(K_EVENT_CHAR, 0, 0, 100, typed);
         }},
        {"name_typed",
         [] {
             auto *entry = Shown<Game::ProfileCreateDialog>(L"CreateProfile");
             return entry && entry->GetButtons()[0]->state == QVCommon::UIButton::kNormal;
         },
         [&] {
             EXPECT_EQ(Shown<Game::ProfileCreateDialog>(L"CreateProfile")->GetTextbox()->GetDisplayText(), L"Ann");
             app->Inject(K_EVENT_KEYDOWN, 0, 0, K_VK_RETURN);
             app->Inject(K_EVENT_KEYUP, 0, 0, K_VK_RETURN);
         }},
        // The voice: OK appears with the first choice, which plays its sample.
        {"voice",
         [] { return Shown<Game::VoiceChoiceDialog>(L"VoiceChoice") != nullptr; },
         [&] {
             auto *voice = Shown<Game::VoiceChoiceDialog>(L"VoiceChoice");
             EXPECT_EQ(voice->GetButtons()[0]->state, QVCommon::UIButton::kHidden);
             gametest::RecordingSounds::events.clear();
             app->ClickButton(*voice->GetButtons()[Game::VoiceChoiceDialog::kFemale]);
         }},
        {"voice_chosen",
         [] {
             auto *voice = Shown<Game::VoiceChoiceDialog>(L"VoiceChoice");
             return voice && voice->GetButtons()[0]->state == QVCommon::UIButton::kNormal;
         },
         [&] {
             const auto &events = gametest::RecordingSounds::events;
             EXPECT_NE(std::find(events.begin(), events.end(), L"play global_voice_female 683"), events.end());
             app->ClickButton(*Shown<Game::VoiceChoiceDialog>(L"VoiceChoice")->GetButtons()[0]);
         }},
        // Play: the chapter menu; the locked card's padlock shakes as the pointer enters it.
        {"main_menu",
         [&] { return top(L"MainMenu"); },
         [&] {
             EXPECT_EQ(Profiles().GetExtraValue(L"SEX"), 2);
             app->ClickButton(*QVGame::GetController()->GetMainMenu()->GetButtons()[Game::MainMenu::kPlay]);
         }},
        {"chapter_menu",
         [] { return Shown<Game::ChapterMenu>(L"ChapterMenu") != nullptr; },
         [&] {
             auto *chapters = Shown<Game::ChapterMenu>(L"ChapterMenu");
             EXPECT_FALSE(chapters->IsUnlocked());
             float x = 0.0f, y = 0.0f;
             chapters->GetSprites()[Game::ChapterMenu::kBonusCard]->GetPosition(&x, &y);
             app->Inject(K_EVENT_MOUSEMOVE, static_cast<int>(x), static_cast<int>(y));
         }},
        {"padlock",
         [&] {
             auto *chapters = Shown<Game::ChapterMenu>(L"ChapterMenu");
             return chapters && chapters->GetHovered() == Game::ChapterMenu::kBonus;
         },
         [&] {
             auto *chapters = Shown<Game::ChapterMenu>(L"ChapterMenu");
             padlockShook = !chapters->GetPadlock()->IsActionDone();
             float x = 0.0f, y = 0.0f;
             chapters->GetSprites()[Game::ChapterMenu::kMainStoryCard]->GetPosition(&x, &y);
             app->Click(static_cast<int>(x), static_cast<int>(y));
         }},
        // The difficulty on Casual; OK enters the barn.
        {"difficulty",
         [] { return Shown<Game::GameModeDialog>(L"GameModeMenu") != nullptr; },
         [&] {
             auto *modes = Shown<Game::GameModeDialog>(L"GameModeMenu");
             EXPECT_EQ(modes->GetSelectedMode(), 1);
             EXPECT_EQ(modes->GetResultText(), L"ChapterSE");
             app->ClickButton(*modes->GetButtons()[Game::GameModeDialog::kOkButton]);
         }},
        // Casual has the tutorial: the barn asks about it first; no.
        {"tutorial_question",
         [] { return Shown<QVGame::CGameDialogBase>(L"TutorialAsk") != nullptr; },
         [&] { app->ClickButton(*Shown<QVGame::CGameDialogBase>(L"TutorialAsk")->GetButtons()[1]); }},
        // Away from the window while the HUD is put away (as a cut-scene
        // puts it away): the pause notice; a click resumes.
        {"barn", InTheBarn,
         [&] {
             QVGame::GetController()->GetGameContainer()->ShowHud(false, 0);
             app->Inject(K_EVENT_DEACTIVATED);
         }},
        {"pause_notice",
         [] { return Shown<Game::GameMenu>(L"GameMenu") != nullptr; },
         [&] {
             EXPECT_TRUE(Shown<Game::GameMenu>(L"GameMenu")->IsPauseOnly());
             app->Inject(K_EVENT_ACTIVATED);
             app->Click(683, 600);
         }},
        // The HUD back, its menu: the full pause menu; its Options stand higher.
        {"barn_again", InTheBarn,
         [&] {
             QVGame::GetController()->GetGameContainer()->ShowHud(true, 0);
             EXPECT_TRUE(QVGame::GetController()->ShowGameMenu());
         }},
        {"pause_menu",
         [] { return Shown<Game::GameMenu>(L"GameMenu") != nullptr; },
         [&] {
             auto *menu = Shown<Game::GameMenu>(L"GameMenu");
             EXPECT_FALSE(menu->IsPauseOnly());
             app->ClickButton(*menu->GetButtons()[Game::GameMenu::kOptions]);
         }},
        {"options_over_pause_menu",
         [] { return Shown<Game::OptionsDialog>(L"Options") != nullptr; },
         [&] {
             auto *options = Shown<Game::OptionsDialog>(L"Options");
             optionsY = options->GetBackY();
             app->ClickButton(*options->GetButtons()[Game::OptionsDialog::kOk]);
         }},
        {"pause_menu_again",
         [] { return Shown<Game::GameMenu>(L"GameMenu") != nullptr; },
         [&] { app->ClickButton(*Shown<Game::GameMenu>(L"GameMenu")->GetButtons()[Game::GameMenu::kMainMenu]); }},
        // Main menu saved the game; Play continues the barn at once.
        {"main_menu_again",
         [&] { return top(L"MainMenu"); },
         [&] {
             EXPECT_TRUE(Profiles().GetSelectedProfile()->Started);
             app->ClickButton(*QVGame::GetController()->GetMainMenu()->GetButtons()[Game::MainMenu::kPlay]);
         }},
        {"continued", InTheBarn, [&] { app->Quit(true); }},
    };
    FrontEndRunApp run;
    app = &run;
    run.steps = steps;
    run.frameFolder = frames.path();
    ASSERT_TRUE(run.Init());
    run.Run();
    EXPECT_TRUE(run.Finished());
    EXPECT_TRUE(padlockShook);
    EXPECT_EQ(optionsY, (800 - 620) / 2 - 60);
    ASSERT_EQ(run.frames.size(), steps.size());
    for (size_t i = 0; i < run.frames.size(); ++i) {
        const auto &[name, image] = run.frames[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(image.width, 1366);
        EXPECT_EQ(image.height, 800);
        EXPECT_FALSE(Flat(image));
        if (i > 0) {
            EXPECT_NE(image.pixels, run.frames[i - 1].second.pixels);
        }
    }
}
