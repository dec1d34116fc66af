/*
 * Loads a saved game into a container, reports the state found in it line by line, and writes a
 * game back out. PrintRestored walks the live container rather than the file, so it describes a
 * saved game only after LoadSavedGame has returned true. Text goes out through the caller's print
 * function.
 */
#include "tools/scenerun/SavedGame.h"

#include "framework/common/util/string_helpers.h"
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/CSceneCursor.h"
#include "framework/game/scene/CContainerState.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CScene.h"

namespace scenerun {

using QVCommon::WStringToString;

namespace {

void PrintObject(QVGame::CObject &object, const LineOutput &print)
{
    // An unchanged object prints no line of its own, but its actions and children are still
    // visited, since they may have something to report.
    if (object.IsChanged())
        print("restored " + WStringToString(object.GetPathText()) + " state " +
              WStringToString(object.GetCurrentStateName()));
    for (const QVGame::CAction *action : object.GetActions()) {
        const auto &operations = action->GetOperations();
        // A negative index becomes a huge unsigned one, so the single range test below skips it as
        // well as an index past the last operation.
        const size_t index = static_cast<size_t>(action->operationIndex);
        if (!action->IsRunning() || index >= operations.size())
            continue;
        const QVGame::COperation &operation = *operations[index];
        print("restored action " + WStringToString(action->GetPathText()) + " at " +
              WStringToString(operation.GetName()) + ", " + std::to_string(operation.remaining) + " ms left");
    }
    for (QVGame::CObject *child : object.GetChildren())
        PrintObject(*child, print);
}

void PrintScene(QVGame::CScene &scene, const LineOutput &print)
{
    for (QVGame::CObject *object : scene.GetObjects())
        PrintObject(*object, print);
    // Sub-scenes follow the scene's own objects, at whatever depth they nest.
    for (QVGame::CScene *sub : scene.GetSubScenes())
        PrintScene(*sub, print);
}

} // namespace

bool LoadSavedGame(QVGame::CGameContainer &container, const std::filesystem::path &path, const LineOutput &print)
{
    container.LoadGame(path.wstring(), false);
    // Success is judged by whether the container holds a state after the load.
    const QVGame::CContainerState *state = container.GetContainerState();
    if (!state) {
        print("no saved game in " + path.string());
        return false;
    }
    print("loaded " + path.string() + ", chapter " + WStringToString(state->GetChapter()));
    return true;
}

void PrintRestored(QVGame::CGameContainer &container, const LineOutput &print)
{
    for (QVGame::CScene *scene : container.GetActiveScenes().GetScenes()) {
        // The active list may hold empty entries, which are passed over.
        if (scene)
            PrintScene(*scene, print);
    }
    // Cursor items come after all scenes, with the flight state as a plain number.
    for (const auto &item : container.GetSceneCursor()->GetItems())
        print("restored cursor " + WStringToString(item->GetObjectPath()) + " showing " +
              WStringToString(item->GetStateName()) + ", flight " + std::to_string(item->GetFlightState()));
}

bool WriteSavedGame(QVGame::CGameContainer &container, const std::filesystem::path &path, const LineOutput &print)
{
    const bool written = container.SaveGame(path.wstring());
    print((written ? "saved " : "could not save ") + path.string());
    return written;
}

} // namespace scenerun
