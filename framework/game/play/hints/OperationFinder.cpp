/*
 * Collects operations by kind from the logic of a scene, an object or an action. The kind lists
 * and the two walk flags must be set before a walk starts. Records are appended and not cleared
 * here, so several walks with one finder add up.
 */
#include "framework/game/play/hints/OperationFinder.h"

#include "framework/game/logic/CAction.h"
#include "framework/game/logic/CEvent.h"
#include "framework/game/logic/CLogicPointer.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/scene/CEntryPath.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <algorithm>

namespace QVGame {

namespace {

// An empty list matches nothing, so a finder without operation kinds records nothing.
bool Listed(const std::vector<int> &kinds, int kind)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

} // namespace

void OperationFinder::WalkScene(CScene *scene)
{
    if (!scene)
        return;
    for (CObject *object : scene->GetObjects())
        WalkObject(scene, object);
    // Each sub-scene is passed on as its own top scene, so topScene in a record is the scene whose
    // object list was being walked, not the outermost one.
    for (CScene *sub : scene->GetSubScenes())
        WalkScene(sub);
}

void OperationFinder::WalkObject(CScene *topScene, CObject *object)
{
    if (IsDebugName(object->GetName()))
        return;
    for (CObject *child : object->GetChildren())
        WalkObject(topScene, child);
    if (walkEvents) {
        for (CEvent *event : object->GetEvents()) {
            if (!Listed(eventKinds, event->kind))
                continue;
            for (const auto &pointer : event->GetActions()) {
                if (auto *action = dynamic_cast<CAction *>(pointer->Get()))
                    WalkAction({topScene, nullptr, object, event, action, nullptr}, action, 0);
            }
        }
    }
    // Records from this part have no event, since the object's actions are taken directly,
    // whatever would run them.
    if (walkActions) {
        for (CAction *action : object->GetActions())
            WalkAction({topScene, nullptr, object, nullptr, action, nullptr}, action, 0);
    }
}

void OperationFinder::WalkAction(const Record &where, CAction *action, int depth)
{
    // Depths 0, 1 and 2 are walked and 3 is refused, which also ends circles of actions executing
    // each other.
    if (depth + 1 > kMaxDepth)
        return;
    for (COperation *operation : action->GetOperations()) {
        // The inner action is walked first, so its records precede that of the executing operation
        // itself, if that kind is listed.
        if (operation->kind == kOperationExecuteAction && !operation->GetArguments().empty()) {
            if (CAction *inner = operation->ResolveAction(operation->GetStringArg(0)))
                WalkAction(where, inner, depth + 1);
        }
        if (Listed(operationKinds, operation->kind)) {
            // Object, event and top scene stay those of the starting point, while the action
            // becomes the one that directly holds the operation, possibly an inner one.
            Record record = where;
            record.scene = operation->GetParentScene();
            record.action = action;
            record.operation = operation;
            records.push_back(record);
        }
    }
}

} // namespace QVGame
