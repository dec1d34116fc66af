// The flow demo run headless in process with a script of steps, for the tests
// that play it as a player or developer would: each step waits until its
// condition holds, then acts through the application's event queue. The
// stage's actors are recorded before every action, a frame is saved when
// asked, and an impatient player clicks through the splash sequence. Game
// time runs on a stepped clock, as fast as the machine allows, and only
// one tick in a hundred is drawn (and the tick a frame is saved): the steps look
// at the game's state, not at its pixels. The fixture gives every test its
// own user folder, so parallel runs never meet.
#pragma once

#include "engine/image/image_codecs.h"
#include "engine/window/KEvent.h"
#include "engine/window/KWindow.h"
#include "framework/common/app/LoopClock.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/media_factory.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/TransitionFade.h"
#include "framework/common/ui/UIButton.h"
#include "framework/common/ui/WidgetManager.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/dialogs/CGameDialogBase.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/media/sound/sound_factory.h"
#include "platform/audio/output_device_probe.h"
#include "platform/tests/ScopedEnv.h"
#include "testsupport/TempDir.h"
#include "testsupport/UnseenFrame.h"
#include "tools/flowdemo/FlowDemoApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace flowdemo::testing {

using Names = std::vector<std::wstring>;

inline Names StageNames()
{
    Names names;
    if (QVCommon::Stage *stage = QVGame::GetStage())
        for (const QVCommon::StageActor &actor : stage->GetActors())
            names.push_back(actor.GetName());
    return names;
}

inline bool TopIs(const std::wstring &name)
{
    return QVGame::GetStage() && QVGame::GetStage()->GetTopName() == name;
}

inline QVGame::CGameDialogBase *ShownDialog(const std::wstring &name)
{
    QVCommon::Stage *stage = QVGame::GetStage();
    if (!stage || stage->GetTopName() != name)
        return nullptr;
    auto *dialog = dynamic_cast<QVGame::CGameDialogBase *>(stage->FindActorWidget(name));
    return dialog && dialog->IsShown() ? dialog : nullptr;
}

// A screen transition covers the screen and takes the clicks while it runs.
inline bool Fading()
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

// The flow demo on the game folder, shown one to one at 1366 by 800.
class ScriptedDemo : public FlowDemoApp {
public:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };

    // A minigame id starts the demo in that minigame, as flowdemo --minigame does.
    explicit ScriptedDemo(std::vector<Step> steps, std::wstring startMinigame = std::wstring())
        : FlowDemoApp(std::wstring(), std::move(startMinigame)), m_steps(std::move(steps))
    {
        SetLoopClock(m_clock);
    }

    // For a test that listens to the audio device, which plays in real time.
    void RunInRealTime() { SetLoopClock(QVCommon::EngineClock()); }

    void AutoDetectWindowDimensions(KWindow *) override
    {
        m_windowScale = 1.0f;
        ChooseWideWindow(1366, 800);
    }
    void Update() override
    {
        FlowDemoApp::Update();
        if (++m_ticks > tickLimit) { // the script is stuck
            Quit(true);
            return;
        }
        if (QVGame::GetStage() && QVGame::GetStage()->GetTopName() == L"Logo" && m_ticks % 10 == 0)
            Click(683, 400);
        if (m_next < m_steps.size() && m_steps[m_next].ready()) {
            stages.push_back(StageNames());
            m_steps[m_next++].act();
        }
    }
    void Draw(QVCommon::Graphics *graphics) override
    {
        if (!FrameDue())
            return;
        const testsupport::UnseenFrame unseen(shotPath.empty());
        FlowDemoApp::Draw(graphics);
    }
    // Without display sync the loop accounts its lag itself before every
    // update, so a frame left out owes it nothing.
    int PresentFrame(int &lastTime, double &lag) override
    {
        return FrameDue() ? FlowDemoApp::PresentFrame(lastTime, lag) : GetTime();
    }
    void DrawOverlay() override
    {
        if (!shotPath.empty() && m_window && m_window->saveBackBuffer(shotPath.c_str(), K_IMAGE_PNG, 0, 0))
            shotPath.clear();
    }
    bool Finished() const { return m_next == m_steps.size(); }
    // Ticks of 10 ms of game time after which the script counts as stuck.
    int tickLimit = 3000;
    std::filesystem::path UserFolder() const
    {
        return std::filesystem::path(QVCommon::WStringToString(QVCommon::GetUserDataPath()));
    }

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
    void Release(int keyCode)
    {
        QVCommon::InjectedEvent key;
        key.type = K_EVENT_KEYUP;
        key.keyCode = keyCode;
        InjectEvent(key);
    }

    std::vector<Names> stages;
    std::string shotPath;

private:
    static constexpr int kTicksPerFrame = 100;
    bool FrameDue() const { return m_ticks % kTicksPerFrame == 0 || !shotPath.empty(); }

    QVCommon::SteppedClock m_clock;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_ticks = 0;
};

// A user folder of the test's own and the sound factory the demo plays with.
// The process keeps the user folder it found first: a test that did not
// forget it would play on in the folder (and the profiles and saves) of the
// test before it.
class FlowDemoTest : public ::testing::Test {
protected:
    FlowDemoTest() : m_env{"XDG_DATA_HOME", (m_home / "data").string()}
    {
        QVCommon::ForgetUserDataPath();
        QVCommon::AddSoundToMediaFactory(m_media);
        QVCommon::SetMediaFactory(m_media);
    }
    ~FlowDemoTest() override
    {
        QVCommon::SetMediaFactory({});
        platform::setOutputDeviceCounter(nullptr);
        QVCommon::ForgetUserDataPath();
    }

    testsupport::TempDir m_home;
    ScopedEnv m_env;
    QVCommon::MediaFactory m_media;
};

} // namespace flowdemo::testing
