// Two walks over a scene's logic for the play screen: whether a click can
// lead out of the scene now, and whether an object is busy.
#include "framework/game/logic/CAction.h"
#include "framework/game/logic/CCondition.h"
#include "framework/game/logic/CEvent.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/play/hints/OperationFinder.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <algorithm>

namespace QVGame {

namespace {

// Must equal the position of LeftMouse in the table of ParseEventKind, which counts from 0.
constexpr int kLeftMouseEvent = 5;

bool LeadsOut(const OperationFinder::Record &record)
{
    if (!record.scene)
        return false;
    const std::wstring destination = record.operation->GetStringArg(0);
    // CloseZoom is accepted without a lookup, as it is not treated as a scene name. Any other
    // destination must be found in the database and differ from the scene that holds the
    // operation, so a change to the same scene is no exit.
    if (destination != L"CloseZoom") {
        CSceneDatabase *database = record.operation->GetDatabase();
        CScene *target = database ? database->GetScene(destination) : nullptr;
        if (!target || target == record.scene)
            return false;
    }
    // The event, its action and the operation each carry their own conditions, and one that fails
    // at any level closes this exit for now.
    return AllConditionsHold(record.event->GetConditions(), std::wstring()) &&
           AllConditionsHold(record.action->GetConditions(), std::wstring()) &&
           AllConditionsHold(record.operation->GetConditions(), std::wstring());
}

} // namespace

bool CScene::HasOpenExit()
{
    OperationFinder finder;
    // Both filters are set before the walk, whose records are then tested until one leads out.
    finder.eventKinds = {kLeftMouseEvent};
    finder.operationKinds = {kOperationChangeScene};
    finder.WalkScene(this);
    return std::any_of(finder.records.begin(), finder.records.end(), LeadsOut);
}

bool CObject::HasRunningAction() const
{
    for (CAction *action : m_actions) {
        if (!action->IsRunning())
            continue;
        // An action that only keeps restarting itself is idle in all but name.
        const bool restartsItself =
            std::any_of(action->GetOperations().begin(), action->GetOperations().end(), [&](COperation *operation) {
                // The target is compared by pointer after resolving argument 0, so an
                // ExecuteAction that names its own action matches however the path is written. One
                // such operation is enough for the action to be passed over.
                return operation->kind == kOperationExecuteAction && !operation->GetArguments().empty() &&
                       operation->ResolveAction(operation->GetStringArg(0)) == action;
            });
        if (!restartsItself)
            return true;
    }
    // The question goes down the whole tree: an idle object counts as busy while a child, or a
    // child of that child, runs an action.
    return std::any_of(m_children.begin(), m_children.end(),
                       [](const CObject *child) { return child->HasRunningAction(); });
}

} // namespace QVGame
