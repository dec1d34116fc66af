// sounddemo [data folder]: runs the framework application with the real sound
// manager and controller for a few seconds on the game folder (or the folder
// given), playing the menu music, the menu ambience and a row of sound events
// from the folder's own sound tables. With
// SDL_AUDIODRIVER=disk the output goes to sdlaudio.raw in the current folder
// (44.1 kHz, stereo, signed 16-bit).
#include "engine/core/system.h"
#include "framework/common/media/media_factory.h"
#include "framework/media/sound/sound_factory.h"
#include "platform/special_folders.h"
#include "platform/termination_signals.h"
#include "tools/sounddemo/SoundDemoApp.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int kSeconds = 6;

// The game folder of the build the demo belongs to: build/<config>/game.
fs::path DefaultDataFolder()
{
    return fs::path(platform::executablePath()).parent_path().parent_path() / "game";
}

} // namespace

int main(int argc, char **argv)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::printf("usage: sounddemo [data folder]\n");
        return argc == 2 && (!std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help")) ? 0 : 2;
    }
    fs::path data = argc == 2 ? fs::absolute(argv[1]) : DefaultDataFolder();
    if (!fs::is_directory(data)) {
        std::fprintf(stderr, "sounddemo: no data folder %s\n", data.c_str());
        return 1;
    }
    // Without a display the window is made off screen.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string diskFile = (fs::current_path() / "sdlaudio.raw").string();
    setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 0);

    std::printf("data folder: %s\n", data.c_str());
    initSystem();
    platform::installTerminationSignals();
    QVCommon::MediaFactory media;
    QVCommon::AddSoundToMediaFactory(media);
    QVCommon::SetMediaFactory(media);
    auto *application = new sounddemo::SoundDemoApp(data, kSeconds);
    application->Init();
    application->Run();
    const bool started = application->HasStarted();
    delete application;
    if (!started) {
        std::fprintf(stderr, "sounddemo: the application did not start; see its log.txt\n");
        return 1;
    }
    const char *driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && !std::strcmp(driver, "disk"))
        std::printf("output written to %s\n", std::getenv("SDL_DISKAUDIOFILE"));
    return 0;
}
