// A damaged save file restored into a loaded scene: the input is a profile's
// save tree. It is loaded before the scene (as the game container does), the
// scene is entered and played for a few ticks and clicks, and the game is
// saved and loaded once more. Nothing may crash, hang or leak, whatever the
// tree holds.
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/CSceneCursor.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace QVGame;

namespace {

// S_SAVE_ZOOM has a parent but no file of its own: its content sits inside the Scenes node of
// S_SAVE in save.xml.
const char kGameDesc[] = R"(<Game GlobalScene="S_SAVE_GLOBAL">
  <Scene Name="S_SAVE" File="save.xml"/>
  <Scene Name="S_SAVE_ZOOM" Parent="S_SAVE"/>
  <Scene Name="S_SAVE_GLOBAL" File="global.xml"/>
</Game>)";

// The lamp's switch action adds 1 to visits through the full path S_SAVE_GLOBAL.flags.visits, so
// playing S_SAVE also changes the state of a second scene.
const char kGlobal[] = R"(<Scenes><S_SAVE_GLOBAL><Objects><flags><Variables visits="0"/></flags></Objects></S_SAVE_GLOBAL></Scenes>)";

// A scene with what a save restores: states, variables, a running action, a
// trajectory, a sub-scene, an object that goes onto the pointer.
const char kScene[] = R"(<Scenes><S_SAVE><Objects>
  <back><States><idle Enabled="1" Width="1366" Height="800" HitTest="Rect"/></States></back>
  <lamp><Variables lit="0" label="dark"/>
    <States><off Enabled="1" X="100" Y="100" Width="100" Height="100" HitTest="Rect"/><on Enabled="1" X="100" Y="100" Width="100" Height="100" HitTest="Rect"/></States>
    <Actions><switch Modal="0"><Operations><ChangeObjectState s="on"/><ChangeVariableValue v="lit" n="1"/>
      <ChangeVariableValue v="S_SAVE_GLOBAL.flags.visits" n="1" op="+"/><MoveObjectByTrajectory t="path"/>
      <Pause Time="300"/><ChangeObjectState s="off"/></Operations></switch></Actions>
    <Events><LeftMouse a="switch"/></Events></lamp>
  <key><States><idle Enabled="1" X="600" Y="500" Width="50" Height="50" HitTest="Rect"/><cursor CursorX="10" CursorY="20"/></States>
    <Actions><take><Operations><CaptureObjectToCursor s="" o="key" a="1" st="cursor"/></Operations></take></Actions>
    <Events><LeftMouse a="take"/></Events></key>
  </Objects>
  <Trajectories><path><TrajectoryPoints><p Time="0" X="0"/><p Time="500" X="100"/></TrajectoryPoints></path></Trajectories>
  <Scenes><S_SAVE_ZOOM><Objects><lid><States><shut Enabled="1"/><open Enabled="1"/></States></lid></Objects></S_SAVE_ZOOM></Scenes>
</S_SAVE></Scenes>)";

struct World {
    // The order matters: the files are written first, then the folder becomes current, and only
    // then is the controller built, because the description and the scene files are named by
    // relative paths.
    World()
    {
        // On Linux /dev/shm is held in memory, which keeps the repeated file writes quick. Where
        // it does not exist, /tmp is used.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = (base / "fuzz-scene-save-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            abort();
        folder = pattern;
        std::filesystem::create_directories(folder / "properties/invariant");
        std::ofstream(folder / "properties/invariant/game_desc.xml") << kGameDesc;
        std::ofstream(folder / "save.xml") << kScene;
        std::ofstream(folder / "global.xml") << kGlobal;
        std::filesystem::current_path(folder);
        controller = std::make_unique<CController>(
            std::make_unique<CGameDescription>(L"properties/invariant/game_desc.xml", L""), nullptr);
        SetController(controller.get());
        // The pointer is a member of World, so its address stays valid for as long as the world
        // does.
        SetGameCursor(&pointer);
    }

    std::filesystem::path folder;
    std::unique_ptr<CController> controller;
    CursorImplBase pointer{false};
};

// Enters S_SAVE and clicks four points with updates after each. The caller loads the game first,
// so that the scene is entered with the saved state already in place.
void Play(CGameContainer &container)
{
    // The scene file is fixed, so a null scene here means that the loaded save stopped the scene
    // from opening, and that counts as a failure.
    CScene *scene = container.ChangeScene(L"S_SAVE", nullptr, nullptr, nullptr);
    if (!scene)
        abort();
    // The first point lies in the lamp's area (100 to 200 both ways), and the second in the key's
    // (600 to 650 by 500 to 550). The third touches only the background, after the key may have
    // gone onto the pointer, and the fourth returns to the key's place.
    const int points[][2] = {{150, 150}, {620, 520}, {700, 700}, {620, 520}};
    for (const auto &point : points) {
        // The position is set on the cursor as well as passed with the click, so code that reads
        // either one sees the same point.
        QVGame::GetGameCursor()->mouseX = point[0];
        QVGame::GetGameCursor()->mouseY = point[1];
        if (CScene *top = container.GetActiveScenes().GetFromTop(0)) {
            top->MouseDown(point[0], point[1], 0, 1);
            top->MouseUp(point[0], point[1], 0, 1);
        }
        // Each point gets 15 updates of 10, which is 150, and all four get 600. The lamp's action
        // has a pause of 300, so it can still be running when the next clicks arrive.
        for (int tick = 0; tick < 15; ++tick) {
            for (CScene *active : container.GetActiveScenes().GetScenes())
                if (active)
                    active->Update(10);
            container.GetSceneCursor()->Update(10);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The world is built on the first input and kept, so each later input only overwrites
    // profile.xml and saved.xml.
    static World world;
    const std::filesystem::path input = world.folder / "profile.xml";
    std::ofstream(input, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char *>(data), size);
    const std::wstring saved = (world.folder / "saved.xml").wstring();
    {
        // The first round reads the raw input. Its block ends before the next container is built,
        // so nothing carries over except saved.xml.
        CGameContainer container(L"", 1);
        container.LoadGame(input.wstring(), false);
        Play(container);
        container.SaveGame(saved);
    }
    {
        CGameContainer container(L"ChapterSE", 1);
        // The second round reads what the game itself wrote after the damaged load, which shows
        // whether a repaired state can be loaded and played again.
        container.LoadGame(saved, false);
        Play(container);
        // This save replaces the file that the round was loaded from.
        container.SaveGame(saved);
    }
    return 0;
}
