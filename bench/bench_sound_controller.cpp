// The sound controller's share of the main thread: 60 s of game time of the
// application's ticks (the sound manager every 20 ms, the controller every
// 100 ms) with the menu music running, an ambient set of eight sounds and 20
// sound events a second, the audio mixed through the pull interface between
// ticks as the device would. Measured in one run: tick_ratio is the CPU time
// of the ticks and the events (file loads included) per second of game time,
// the goal being below 0.001; mix_ratio is the mixing's, for comparison.
#include "engine/sound/KSound.h"
#include "framework/media/sound/CAmbientSystem.h"
#include "framework/media/sound/CSoundController.h"
#include "framework/media/sound/CSoundManager.h"
#include "platform/audio/AudioMixer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kGameSeconds = 60;
constexpr int kTicksPerSecond = 100;
constexpr int kTicksPerStep = 10;
constexpr int kFramesPer20Ms = 882;
const wchar_t *const kEvents[] = {L"global_button_click", L"sg_take", L"sg_door", L"sg_reveal"};

const char kSoundDesign[] = R"(<Sound_Design><Sounds>
<Default_Parameters volume="1" pan="1" once="0" scope="1" is_dynamic="1" path="sfx/sound/"/>
<Events>
<global_button_click once="-1"><file file1="global_button_click"/></global_button_click>
<sg_take><file file1="sg/take"/></sg_take>
<sg_door><file file1="sg/door"/></sg_door>
<sg_reveal once="2"><file file1="sg/reveal"/></sg_reveal>
</Events></Sounds></Sound_Design>)";

const char kMusic[] = R"(<Events><Event Name="menu"><Operation Type="PLAY" Parameter="sfx/music/menu"/>
<Operation Type="LOOP"/></Event></Events>)";

// A bed that loops by itself, two sounds drawing among files and five
// single-file sounds repeating after random pauses.
const char kAmbientSet[] = "[menu_bed.ogg]\r\nloop = 1\r\nvolume = 0.4\r\n\r\n"
                           "[chimes]\r\nfile = menu_chime_1.ogg/menu_chime_2.ogg\r\nloop = 1\r\npause = 1/3\r\n\r\n"
                           "[more chimes]\r\nfile = menu_chime_2.ogg,menu_chime_1.ogg\r\nloop = 1\r\npause = 2/4\r\n"
                           "delay = 1\r\n\r\n"
                           "[menu_chime_1.ogg]\r\nloop = 1\r\npause = 3/5\r\npan = -1/0\r\n\r\n"
                           "[menu_chime_2.ogg]\r\nloop = 1\r\npause = 3/5\r\npan = 0/1\r\n\r\n"
                           "[menu_chime_1.ogg]\r\nloop = 1\r\npause = 4/6\r\ndelay = 2\r\n\r\n"
                           "[menu_chime_2.ogg]\r\nloop = 1\r\npause = 4/6\r\ndelay = 3\r\n\r\n"
                           "[menu_chime_1.ogg]\r\nvolume = 0.5/1\r\ndelay = 5\r\n";

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// Copies the generated sounds the tables name from the game folder (the
// current folder) and writes the tables beside them.
bool MakeDataFolder(const fs::path &folder)
{
    for (const char *file : {"sfx/sound/global_button_click.wav", "sfx/sound/sg/take.ogg", "sfx/sound/sg/door.ogg",
                             "sfx/sound/sg/reveal.ogg", "sfx/music/menu.ogg", "sfx/ambient/sound/menu_bed.ogg",
                             "sfx/ambient/sound/menu_chime_1.ogg", "sfx/ambient/sound/menu_chime_2.ogg"}) {
        std::error_code error;
        fs::create_directories((folder / file).parent_path(), error);
        if (!fs::copy_file(file, folder / file, error))
            return false;
    }
    std::ofstream(folder / "sfx/sound_design.xml") << kSoundDesign;
    std::ofstream(folder / "sfx/music.xml") << kMusic;
    fs::create_directories(folder / "sfx/ambient/ini");
    std::ofstream(folder / "sfx/ambient/ini/0_menu.ini", std::ios::binary) << kAmbientSet;
    return true;
}

void BM_SoundControllerTicks(benchmark::State &state)
{
    std::string pattern = (fs::temp_directory_path() / "bench-sound-XXXXXX").string();
    if (!mkdtemp(pattern.data()) || !MakeDataFolder(pattern)) {
        state.SkipWithError("generated sounds not found; run from the game folder");
        return;
    }
    const fs::path gameFolder = fs::current_path();
    fs::current_path(pattern);
    KSound::setPullOutput(true);
    double tickSeconds = 0.0, mixSeconds = 0.0;
    size_t ambientSounds = 0;
    for (auto _ : state) {
        QVCommon::CSoundManager manager;
        QVCommon::CSoundController controller(manager, 1366, L"sfx/sound_design.xml");
        std::vector<int16_t> out(2 * kFramesPer20Ms);
        double start = ThreadSeconds();
        controller.SetSoundVolume(80.0);
        controller.SetMusicVolume(60);
        controller.SetAmbientVolume(70.0);
        controller.ToMenu(); // the menu music and "0_menu.ini"
        ambientSounds = controller.GetAmbientSystem()->GetCurrentSet()->GetSounds().size();
        tickSeconds += ThreadSeconds() - start;
        // Ticks and mixing alternate in steps of 100 ms, so that reading the
        // clock costs next to nothing; the streams are refilled every 20 ms.
        for (int tick = 1; tick <= kGameSeconds * kTicksPerSecond;) {
            start = ThreadSeconds();
            for (int step = 0; step < kTicksPerStep; ++step, ++tick) {
                if (tick % 2 == 0)
                    manager.Update();
                if (tick % 10 == 0)
                    controller.Update();
                if (tick % 5 == 0) // 20 a second, across the screen
                    controller.PlaySound(kEvents[tick / 5 % 4], tick * 37 % 1367);
            }
            const double ticked = ThreadSeconds();
            tickSeconds += ticked - start;
            for (int refill = 0; refill < kTicksPerStep / 2 && KSound::getMixer(); ++refill) {
                KSound::getMixer()->render(out.data(), kFramesPer20Ms);
                KSound::updateStreams();
            }
            mixSeconds += ThreadSeconds() - ticked;
        }
        benchmark::DoNotOptimize(out.data());
    }
    KSound::shutdownSoundSystem();
    fs::current_path(gameFolder);
    std::error_code error;
    fs::remove_all(pattern, error);
    const double gameSeconds = static_cast<double>(state.iterations()) * kGameSeconds;
    state.counters["tick_ratio"] = tickSeconds / gameSeconds;
    state.counters["mix_ratio"] = mixSeconds / gameSeconds;
    state.counters["ambient_sounds"] = static_cast<double>(ambientSounds);
}
BENCHMARK(BM_SoundControllerTicks)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
