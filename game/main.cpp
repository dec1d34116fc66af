// The program's entry: probe the system, then run the game application,
// building a fresh one as long as the game asks for a restart. A run that
// ended on an error it could not get past exits with a failure status.
#include "engine/core/system.h"
#include "framework/common/media/media_factory.h"
#include "framework/media/sound/sound_factory.h"
#include "framework/media/video/video_factory.h"
#include "game/CGameApp.h"
#include "platform/termination_signals.h"

#include <clocale>
#include <cstdlib>

int main()
{
    // Wide text crosses narrow formats ("%ls") and back; the C locale cannot
    // convert anything outside ASCII, so run with UTF-8 character handling.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    initSystem();
    platform::installTerminationSignals();
    QVCommon::MediaFactory media;
    QVCommon::AddSoundToMediaFactory(media);
    QVCommon::AddVideoToMediaFactory(media);
    QVCommon::SetMediaFactory(media);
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
