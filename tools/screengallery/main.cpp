// The screen gallery: a picture of every built screen of the game, each in
// the two geometries a player meets most, for a developer to look at.
//
//   screengallery OUT [--only NAME[,NAME...]] [--data FOLDER] [--renderer d3d9|d3d8|gl]
//   screengallery --list
//
// The game starts once for each geometry, each in a process of its own and
// both at once, and goes back to a first start for every shot. For each shot
// it writes OUT/<name>_1366x800.png (the whole logical screen) and
// OUT/<name>_1024x768.png (what a 1024 by 768 desktop shows of it), and
// prints each picture's path with the seconds it took (to find the costly
// shots of a slow run). The game folder is the build's unless --data names
// another; the players the game makes live in a temporary user folder that
// goes at the end. Run it headless with SDL_VIDEODRIVER=offscreen.
#include "engine/core/system.h"
#include "framework/media/program_setup.h"
#include "platform/d3d/renderer_option.h"
#include "platform/fs/PathResolver.h"
#include "platform/video/display.h"
#include "tools/build_game_folder.h"
#include "tools/screengallery/GalleryApp.h"
#include "tools/screengallery/shots.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct GeometryChoice {
    gallery::Geometry geometry;
    const char *suffix;
    int desktopWidth;
    int desktopHeight;
};

// The whole screen takes the game's logical size as it is, on a desktop of
// that size: a smaller desktop (the headless drivers' own is 1024 by 768)
// would letterbox the full-screen window and the picture would be an
// enlarged copy of a smaller frame. The narrow view is the game's own choice
// for a desktop of that size.
constexpr GeometryChoice kGeometries[] = {
    {gallery::Geometry::FullScreen, "1366x800", 1366, 800},
    {gallery::Geometry::Desktop1024, "1024x768", 1024, 768},
};

int Usage(std::FILE *out, int status)
{
    std::fprintf(out,
                 "usage: screengallery OUT [--only NAME[,NAME...]] [--data FOLDER] %s\n"
                 "       screengallery --list\n",
                 platform::d3d::kRendererOptionUsage);
    return status;
}

