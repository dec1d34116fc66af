/*
 * Walks from a scene's objects through their mouse events, actions and operations, and makes a
 * hint target wherever an operation or a text condition gives a reason to click. Actions and
 * operations call each other in turn when one action executes another, and a scene change into a
 * close-up starts the whole walk again for that close-up. Targets found below a level are first
 * gathered in a local list, so that the level's condition snapshots reach those targets and not
 * the ones already in the caller's list. The Click record carries the scene, object, hint value
 * and event down unchanged.
 */
#include "framework/game/play/hints/HintTargetSearch.h"

#include "framework/game/logic/CAction.h"
#include "framework/game/logic/CCachedCondition.h"
#include "framework/game/logic/CCondition.h"
#include "framework/game/logic/CEvent.h"
#include "framework/game/logic/CLogicPointer.h"
#include "framework/game/logic/COperation.h"
#include "framework/game/logic/CVariable.h"
#include "framework/game/play/tasks/CTaskQuest.h"
#include "framework/game/scene/CEntryPath.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/scene_vocabulary.h"

namespace QVGame {

namespace {

constexpr int kLeftMouseEvent = 5;
const std::wstring kNoHintProperty = L"NoHint";
const std::wstring kCloseZoom = L"CloseZoom";

// Operations that only show or sound something, or drop what is held, do not make a click worth a hint.
bool IsSilentOperation(int kind)
{
    return kind == kOperationShowTextMessage || kind == kOperationPlaySoundSample ||
           kind == kOperationClearCursorObject;
}

// Clears the source because its pointers are null after the move.
void AppendAll(HintTargetList &to, HintTargetList &from)
{
    for (auto &target : from)
        to.push_back(std::move(target));
    from.clear();
}

// The snapshots are created anew for each target, since a target takes ownership of the ones it is
// given. Entry may be an event or an action.
template <typename Entry> void AppendSnapshots(HintTargetList &list, Entry *entry)
{
    for (auto &target : list) {
        std::vector<std::unique_ptr<CCachedCondition>> snapshots;
        entry->CreateCachedConditions(snapshots);
        for (auto &snapshot : snapshots)
            target->AddCondition(std::move(snapshot));
    }
}

} // namespace

// The three calls share one vector, so this relies on CreateCachedConditions appending to what is
// already there. The order is event, action, operation.
void AddCachedConditions(CCachedHintTarget &target, CEvent *event, CAction *action, COperation *operation)
{
    std::vector<std::unique_ptr<CCachedCondition>> snapshots;
    if (event)
        event->CreateCachedConditions(snapshots);
    if (action)
        action->CreateCachedConditions(snapshots);
    if (operation)
        operation->CreateCachedConditions(snapshots);
    for (auto &snapshot : snapshots)
        target.AddCondition(std::move(snapshot));
}

void HintTargetSearch::FindHintTargets(HintTargetList &list, CScene *scene)
{
    if (!scene)
        return;
    for (CObject *object : scene->GetObjects())
        SearchObjectHintTargets(list, scene, object);
}

// The scene and object go in as name and path text, not as pointers. An object without a current
// state counts as not enabled.
std::unique_ptr<CCachedHintTarget> HintTargetSearch::MakeTarget(const Click &click, int kind,
                                                                const std::wstring &argument) const
{
    const CObjectState *state = click.object->GetCurrentState();
    return std::make_unique<CCachedHintTarget>(m_container, click.scene->GetName(), click.object->GetPathText(),
                                               state && state->IsEnabled(), click.hintValue, kind, argument);
}

void HintTargetSearch::SearchObjectHintTargets(HintTargetList &list, CScene *scene, CObject *object)
{
    // Returning before the children are visited leaves out the whole branch below a debug object.
    if (IsDebugName(object->GetName()))
        return;
    // Children come before the object itself, so their targets stand earlier in the list, which
    // decides between targets of equal kind.
    for (CObject *child : object->GetChildren())
        SearchObjectHintTargets(list, scene, child);
    Click click{scene, object, CCachedHintTarget::kNoHintValue, nullptr};
    // Only an integer variable counts. Its value also goes into every target made from this
    // object's clicks, but not into those of its children, which were searched before with their
    // own. The target made here carries no conditions.
    CVariable *hint = object->FindVariable(L"hint");
    if (hint && hint->type == CVariable::kTypeInt) {
        click.hintValue = hint->intValue;
        list.push_back(MakeTarget(click, kHintVariable, hint->GetPathText()));
    }
    for (CEvent *event : object->GetEvents()) {
        if (event->kind != kLeftMouseEvent)
            continue;
        click.event = event;
        SearchEventHintTargets(list, click);
    }
}

void HintTargetSearch::SearchEventHintTargets(HintTargetList &list, const Click &click)
{
    for (const auto &pointer : click.event->GetActions()) {
        // A pointer that leads to nothing or to something other than an action is passed over.
        auto *action = dynamic_cast<CAction *>(pointer->Get());
        if (!action)
            continue;
        HintTargetList local;
        SearchActionHintTargets(local, click, action, 0);
        AppendSnapshots(local, click.event);
        AppendAll(list, local);
    }
}

void HintTargetSearch::SearchActionHintTargets(HintTargetList &list, const Click &click, CAction *action, int depth)
{
    // Actions and operations each use up a level: actions run at depths 0, 2, 4 and 6, and
    // operations at depth 7 are refused. This also ends the walk when actions execute each other
    // in a circle.
    if (depth + 1 > kMaxDepth || action->HasProperty(kNoHintProperty))
        return;
    HintTargetList local;
    bool acting = false;
    for (COperation *operation : action->GetOperations()) {
        // One operation that isn't silent is enough. An action that merely shows a text or plays a
        // sound gets no use targets from its conditions.
        acting = acting || !IsSilentOperation(operation->kind);
        SearchOperationHintTargets(local, click, action, operation, depth + 1);
    }
    AppendSnapshots(local, action);
    AppendAll(list, local);
    // These targets go straight into the caller's list, past the local one, because
    // AddConditionTexts gives them the action's snapshots itself.
    if (acting)
        AddConditionTexts(list, click, action, nullptr, action->GetConditions());
}

void HintTargetSearch::AddConditionTexts(HintTargetList &list, const Click &click, CAction *action,
                                         COperation *operation, const std::vector<CCondition *> &conditions)
{
    // Say the first condition yields no texts, the second is an "or" over "key" and "knife", and
    // the third compares "rope". Two targets result, for key and knife, and rope is never reached.
    // With any operator other than "or" the second condition gives a target for key alone.
    for (CCondition *condition : conditions) {
        std::vector<std::wstring> texts;
        condition->CollectTargetValues(texts, kOpEq, true);
        if (texts.empty())
            continue;
        if (condition->GetOperator() != kOpOr)
            texts.resize(1);
        for (const std::wstring &text : texts) {
            auto target = MakeTarget(click, kHintUseFromPanel, text);
            AddCachedConditions(*target, click.event, action, operation);
            list.push_back(std::move(target));
        }
        return;
    }
}

void HintTargetSearch::SearchOperationHintTargets(HintTargetList &list, const Click &click, CAction *action,
                                                  COperation *operation, int depth)
{
    if (depth + 1 > kMaxDepth)
        return;
    auto add = [&](int kind, const std::wstring &argument) {
        auto target = MakeTarget(click, kind, argument);
        AddCachedConditions(*target, click.event, action, operation);
        list.push_back(std::move(target));
    };
    const size_t argumentCount = operation->GetArguments().size();
    switch (operation->kind) {
    // With two or more arguments the second one names the item; otherwise the item is the object
    // that owns the operation. An item that can't be resolved gives no take target, but the
    // operation's conditions are still searched below.
    case kOperationAddInventoryItem: {
        CObject *item = argumentCount >= 2 ? operation->ResolveObject(operation->GetStringArg(1))
                                           : operation->GetOwnerObject();
        if (item)
            add(kHintTakeToPanel, item->GetPathText());
        break;
    }
    case kOperationRunMinigame:
        add(kHintRunMinigame, operation->GetStringArg(0));
        break;
    case kOperationActivateTask:
        if (CTaskBase *task = operation->ResolveTask(operation->GetStringArg(0)))
            add(kHintRunHo, task->GetName());
        break;
    case kOperationExecuteAction: {
        CAction *inner = argumentCount >= 1 ? operation->ResolveAction(operation->GetStringArg(0)) : nullptr;
        if (inner) {
            HintTargetList local;
            SearchActionHintTargets(local, click, inner, depth + 1);
            // The inner targets already hold the event's snapshots, hence the null event; they
            // still need those of the calling action and operation. If the inner action yields
            // nothing, the operation's own conditions get their turn after the switch.
            if (!local.empty()) {
                for (auto &target : local)
                    AddCachedConditions(*target, nullptr, action, operation);
                AppendAll(list, local);
                return;
            }
        }
        break;
    }
    case kOperationChangeScene:
        SearchSceneChange(list, click, action, operation);
        return;
    // These kinds must match IsSilentOperation. They leave before the condition search, so a
    // condition on a mere sound or message makes no use target.
    case kOperationShowTextMessage:
    case kOperationPlaySoundSample:
    case kOperationClearCursorObject:
        return;
    default:
        break;
    }
    // Comes on top of the target made in the switch: taking an item under a condition that
    // compares "key" gives both a take target and a use target.
    AddConditionTexts(list, click, action, operation, operation->GetConditions());
}

void HintTargetSearch::SearchSceneChange(HintTargetList &list, const Click &click, CAction *action,
                                         COperation *operation)
{
    const std::wstring name = operation->GetStringArg(0);
    CScene *target = nullptr;
    // "CloseZoom" stands for the parent of the scene that holds the action, so it isn't looked up
    // as a scene name.
    if (name == kCloseZoom) {
        CScene *holder = action->GetParentScene();
        target = holder ? holder->GetParentScene() : nullptr;
    } else if (CSceneDatabase *database = operation->GetDatabase()) {
        target = database->GetScene(name);
    }
    if (target) {
        // Only a close-up directly below the clicked scene is searched. As the walk can only go
        // down, a click leading back to the parent doesn't send it round in a circle.
        if (target->IsSubScene() && target->GetParent() == click.scene) {
            HintTargetList inner;
            FindHintTargets(inner, target);
            if (!inner.empty()) {
                auto mask = MakeTarget(click, kHintZoomMask, name);
                for (auto &child : inner)
                    mask->AddChild(std::move(child));
                AddCachedConditions(*mask, click.event, action, operation);
                list.push_back(std::move(mask));
                // A mask with children stands for the whole click, so neither the close-up's tasks
                // nor the operation's condition texts add further targets. A close-up without
                // targets falls through to both.
                return;
            }
        }
        for (CTaskBase *task : target->GetTasks()) {
            auto entry = MakeTarget(click, kHintActiveHo, task->GetName());
            AddCachedConditions(*entry, click.event, action, operation);
            list.push_back(std::move(entry));
        }
        // The visited state is read once, during the search; the finished target isn't changed
        // here when the scene is visited later.
        if (!target->IsSubScene() && !target->IsVisited()) {
            auto entry = MakeTarget(click, kHintUnvisitedScene, target->GetPath().GetSceneName());
            AddCachedConditions(*entry, click.event, action, operation);
            list.push_back(std::move(entry));
        }
    }
    AddConditionTexts(list, click, action, operation, operation->GetConditions());
}

} // namespace QVGame
