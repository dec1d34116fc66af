// The flow demo as a new player meets it, run headless in process with its
// input injected through the application's event queue: the splash sequence
// clicked through, the name entry on first start, a profile written with the typed name, New game through the
// difficulty choice into the game, the pause menu on focus loss, back to
// the main menu, and Quit through its question. A frame of the main menu
// under the question is read back.
#include "engine/image/image_codecs.h"
#include "engine/window/KEvent.h"
#include "engine/window/KWindow.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/tests/LogLines.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/TransitionFade.h"
#include "framework/common/ui/WidgetManager.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/dialogs/CGameDialogBase.h"
#include "framework/game/dialogs/MainMenuBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/play/GameWidget.h"
#include "framework/media/sound/sound_factory.h"
#include "platform/audio/output_device_probe.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/TempDir.h"
#include "testsupport/flowdemo/FlowDemoApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace QVGame;

namespace {

using Names = std::vector<std::wstring>;

Names StageNames()
{
    Names names;
    if (QVCommon::Stage *stage = GetStage())
        for (const QVCommon::StageActor &actor : stage->GetActors())
            names.push_back(actor.GetName());
    return names;
}

// The flow demo on the game folder, shown one to one, with a script of
// steps: each waits until its condition holds, then acts. The stage's
// actors are recorded after every action; the frame is saved when asked.
class ScriptedDemo : public flowdemo::FlowDemoApp {
public:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };

    explicit ScriptedDemo(std::vector<Step> steps) : m_steps(std::move(steps)) {}

    void AutoDetectWindowDimensions(KWindow *) override
    {
        m_windowScale = 1.0f;
        ChooseWideWindow(1366, 800);
    }
    void Update() override
    {
        FlowDemoApp::Update();
        if (++m_ticks > 3000) { // 30 s of game time: the script is stuck
            Quit(true);
            return;
        }
        // An impatient player clicks through the splash sequence.
        if (GetStage() && GetStage()->GetTopName() == L"Logo" && m_ticks % 10 == 0)
            Click(683, 400);
        if (m_next < m_steps.size() && m_steps[m_next].ready()) {
            stages.push_back(StageNames());
            m_steps[m_next++].act();
        }
    }
    void DrawOverlay() override
    {
        if (!shotPath.empty() && m_window && m_window->saveBackBuffer(shotPath.c_str(), K_IMAGE_PNG, 0, 0))
            shotPath.clear();
    }
    bool Finished() const { return m_next == m_steps.size(); }
    fs::path UserFolder() const { return fs::path(QVCommon::WStringToString(QVCommon::GetUserDataPath())); }

    void Click(int x, int y)
    {
        QVCommon::InjectedEvent move;
        move.type = K_EVENT_MOUSEMOVE;
        move.x = x;
        move.y = y;
        InjectEvent(move);
        QVCommon::InjectedEvent press = move;
        press.type = K_EVENT_MOUSEDOWN;
        press.button = 1;
        InjectEvent(press);
        QVCommon::InjectedEvent release = press;
        release.type = K_EVENT_MOUSEUP;
        InjectEvent(release);
    }
    void ClickButton(const QVCommon::UIButton &button) { Click(button.x + button.width / 2, button.y + button.height / 2); }
    void Type(const std::wstring &text)
    {
        for (wchar_t c : text) {
            QVCommon::InjectedEvent typed;
            typed.type = K_EVENT_CHAR;
            typed.character = static_cast<int>(c);
            InjectEvent(typed);
        }
    }
    void Send(int type)
    {
        QVCommon::InjectedEvent event;
        event.type = type;
        InjectEvent(event);
    }

    std::vector<Names> stages;
    std::string shotPath;

private:
    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_ticks = 0;
};

CGameDialogBase *ShownDialog(const std::wstring &name)
{
    QVCommon::Stage *stage = GetStage();
    if (!stage || stage->GetTopName() != name)
        return nullptr;
    auto *dialog = dynamic_cast<CGameDialogBase *>(stage->FindActorWidget(name));
    return dialog && dialog->IsShown() ? dialog : nullptr;
}

bool TopIs(const std::wstring &name)
{
    return GetStage() && GetStage()->GetTopName() == name;
}

// A screen transition covers the screen and takes the clicks while it runs.
bool Fading()
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    QVCommon::WidgetManager *widgets = application ? application->GetWidgetManager() : nullptr;
    if (!widgets)
        return false;
    for (QVCommon::Widget *child : widgets->GetChildren())
        if (dynamic_cast<QVCommon::TransitionFade *>(child))
            return true;
    return false;
}

class FlowDemoRun : public ::testing::Test {
protected:
    FlowDemoRun() : m_env{"XDG_DATA_HOME", (m_home / "data").string()}
    {
        QVCommon::AddSoundToMediaFactory(m_media);
        QVCommon::SetMediaFactory(m_media);
    }
    ~FlowDemoRun() override
    {
        QVCommon::SetMediaFactory({});
        platform::setOutputDeviceCounter(nullptr);
    }

    testsupport::TempDir m_home;
    ScopedEnv m_env;
    QVCommon::MediaFactory m_media;
};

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
        // In the game (once its fade has ended), losing the focus opens the pause menu.
        {[&] { return TopIs(L"Game") && ++gameTicks > 100; }, [&] { app->Send(K_EVENT_DEACTIVATED); }},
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

    // The message box's window at ((1366 - 600) / 2, (800 - 400) / 3) over the dimmed menu.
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
    const int top = 133;
    const int middle = top + 200;
    for (auto [x, y] : {std::pair{left + 12, middle}, {left + 588, middle}, {left + 300, top + 12}, {800, 170}})
        EXPECT_TRUE(near(pixel(x, y), window)) << x << "," << y;
    for (auto [x, y] : {std::pair{left + 4, middle}, {left + 596, middle}, {left + 300, top + 4}, {800, 128}})
        EXPECT_FALSE(near(pixel(x, y), window)) << x << "," << y;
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