// A user folder of the run's own, so that every shot starts as a first start.
// The game makes every save safe on disk, thousands in a run: in memory,
// where the machine has a place for files there, that costs nothing.
bool UseTemporaryUserFolder(fs::path &folder)
{
    std::error_code error;
    const fs::path memory = "/dev/shm";
    const fs::path parent = fs::is_directory(memory, error) && access(memory.c_str(), W_OK | X_OK) == 0
                                ? memory
                                : fs::temp_directory_path();
    std::string pattern = (parent / "screengallery-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return false;
    folder = pattern;
    return setenv("XDG_DATA_HOME", pattern.c_str(), 1) == 0;
}

// The names of a comma-separated list, empty parts left out.
std::set<std::string> ShotNamesOf(const std::string &list)
{
    std::set<std::string> names;
    std::istringstream parts(list);
    for (std::string name; std::getline(parts, name, ',');)
        if (!name.empty())
            names.insert(name);
    return names;
}

// Every shot asked for in one geometry, the game started once for them all.
bool TakeShots(const std::vector<gallery::Shot> &shots, const std::set<std::string> &only, const GeometryChoice &choice,
               const fs::path &out)
{
    platform::overrideDesktop(choice.desktopWidth, choice.desktopHeight);
    gallery::GalleryApp app(choice.geometry);
    app.Init();
    bool allWritten = true;
    for (const gallery::Shot &shot : shots) {
        if (!only.empty() && !only.count(shot.name))
            continue;
        const std::string picture = (out / (shot.name + "_" + choice.suffix + ".png")).string();
        const auto start = std::chrono::steady_clock::now();
        if (app.TakePicture(shot.setUp, shot.screen, picture)) {
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            std::printf("%s %.2f s\n", picture.c_str(), took.count());
            std::fflush(stdout);
        } else {
            std::fprintf(stderr, "screengallery: %s: %s\n", picture.c_str(), app.Failure().c_str());
            allWritten = false;
        }
    }
    for (const std::string &picture : app.Finish()) {
        std::fprintf(stderr, "screengallery: %s: the picture could not be written\n", picture.c_str());
        allWritten = false;
    }
    return allWritten;
}

// One geometry's pictures in a game of this process, its players in a user
// folder of its own; the exit status.
int RunGeometry(const std::vector<gallery::Shot> &shots, const std::set<std::string> &only,
                const GeometryChoice &choice, const fs::path &data, const fs::path &out)
{
    fs::path home;
    if (!UseTemporaryUserFolder(home)) {
        std::fprintf(stderr, "screengallery: cannot make a user folder for the %s pictures\n", choice.suffix);
        return EXIT_FAILURE;
    }
    std::error_code error;
    setDataFolder(data.string());
    platform::fs::dataPathResolver().addRoot(fs::weakly_canonical(out, error).string());
    QVCommon::MediaFactory media;
    QVCommon::PrepareProgram(media);
    const bool allWritten = TakeShots(shots, only, choice, out);
    fs::remove_all(home, error);
    return allWritten ? EXIT_SUCCESS : EXIT_FAILURE;
}

// Whether the child ran to a successful end; one that died is named.
bool ExitedWell(pid_t child)
{
    int status = 0;
    pid_t waited = -1;
    do
        waited = waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (waited != child)
        return false;
    if (WIFSIGNALED(status))
        std::fprintf(stderr, "screengallery: a game ended by signal %d\n", WTERMSIG(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

} // namespace

int main(int argc, char **argv)
{
    fs::path out;
    fs::path data = tools::BuildGameFolder();
    std::set<std::string> only;
    bool list = false;
    if (!platform::d3d::takeRendererOption(argc, argv))
        return Usage(stderr, 2);
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--only") == 0 && hasValue)
            only = ShotNamesOf(argv[++i]);
        else if (std::strcmp(argv[i], "--data") == 0 && hasValue)
            data = fs::absolute(argv[++i]);
        else if (std::strcmp(argv[i], "--list") == 0)
            list = true;
        else if (std::strcmp(argv[i], "--help") == 0)
            return Usage(stdout, EXIT_SUCCESS);
        else if (argv[i][0] != '-' && out.empty())
            out = fs::absolute(argv[i]);
        else
            return Usage(stderr, 2);
    }
    const std::vector<gallery::Shot> shots = gallery::Shots();
    if (list) {
        for (const gallery::Shot &shot : shots)
            std::printf("%s\n", shot.name.c_str());
        return EXIT_SUCCESS;
    }
    if (out.empty())
        return Usage(stderr, 2);
    std::set<std::string> unknown = only;
    for (const gallery::Shot &shot : shots)
        unknown.erase(shot.name);
    if (!unknown.empty()) {
        std::fprintf(stderr, "screengallery: no shot named %s (see --list)\n", unknown.begin()->c_str());
        return 2;
    }
    if (!fs::is_directory(data)) {
        std::fprintf(stderr, "screengallery: no game folder %s\n", data.c_str());
        return 2;
    }
    std::error_code error;
    fs::create_directories(out, error);
    if (!fs::is_directory(out)) {
        std::fprintf(stderr, "screengallery: cannot write into %s\n", out.c_str());
        return 1;
    }
    // Each geometry's game runs in a process of its own, both at once: one
    // game keeps little more than one core busy, and they share nothing but
    // the output folder.
    std::fflush(stdout);
    std::vector<pid_t> children;
    bool allWritten = true;
    const pid_t parent = getpid();
    for (const GeometryChoice &choice : kGeometries) {
        const pid_t child = fork();
        if (child == 0) {
            // A gallery stopped from outside takes its games with it.
            if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
                _exit(EXIT_FAILURE);
            std::exit(RunGeometry(shots, only, choice, data, out));
        }
        if (child < 0) {
            std::fprintf(stderr, "screengallery: cannot start the %s pictures: %s\n", choice.suffix,
                         std::strerror(errno));
            allWritten = false;
        } else {
            children.push_back(child);
        }
    }
    for (const pid_t child : children)
        allWritten = ExitedWell(child) && allWritten;
    return allWritten ? EXIT_SUCCESS : EXIT_FAILURE;
}
