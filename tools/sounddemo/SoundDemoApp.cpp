/*
 * Runs a timed sound script inside the framework's application loop. The constructor fixes the
 * data folder, the closing tick and a list of events with screen positions; InitHook then enters
 * the menu and reports its music and ambience. From there Update alone sets the pace: it compares
 * the tick count with the schedule, hands each due event to PlayEvent and quits at the closing
 * tick. Sound goes through the global controller, looked up again at each use.
 */
#include "tools/sounddemo/SoundDemoApp.h"

#include "framework/common/app/framework_globals.h"
#include "framework/media/sound/CAmbientSystem.h"
#include "framework/media/sound/CSoundController.h"
#include "framework/media/sound/CSoundDesign.h"

#include <cstdio>
#include <iterator>

namespace sounddemo {

namespace {

constexpr int kScreenWidth = 1366;
constexpr int kScreenHeight = 800;
constexpr int kTicksPerSecond = 100;
constexpr int kFirstEventTick = 150;
constexpr int kTicksBetweenEvents = 40;

QVCommon::CSoundController *Controller()
{
    // Gives null when the global is null or holds another kind of controller, so callers test the
    // result.
    return dynamic_cast<QVCommon::CSoundController *>(QVCommon::g_soundController);
}

} // namespace

SoundDemoApp::SoundDemoApp(const std::filesystem::path &data, int seconds)
    : m_data(data), m_lastTick(seconds * kTicksPerSecond)
{
    SetTitle(L"Sound Demo");
    SetGameFolderName(L"Sound Demo");
    SetScreenSize(kScreenWidth, kScreenHeight); // the game's logical screen
    // Every application object enters the executable's folder when it is made.
    std::filesystem::current_path(m_data);
    // Ten of the game's events, spread from the left edge to the right: the
    // interface clicks (WAV), a take of three files, the door named without
    // extension, and a streamed voice.
    static const wchar_t *const kNames[] = {L"global_button_click", L"global_menu_toggle", L"global_item_pickup",
                                            L"sg_take",             L"sg_door",            L"sg_zoom_in",
                                            L"sg_reveal",           L"global_hog_found",   L"sg_take",
                                            L"global_exitbutton_click"};
    const int count = static_cast<int>(std::size(kNames));
    // Multiplying before dividing keeps the spread even in integers: i = 1 gives 1366 / 9 = 151,
    // and i = 9 gives the full 1366.
    for (int i = 0; i < count; ++i)
        m_events.push_back({kNames[i], GetScreenWidth() * i / (count - 1)});
}

void SoundDemoApp::InitHook()
{
    std::filesystem::current_path(m_data);
    CQvAppBase::InitHook();
    QVCommon::CSoundController *controller = Controller();
    if (!controller)
        return;
    // Set before the audio check, so a machine without an output device still counts as started.
    m_started = true;
    if (!controller->IsAudioAvailable()) {
        std::printf("no audio output device: the controller stays silent\n");
        return;
    }
    controller->ToMenu();
    QVCommon::CAmbientSet *ambience = controller->GetAmbientSystem()->GetCurrentSet();
    std::printf("music event: %ls\n", controller->GetMusicState().c_str());
    std::printf("ambient set: %ls (%zu sounds)\n", controller->GetCurrentAmbient().c_str(),
                ambience ? ambience->GetSounds().size() : 0);
}

void SoundDemoApp::Update()
{
    CQvAppBase::Update();
    const int sinceFirst = m_tickCount - kFirstEventTick;
    // Tick 150 gives index 0, tick 190 index 1 and tick 510 index 9; at 550 index 10 is past the
    // list and nothing plays.
    if (sinceFirst >= 0 && sinceFirst % kTicksBetweenEvents == 0) {
        const size_t index = static_cast<size_t>(sinceFirst / kTicksBetweenEvents);
        if (index < m_events.size())
            PlayEvent(m_events[index]);
    }
    if (m_tickCount >= m_lastTick)
        Quit(true);
}

void SoundDemoApp::PlayEvent(const DemoEvent &event)
{
    QVCommon::CSoundController *controller = Controller();
    if (!controller || !controller->IsAudioAvailable())
        return;
    // The lookup only chooses the message; PlaySound is called either way.
    const bool defined = controller->GetSoundDesign()->FindEvent(event.name) != nullptr;
    controller->PlaySound(event.name, event.screenX);
    std::printf("sound event: %ls at x = %d%s\n", event.name.c_str(), event.screenX,
                defined ? "" : " (not in the sound design: nothing plays)");
}

} // namespace sounddemo
