// The flow demo: the game with the demo's front-end screens and the real
// sound and video layers, on a game folder (by default the build's), keeping
// its players in a user folder of its own ("Tessellaria Flow Demo").
//
//   flowdemo                  the splash sequence, then the main menu
//   flowdemo --scene NAME     straight into the scene NAME of the sample game
//   flowdemo --minigame ID    straight into the minigame ID in its host scene
//   flowdemo --data FOLDER    on another game folder
//   flowdemo --renderer d3d9|d3d8|gl
//                             the renderer to try first
//   flowdemo --scene NAME --editor mask|movie|none
//                             the level editor over the scene (its Save
//                             writes into the game folder played)
#include "engine/core/system.h"
#include "framework/common/util/string_helpers.h"
#include "framework/media/program_setup.h"
#include "platform/d3d/renderer_option.h"
#include "tools/build_game_folder.h"
#include "tools/flowdemo/FlowDemoApp.h"
#include "tools/flowdemo/scene_start.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

int Usage(std::FILE *out, int status)
{
    std::fprintf(out, "usage: flowdemo [--scene NAME | --minigame ID] [--editor KIND] [--data FOLDER] %s\n"
                      "  --scene NAME   start in the scene NAME (for example S_19_HEALER_HOUSE)\n"
                      "  --minigame ID  start in the minigame ID, in its scene (for example MG_26_SPHERE)\n"
                      "  --editor KIND  the level editor over the scene: mask, movie or none\n"
                      "                 (Save writes into the game folder played: use a copy)\n"
                      "  --data FOLDER  the game folder to play (default: the build's)\n"
                      "  --renderer R   the renderer to try first: d3d9, d3d8 or gl\n",
                 platform::d3d::kRendererOptionUsage);
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    std::wstring scene;
    std::wstring minigame;
    int editorKind = -1;
    std::filesystem::path data = tools::BuildGameFolder();
    if (!platform::d3d::takeRendererOption(argc, argv))
        return Usage(stderr, 2);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scene") == 0 && i + 1 < argc)
            scene = QVCommon::StringToWString(argv[++i]);
        else if (std::strcmp(argv[i], "--minigame") == 0 && i + 1 < argc)
            minigame = QVCommon::StringToWString(argv[++i]);
        else if (std::strcmp(argv[i], "--editor") == 0 && i + 1 < argc) {
            editorKind = flowdemo::EditorKindOf(QVCommon::StringToWString(argv[++i]));
            if (editorKind < 0)
                return Usage(stderr, 2);
        } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc)
            data = std::filesystem::absolute(argv[++i]);
        else if (std::strcmp(argv[i], "--help") == 0)
            return Usage(stdout, EXIT_SUCCESS);
        else
            return Usage(stderr, 2);
    }
    if (!std::filesystem::is_directory(data)) {
        std::fprintf(stderr, "flowdemo: no game folder %s\n", data.c_str());
        return 2;
    }
    setDataFolder(data.string());
    QVCommon::MediaFactory media;
    QVCommon::PrepareProgram(media);
    auto application = std::make_unique<flowdemo::FlowDemoApp>(scene, minigame, editorKind);
    application->Init();
    application->Run();
    return application->HasFatalError() ? EXIT_FAILURE : EXIT_SUCCESS;
}
