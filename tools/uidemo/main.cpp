// uidemo [--script FILE] [--shot PICTURE.png]
// A window with one of every UI control on a stage of two screens, on the
// game folder of the build (build/<config>/game). With a script, its input
// is replayed; with a picture file, the frame after the script is saved
// there and the demo ends (exit status 1 when it could not be written).
// Without a display the window is made off screen.
#include "engine/core/system.h"
#include "platform/special_folders.h"
#include "platform/termination_signals.h"
#include "tools/uidemo/InputScript.h"
#include "tools/uidemo/UiDemoApp.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: uidemo [--script FILE] [--shot PICTURE.png]\n");
    return 2;
}

// The steps of the script file; false when it cannot be read. Lines that
// cannot be read are reported and skipped.
bool readScript(const std::string &path, std::vector<uidemo::ScriptStep> &steps)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "uidemo: cannot read %s\n", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<uidemo::ScriptError> errors;
    steps = uidemo::ParseInputScript(text.str(), errors);
    for (const auto &error : errors)
        std::fprintf(stderr, "uidemo: %s:%d: %s (skipped)\n", path.c_str(), error.line, error.message.c_str());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    std::string scriptPath, shotPath;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--script") == 0 && hasValue)
            scriptPath = argv[++i];
        else if (std::strcmp(argv[i], "--shot") == 0 && hasValue)
            shotPath = fs::absolute(argv[++i]).string();
        else
            return usage();
    }
    std::vector<uidemo::ScriptStep> script;
    if (!scriptPath.empty() && !readScript(scriptPath, script))
        return 2;
    const fs::path data = fs::path(platform::executablePath()).parent_path().parent_path() / "game";
    if (!fs::is_directory(data)) {
        std::fprintf(stderr, "uidemo: no game folder %s\n", data.c_str());
        return 2;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);

    initSystem();
    platform::installTerminationSignals();
    auto application = std::make_unique<uidemo::UiDemoApp>(data, std::move(script), shotPath);
    application->Init();
    application->Run();
    const bool saved = shotPath.empty() || application->ShotSaved();
    application.reset();
    return saved ? 0 : 1;
}
