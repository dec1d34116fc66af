// The flow demo: the framework's game flow on plain demo screens, with the
// game's factory of entries and the real sound and video layers. It runs from
// the game folder beside "adventure" and keeps its profiles in a user folder of
// its own ("Tessellaria Flow Demo").
//
//   flowdemo                  the splash sequence, then the main menu
//   flowdemo --scene NAME     straight into the scene NAME of the sample game
#include "framework/common/util/string_helpers.h"
#include "framework/media/program_setup.h"
#include "tools/flowdemo/GameFlowDemoApp.h"
#ifdef ADVENTURE_SCRIPTED_MINIGAMES
#include "testsupport/minigames/ScriptedMinigameManager.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#ifdef ADVENTURE_SCRIPTED_MINIGAMES
using DemoApplication = testsupport::WithScriptedMinigames<flowdemo::GameFlowDemoApp>;
#else
using DemoApplication = flowdemo::GameFlowDemoApp;
#endif

namespace {

int Usage(std::FILE *out, int status)
{
    std::fprintf(out, "usage: flowdemo [--scene NAME]\n"
                      "  --scene NAME  start in the scene NAME (for example S_19_HEALER_HOUSE)\n");
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    std::wstring scene;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc)
            scene = QVCommon::StringToWString(argv[++i]);
        else if (std::strcmp(argv[i], "--help") == 0)
            return Usage(stdout, EXIT_SUCCESS);
        else
            return Usage(stderr, 2);
    }
    QVCommon::MediaFactory media;
    QVCommon::PrepareProgram(media);
    auto application = std::make_unique<DemoApplication>(scene);
    application->Init();
    application->Run();
    return application->HasFatalError() ? EXIT_FAILURE : EXIT_SUCCESS;
}
