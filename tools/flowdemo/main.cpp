// The flow demo: the framework's game flow on plain demo screens, with the
// real sound and video layers. It runs from the game folder beside "adventure" and keeps
// its profiles in a user folder of its own ("Tessellaria Flow Demo").
#include "engine/core/system.h"
#include "framework/common/media/media_factory.h"
#include "framework/media/sound/sound_factory.h"
#include "framework/media/video/video_factory.h"
#include "platform/termination_signals.h"
#include "testsupport/flowdemo/FlowDemoApp.h"

#include <clocale>
#include <cstdlib>
#include <memory>

int main()
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    initSystem();
    platform::installTerminationSignals();
    QVCommon::MediaFactory media;
    QVCommon::AddSoundToMediaFactory(media);
    QVCommon::AddVideoToMediaFactory(media);
    QVCommon::SetMediaFactory(media);
    auto application = std::make_unique<flowdemo::FlowDemoApp>();
    application->Init();
    application->Run();
    return application->HasFatalError() ? EXIT_FAILURE : EXIT_SUCCESS;
}
