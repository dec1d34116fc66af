// A scene file from arbitrary bytes through the real loader, then the scene
// entered on a play screen, a few ticks, clicks at fixed points, a key, a
// save and leaving it. Broken files give no scene, never a crash.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The scratch folder becomes the current folder once; it holds the game
// description naming S_1 (and its close-up S_1_ZOOM) in s.xml.
QVGame::CController &Controller()
{
    static QVGame::CController *controller = [] {
        char name[] = "/tmp/fuzz-scene-file-XXXXXX";
        if (!mkdtemp(name))
            abort();
        std::filesystem::current_path(name);
        std::ofstream("game_desc.xml") << R"(<Game><Scene Name="S_1" File="s.xml"/>)"
                                       << R"(<Scene Name="S_1_ZOOM" Parent="S_1"/></Game>)";
        auto *made = new QVGame::CController(
            std::make_unique<QVGame::CGameDescription>(L"game_desc.xml", L""), nullptr);
        QVGame::SetController(made);
        return made;
    }();
    return *controller;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Controller();
    std::ofstream("s.xml", std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char *>(data), size);
    QVGame::CGameContainer container(L"ChapterSE", 1);
    QVGame::CScene *scene = container.ChangeScene(L"S_1", nullptr, nullptr, nullptr);
    if (!scene)
        return 0;
    static const int points[][2] = {{0, 0}, {50, 50}, {683, 400}, {1300, 780}};
    for (int tick = 0; tick < 8; ++tick) {
        if (QVGame::CScene *top = container.GetActiveScenes().GetFromTop(0)) {
            const int *point = points[tick % 4];
            top->MouseMove(point[0], point[1]);
            top->MouseDown(point[0], point[1], tick % 2, 1);
            top->MouseUp(point[0], point[1], tick % 2, 1);
            if (tick == 3)
                top->KeyDown(24);
        }
        for (QVGame::CScene *active : std::vector<QVGame::CScene *>(container.GetActiveScenes().GetScenes())) {
            if (active)
                active->Update(10);
        }
    }
    container.ChangeScene(L"S_1_ZOOM", nullptr, nullptr, nullptr);
    QVCommon::CDataContainer save(L"Scenes");
    scene->Save(&save);
    scene->Leave(nullptr, std::wstring());
    return 0;
}
