// scenerun SCENE [CLICKS.txt] [--data FOLDER] [--shot PICTURE.png] [--window]
//          [--load GAME.xml] [--save GAME.xml] [--seed N] [--level N]
//          [--renderer d3d9|d3d8|gl]
// scenerun --route FROM TO [--data FOLDER]
// Plays one scene of a data folder (default: the game folder of the build,
// build/<config>/game) and prints what its script does: events, actions,
// operations and the calls of the play screen's services. With a click list
// (see ClickList.h) it runs headless and ends when the list is done, saving
// the last frame when a picture is named; with --window the scene takes the
// mouse and keys until the window is closed. A scene that does not load ends
// it with status 1; bad arguments with 2. --load takes the game of a save file
// before the scene loads (the scene comes back as it was left) and --save
// writes the game when the list is done (or the window closes); a save that
// fails ends it with status 1. --route prints the first object to use on the
// way from one scene to another and the number of steps, from the folder's
// scene graph. --seed seeds the game's random numbers before the scene
// loads, so that effects and scripts that draw them repeat exactly; --level
// plays at a performance level from 0 (the slowest machine) to 2.
#include "engine/core/system.h"
#include "platform/d3d/renderer_option.h"
#include "platform/fs/PathResolver.h"
#include "platform/termination_signals.h"
#include "tools/build_game_folder.h"
#include "tools/scenerun/RouteQuery.h"
#include "tools/scenerun/SceneRunApp.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: scenerun SCENE [CLICKS.txt] [--data FOLDER] [--shot PICTURE.png] [--window]\n"
                         "                [--load GAME.xml] [--save GAME.xml] [--seed N] [--level N] %s\n"
                         "       scenerun --route FROM TO [--data FOLDER]\n",
                 platform::d3d::kRendererOptionUsage);
    return 2;
}

bool readClicks(const std::string &path, std::vector<clicklist::Command> &commands)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "scenerun: cannot read %s\n", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<clicklist::ClickListError> errors;
    commands = clicklist::ParseClickList(text.str(), errors);
    for (const auto &error : errors)
        std::fprintf(stderr, "scenerun: %s:%d: %s (skipped)\n", path.c_str(), error.line, error.message.c_str());
    return true;
}

// A whole decimal number that fits the generator's seed.
bool parseSeed(const char *text, std::optional<unsigned> &seed)
{
    char *end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-' || value > UINT_MAX)
        return false;
    seed = static_cast<unsigned>(value);
    return true;
}

// A performance level: one digit, 0 to 2.
bool parseLevel(const char *text, std::optional<int> &level)
{
    if (text[0] < '0' || text[0] > '2' || text[1] != '\0')
        return false;
    level = text[0] - '0';
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    scenerun::RunOptions options;
    std::string scene, clicksPath, data, routeFrom, routeTo;
    bool route = false;
    if (!platform::d3d::takeRendererOption(argc, argv))
        return usage();
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--data") == 0 && hasValue)
            data = argv[++i];
        else if (std::strcmp(argv[i], "--shot") == 0 && hasValue)
            options.shotPath = fs::absolute(argv[++i]).string();
        else if (std::strcmp(argv[i], "--window") == 0)
            options.window = true;
        else if (std::strcmp(argv[i], "--load") == 0 && hasValue)
            options.loadPath = fs::absolute(argv[++i]);
        else if (std::strcmp(argv[i], "--save") == 0 && hasValue)
            options.savePath = fs::absolute(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
            if (!parseSeed(argv[++i], options.seed))
                return usage();
        } else if (std::strcmp(argv[i], "--level") == 0 && hasValue) {
            if (!parseLevel(argv[++i], options.performanceLevel))
                return usage();
        } else if (std::strcmp(argv[i], "--route") == 0 && i + 2 < argc) {
            route = true;
            routeFrom = argv[++i];
            routeTo = argv[++i];
        }
        else if (argv[i][0] == '-')
            return usage();
        else if (scene.empty())
            scene = argv[i];
        else if (clicksPath.empty())
            clicksPath = fs::absolute(argv[i]).string();
        else
            return usage();
    }
    if (scene.empty() == !route)
        return usage();
    options.data = data.empty() ? tools::BuildGameFolder() : fs::absolute(data);
    if (!fs::is_directory(options.data)) {
        std::fprintf(stderr, "scenerun: no data folder %s\n", options.data.c_str());
        return 2;
    }
    if (route) {
        std::puts(scenerun::DescribeRoute(options.data, std::wstring(routeFrom.begin(), routeFrom.end()),
                                          std::wstring(routeTo.begin(), routeTo.end()))
                      .c_str());
        return 0;
    }
    if (!options.loadPath.empty() && !fs::is_regular_file(options.loadPath)) {
        std::fprintf(stderr, "scenerun: no saved game %s\n", options.loadPath.c_str());
        return 2;
    }
    // Save files named on the command line may lie outside the data folder.
    for (const fs::path &game : {options.loadPath, options.savePath}) {
        std::error_code error;
        if (!game.empty())
            platform::fs::dataPathResolver().addRoot(fs::weakly_canonical(game.parent_path(), error).string());
    }
    if (!clicksPath.empty() && !readClicks(clicksPath, options.clicks))
        return 2;
    options.scene.assign(scene.begin(), scene.end());
    if (!options.window) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    } else if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "scenerun: --window needs a display\n");
        return 2;
    }

    initSystem();
    platform::installTerminationSignals();
    auto application = std::make_unique<scenerun::SceneRunApp>(std::move(options));
    application->Init();
    application->Run();
    const bool succeeded = application->Succeeded();
    application.reset();
    return succeeded ? 0 : 1;
}
