// The program's entry: probe the system, then run the game application,
// building a fresh one as long as the game asks for a restart. A run that
// ended on an error it could not get past exits with a failure status.
//
//   adventure [--renderer d3d9|d3d8|gl]   the renderer to try first
#include "engine/window/present_pacer.h"
#include "framework/media/program_setup.h"
#include "game/app/CGameApp.h"
#include "platform/d3d/renderer_option.h"
#include "platform/termination_signals.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kIdleCoreShare = 0.45;

} // namespace

int main(int argc, char **argv)
{
    if (!platform::d3d::takeRendererOption(argc, argv)) {
        std::fprintf(stderr, "usage: adventure %s\n", platform::d3d::kRendererOptionUsage);
        return 2;
    }
    // Left alone, the game keeps below half a core whatever the renderer costs.
    KPresentPacer::setIdleBudget(kIdleCoreShare);
    QVCommon::MediaFactory media;
    QVCommon::PrepareProgram(media);
    bool restart = false;
    bool failed = false;
    do {
        auto *application = new Game::CGameApp;
        application->Init(); // a failed start-up leaves the object ready to end at once
        application->Run();
        failed = application->HasFatalError();
        restart = !failed && application->IsRestartRequested() && !platform::terminationRequested();
        delete application;
    } while (restart);
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
