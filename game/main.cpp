// The program's entry: probe the system, then run the game application,
// building a fresh one as long as the game asks for a restart. A run that
// ended on an error it could not get past exits with a failure status.
#include "framework/media/program_setup.h"
#include "game/app/CGameApp.h"
#include "platform/termination_signals.h"

#include <cstdlib>

int main()
{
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
