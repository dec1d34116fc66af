// uidemo [--script FILE] [--shot PICTURE.png]
// A window with one of every UI control on a stage of two screens. With a
// script, its input is replayed; with a picture file, the frame after the
// script is saved there and the demo ends (exit status 1 when it could not
// be written). Runs headless with SDL_VIDEODRIVER=offscreen. It reads the
// game's data: the program lies in the game folder.
#include "engine/core/system.h"
#include "platform/termination_signals.h"
#include "tools/uidemo/InputScript.h"
#include "tools/uidemo/UiDemoApp.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: uidemo [--script FILE] [--shot PICTURE.png]\n");
    return 2;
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
            shotPath = std::filesystem::absolute(argv[++i]).string();
        else
            return usage();
    }

    std::vector<uidemo::ScriptStep> script;
    if (!scriptPath.empty()) {
        std::ifstream in(scriptPath, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "uidemo: cannot read %s\n", scriptPath.c_str());
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<uidemo::ScriptError> errors;
        script = uidemo::ParseInputScript(text.str(), errors);
        for (const auto &error : errors)
            std::fprintf(stderr, "uidemo: %s:%d: %s (skipped)\n", scriptPath.c_str(), error.line,
                         error.message.c_str());
    }

    initSystem();
    platform::installTerminationSignals();
    auto application = std::make_unique<uidemo::UiDemoApp>(std::move(script), shotPath);
    application->Init();
    application->Run();
    const bool saved = shotPath.empty() || application->ShotSaved();
    application.reset();
    return saved ? 0 : 1;
}
