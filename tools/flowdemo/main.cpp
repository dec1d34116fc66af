// The flow demo: the framework's game flow on plain demo screens, with the
// real sound and video layers. It runs from the game folder beside "adventure" and keeps
// its profiles in a user folder of its own ("Tessellaria Flow Demo").
#include "framework/media/program_setup.h"
#include "testsupport/flowdemo/FlowDemoApp.h"

#include <cstdlib>
#include <memory>

int main()
{
    QVCommon::MediaFactory media;
    QVCommon::PrepareProgram(media);
    auto application = std::make_unique<flowdemo::FlowDemoApp>();
    application->Init();
    application->Run();
    return application->HasFatalError() ? EXIT_FAILURE : EXIT_SUCCESS;
}
