/*
 * Checks the XML scripts of the sample game against a set of authoring rules, without running the
 * game. Each rule walks the scenes, objects and actions of a ScriptWorld and returns one line of
 * text for each problem, so an empty list means that the rule holds. Small helpers read
 * conditions, states and click actions out of the XML, and the rules combine them by looking up
 * full paths in the maps of actions and objects. The rules take the world by const reference and
 * keep no results between calls, so their order is free. Several messages state the rule that was
 * broken rather than what was found.
 */
#include "framework/game/tests/SampleGameScriptRules.h"

#include "framework/common/xml/XMLReader.h"
#include "framework/game/flow/CZoomBorderBase.h"

#include <algorithm>
#include <set>

namespace samplegame {

namespace {

// The hint search follows actions and operations this deep.
constexpr int kHintSearchDepth = 7;

// Operations the hint search does not count as doing anything.
bool IsQuiet(const std::wstring &kind)
{
    return kind == L"ShowTextMessage" || kind == L"PlaySoundSample" || kind == L"ClearCursorObject";
}

// Operations the hint search turns into something to point at. Finding a
// task's object is not one of them: the hints offer a task's objects only
// when nothing else of the scene is to do, so such a click names itself
// through a "hint" variable.
bool IsProgress(const std::wstring &kind)
{
    return kind == L"AddInventoryItem" || kind == L"RunMinigame" || kind == L"ActivateTask" ||
           kind == L"ChangeScene";
}

bool IsExecute(const std::wstring &kind)
{
    return kind == L"ExecuteAction" || kind == L"ExecuteActionEx";
}

// An equality with the held item ("$str_arg") against an item other than
// "empty", directly or inside "and" and "or".
bool IsUseCondition(const XmlNode *condition)
{
    // The held item may stand on either side of the "eq": "$str_arg" against "rope" counts, and
    // "$str_arg" against "$str_empty" does not. One matching branch is enough, even under "or".
    // Any other kind of condition ends the search, so an item test nested in one is not seen.
    const std::wstring kind = NameOf(condition);
    if (kind == L"and" || kind == L"or") {
        for (const XmlNode *child : Children(condition))
            if (IsUseCondition(child))
                return true;
        return false;
    }
    if (kind != L"eq")
        return false;
    const std::wstring first = Attribute(condition, L"Arg1"), second = Attribute(condition, L"Arg2");
    const std::wstring other = first == L"$str_arg" ? second : second == L"$str_arg" ? first : std::wstring();
    return !other.empty() && other != L"$str_empty";
}

bool HasUseCondition(const XmlNode *element)
{
    // Works for actions and for single operations, since both keep their conditions in a
    // "Conditions" child. That child may be absent, so the result of Child goes unchecked into
    // Children, which has to accept a null node.
    for (const XmlNode *condition : Children(Child(element, L"Conditions")))
        if (IsUseCondition(condition))
            return true;
    return false;
}

// Narrower than the search for a use condition: it looks only at the top-level conditions and only
// at the first argument. The rfind from position 0 compares nothing but the start of the text, so
// whatever follows "#ObjectState:" does not matter.
bool WaitsForAnObjectState(const XmlNode *element)
{
    for (const XmlNode *condition : Children(Child(element, L"Conditions")))
        if (NameOf(condition) == L"eq" && Attribute(condition, L"Arg1").rfind(L"#ObjectState:", 0) == 0)
            return true;
    return false;
}

bool IsNoHint(const XmlNode *action)
{
    return Attribute(Child(action, L"Properties"), L"NoHint") == L"1";
}

// An object with this variable names its own hint, so the rule about clicks within reach of the
// hints leaves it out.
bool HasHintVariable(const XmlNode *object)
{
    return !Attribute(Child(object, L"Variables"), L"hint").empty();
}

// The order of the states matters to the callers: several rules judge an object by its first state
// alone.
std::vector<const XmlNode *> States(const XmlNode *object)
{
    return Children(Child(object, L"States"));
}

bool StateEnabled(const XmlNode *state)
{
    return Attribute(state, L"Enabled") == L"1";
}

// The actions a LeftMouse click on the object runs, as full paths.
std::vector<std::wstring> ClickActions(const std::wstring &objectPath, const XmlNode *object)
{
    // Only builds the paths. Whether such an action exists is not checked, so callers look each
    // path up and decide what a missing one means. Conditions on the click itself are not
    // considered here either.
    std::vector<std::wstring> paths;
    if (const XmlNode *click = Child(Child(object, L"Events"), L"LeftMouse"))
        for (const std::wstring &name : Arguments(click, L"Chapter"))
            paths.push_back(SampleGameFiles::ActionPath(objectPath, name));
    return paths;
}

// The object an operation names in the argument at `index`; its action's
// owner when the argument is missing.
std::wstring TargetObject(const ActionRecord &action, const XmlNode *operation, size_t index)
{
    // For EnableObject with the single argument "0", index 1 is missing and the action's own
    // object is meant. With "0" and "door", the name "door" is resolved from the scene of the
    // action.
    const std::vector<std::wstring> args = Arguments(operation);
    return index < args.size() ? SampleGameFiles::ObjectPath(action.scene, args[index]) : action.object;
}

// Whether the action, at `depth` of the hint search, yields something to point at.
bool Reaches(const SampleGameFiles &files, const std::wstring &path, int depth)
{
    // An action takes one level of the depth and its operations another, so an action run by an
    // operation starts two levels deeper. From depth 0 the search visits actions at 0, 2, 4 and 6;
    // at 6 the action still passes (7 is within the limit) but its operations would be at 8 and
    // are not examined. No visited paths are kept, so this limit is also what ends the recursion
    // when actions run each other.
    const auto found = files.Actions().find(path);
    if (found == files.Actions().end() || depth + 1 > kHintSearchDepth || IsNoHint(found->second.element))
        return false;
    // Remembers whether some operation does more than show text or play a sound. It is set before
    // the depth check, so operations too deep to be examined still count here.
    bool acting = false;
    for (const XmlNode *operation : Children(Child(found->second.element, L"Operations"))) {
        const std::wstring kind = NameOf(operation);
        acting |= !IsQuiet(kind);
        if (depth + 2 > kHintSearchDepth)
            continue;
        // An operation that carries an item condition of its own is enough, whatever its kind.
        if (IsProgress(kind) || HasUseCondition(operation))
            return true;
        const std::vector<std::wstring> args = Arguments(operation);
        if (IsExecute(kind) && !args.empty() &&
            Reaches(files, SampleGameFiles::ActionPath(found->second.object, args[0]), depth + 2))
            return true;
    }
    // Reached when no operation gave a target by itself. Using an item on the object is then the
    // thing to point at, but only if the action does something beyond the quiet operations.
    return acting && HasUseCondition(found->second.element);
}

// Whether the action turns the object off: disables it, or changes it to a
// state that is not enabled.
bool Disables(const SampleGameFiles &files, const std::wstring &actionPath, const std::wstring &object)
{
    // An unknown action or object counts as not turning anything off. Only the operations of this
    // very action are read: actions it runs in turn are not followed, and conditions on the
    // operations are ignored.
    const auto action = files.Actions().find(actionPath);
    const auto target = files.Objects().find(object);
    if (action == files.Actions().end() || target == files.Objects().end())
        return false;
    for (const XmlNode *operation : Children(Child(action->second.element, L"Operations"))) {
        const std::wstring kind = NameOf(operation);
        const std::vector<std::wstring> args = Arguments(operation);
        if (kind == L"EnableObject" && !args.empty() && args[0] == L"0" &&
            TargetObject(action->second, operation, 1) == object)
            return true;
        // The first argument names the new state, which is looked up among the states of the
        // target and not of the action's owner. The target is compared first, so the name is only
        // looked up in the object it belongs to.
        if (kind == L"ChangeObjectState" && !args.empty() && TargetObject(action->second, operation, 1) == object &&
            !StateEnabled(Child(Child(target->second.element, L"States"), args[0].c_str())))
            return true;
    }
    return false;
}

// An empty result means that the operation changes no scene or names none. The target may also be
// "CloseZoom", which closes a close-up and is no scene, so callers treat it separately.
std::wstring ChangeSceneTarget(const XmlNode *operation)
{
    const std::vector<std::wstring> args = Arguments(operation);
    return NameOf(operation) == L"ChangeScene" && !args.empty() ? args[0] : std::wstring();
}

// The minigames the click actions of an object start, with the action.
std::vector<std::pair<std::wstring, std::wstring>> StartedMinigames(const SampleGameFiles &files,
                                                                    const std::wstring &objectPath,
                                                                    const XmlNode *object)
{
    // Gives one pair for each RunMinigame operation, so a minigame can appear more than once. Only
    // actions found in the map get in, which is why callers may use at() on the returned path
    // without a further check.
    std::vector<std::pair<std::wstring, std::wstring>> started;
    for (const std::wstring &path : ClickActions(objectPath, object)) {
        const auto action = files.Actions().find(path);
        if (action == files.Actions().end())
            continue;
        for (const XmlNode *operation : Children(Child(action->second.element, L"Operations")))
            if (NameOf(operation) == L"RunMinigame" && !Arguments(operation).empty())
                started.emplace_back(Arguments(operation)[0], path);
    }
    return started;
}

// Calls the visitor for every item of every task, with the item's scene.
void ForEachTaskItem(const SampleGameFiles &files,
                     const std::function<void(const std::wstring &scene, const XmlNode *item)> &visit)
{
    for (const auto &[name, scene] : files.Scenes())
        for (const XmlNode *task : Children(Child(scene.element, L"Tasks")))
            for (const XmlNode *item : Children(Child(task, L"TaskItems")))
                visit(name, item);
}

// The objects of the task items (finding one hides it), or, with `linked`,
// the objects that stand in for them (every attribute of an item's object
// element names one), at which the list's hints point.
std::set<std::wstring> TaskObjects(const SampleGameFiles &files, bool linked)
{
    // Without `linked` the element name is the object's name; with it the attribute values are.
    // Both are resolved from the scene of the item into full paths, so the set can be compared
    // directly with the keys of the object map.
    std::set<std::wstring> objects;
    ForEachTaskItem(files, [&](const std::wstring &scene, const XmlNode *item) {
        for (const XmlNode *object : Children(item)) {
            const std::vector<std::wstring> names = linked ? Arguments(object, L"") : std::vector{NameOf(object)};
            for (const std::wstring &name : names)
                objects.insert(SampleGameFiles::ObjectPath(scene, name));
        }
    });
    return objects;
}

} // namespace

// A file that cannot be opened gives an empty list and no error of its own. Against an empty graph
// the exit rule would then report the scene changes it finds in the scripts.
std::vector<GraphWay> ReadSceneGraph(const std::wstring &file)
{
    std::vector<GraphWay> ways;
    QVCommon::XMLReader graph;
    if (!graph.OpenFile(file))
        return ways;
    QVCommon::XMLElement element;
    while (graph.NextElement(element)) {
        // The values are filled in by position, so they must keep the order of the fields of
        // GraphWay. A way is direct unless the file says "0", which makes a missing "Direct"
        // attribute mean direct.
        if (element.kind == QVCommon::XMLElement::KindStartElement && element.name == L"Transition")
            ways.push_back({element.GetAttribute(L"Src"), element.GetAttribute(L"Dest"), element.GetAttribute(L"Object"),
                            element.GetAttribute(L"ObjectActual"), element.GetAttribute(L"Direct") != L"0"});
    }
    return ways;
}

// Decides by the operation's kind and arguments whether the script would have to wait for it.
// Kinds not mentioned here count as instant, so a new operation that lasts has to be added.
bool TakesNoTime(const XmlNode *operation)
{
    const std::wstring kind = NameOf(operation);
    const std::vector<std::wstring> args = Arguments(operation);
    auto argument = [&](size_t i) { return i < args.size() ? args[i] : std::wstring(); };
    const std::wstring time = Attribute(operation, L"Time");
    // A time set on the operation decides for any kind, before the special cases below. The
    // comparison is by text, so only a missing value or exactly "0" goes on.
    if (!time.empty() && time != L"0")
        return false;
    // A Pause without arguments takes no time; with any argument, even "0", it counts as waiting.
    if (kind == L"Pause")
        return args.empty();
    // Here the second argument "1" makes the dialog take time, and for ShowBookFlying the third
    // one does. A missing argument reads as empty and so counts as instant.
    if (kind == L"ShowDialog")
        return argument(1) != L"1";
    if (kind == L"ShowBookFlying")
        return argument(2) != L"1";
    return kind != L"MoveObjectByTrajectory" && kind != L"ShowGetObjectWindow";
}

std::vector<std::wstring> ActionsStartedFromOutside(const ScriptWorld &world)
{
    const SampleGameFiles &files = world.files;
    // A set, because one action can be reached from several sources; it also gives the result a
    // sorted order without duplicates. One action is named by hand, and the rest is collected from
    // the hand-overs, the task items and the scripts.
    std::set<std::wstring> paths = {L"S_19_HEALER_HOUSE.back.AlmostCompleteAction"};
    for (const auto &[id, handOvers] : world.handOvers)
        paths.insert(handOvers.begin(), handOvers.end());
    ForEachTaskItem(files, [&](const std::wstring &, const XmlNode *item) {
        // These attributes are stored as written, without being resolved from the scene, so they
        // have to hold full paths that match the keys of the action map.
        for (const wchar_t *named : {L"FinishAction", L"AfterEnablingAction"})
            if (!Attribute(item, named).empty())
                paths.insert(Attribute(item, named));
    });
    for (const auto &[path, action] : files.Actions())
        for (const XmlNode *operation : Children(Child(action.element, L"Operations"))) {
            const std::vector<std::wstring> args = Arguments(operation);
            if (!IsExecute(NameOf(operation)) || args.empty())
                continue;
            // The scene is the part of the path before the first dot. "S_1_BARN.back.quest_done"
            // gives "S_1_BARN", so it is listed when an action of another scene runs it and left
            // out when the barn runs it itself.
            const std::wstring started = SampleGameFiles::ActionPath(action.object, args[0]);
            if (started.substr(0, started.find(L'.')) != action.scene)
                paths.insert(started);
        }
    return {paths.begin(), paths.end()};
}

// Works in two passes: the first gathers each object that a task or an action enables, the second
// judges the objects. The set must be complete before the second pass, since the enabling action
// may belong to any scene.
std::vector<std::wstring> ReactingObjectsCanBeEnabled(const ScriptWorld &world)
{
    const SampleGameFiles &files = world.files;
    // A main-object task unlocks its main object itself.
    std::set<std::wstring> enabledLater;
    ForEachTaskItem(files, [&](const std::wstring &scene, const XmlNode *item) {
        if (Attribute(item, L"NeedToUnlock") == L"1")
            for (const XmlNode *object : Children(item))
                enabledLater.insert(SampleGameFiles::ObjectPath(scene, NameOf(object)));
    });
    for (const auto &[path, action] : files.Actions())
        for (const XmlNode *operation : Children(Child(action.element, L"Operations"))) {
            const std::vector<std::wstring> args = Arguments(operation);
            if (NameOf(operation) == L"EnableObject" && !args.empty() && args[0] == L"1")
                enabledLater.insert(TargetObject(action, operation, 1));
        }
    std::vector<std::wstring> problems;
    for (const auto &[path, object] : files.Objects()) {
        const std::vector<const XmlNode *> states = States(object.element);
        // A "back" follows stricter rules of its own: its first state must be enabled and have a
        // rectangular hit test, and it must have no LeftMouse event. The one in S_GLOBAL is exempt
        // from these and goes through the general check below.
        if (NameOf(object.element) == L"back" && object.scene != L"S_GLOBAL") {
            if (states.empty() || !StateEnabled(states[0]) || Attribute(states[0], L"HitTest") != L"Rect")
                problems.push_back(path + L": a back is enabled and hit as a rectangle");
            if (Child(Child(object.element, L"Events"), L"LeftMouse"))
                problems.push_back(path + L": a back takes no click of its own");
            continue;
        }
        if (Children(Child(object.element, L"Events")).empty())
            continue;
        // Any enabled state is enough, not just the first one, and no check is made that an action
        // switches to it.
        const bool enabled = std::any_of(states.begin(), states.end(), StateEnabled);
        if (!enabled && !enabledLater.count(path))
            problems.push_back(path + L": has events but no state that is or becomes enabled");
    }
    return problems;
}

// Runs the hint search from depth 0 for each click action and reports those that yield nothing to
// point at. A click that only enables another object, with no item condition, is such a case.
// Objects with a "hint" variable, linked objects of the task lists and actions marked NoHint are
// left out, since the search is not what leads to them.
std::vector<std::wstring> ProgressClicksLieWithinReach(const ScriptWorld &world)
{
    const std::set<std::wstring> linked = TaskObjects(world.files, true);
    std::vector<std::wstring> problems;
    for (const auto &[path, object] : world.files.Objects()) {
        if (HasHintVariable(object.element) || linked.count(path))
            continue;
        for (const std::wstring &action : ClickActions(path, object.element)) {
            const auto found = world.files.Actions().find(action);
            if (found == world.files.Actions().end() || IsNoHint(found->second.element))
                continue;
            if (!Reaches(world.files, action, 0))
                problems.push_back(action + L": a click the hints cannot see");
        }
    }
    return problems;
}

std::vector<std::wstring> TextOnlyClicksAreNoHint(const ScriptWorld &world)
{
    std::vector<std::wstring> problems;
    for (const auto &[path, object] : world.files.Objects())
        for (const std::wstring &action : ClickActions(path, object.element)) {
            const auto found = world.files.Actions().find(action);
            if (found == world.files.Actions().end() || IsNoHint(found->second.element))
                continue;
            const std::vector<const XmlNode *> operations = Children(Child(found->second.element, L"Operations"));
            // all_of is true for an empty list, so an action without operations is reported as
            // well.
            if (std::all_of(operations.begin(), operations.end(),
                            [](const XmlNode *operation) { return IsQuiet(NameOf(operation)); }))
                problems.push_back(action + L": only shows text or plays sound, and is not marked NoHint");
        }
    return problems;
}

// For each object that takes an item or starts a minigame, gathers the actions that could finish
// its use, then asks that at least one of them turns the object off. It does not ask that all of
// them do, since an object may be used several times before it is done.
std::vector<std::wstring> UsedTargetsEndDisabled(const ScriptWorld &world)
{
    const SampleGameFiles &files = world.files;
    std::vector<std::wstring> problems;
    for (const auto &[path, object] : files.Objects()) {
        std::vector<std::wstring> turnedOffBy;
        for (const std::wstring &action : ClickActions(path, object.element)) {
            const auto found = files.Actions().find(action);
            if (found != files.Actions().end() && HasUseCondition(found->second.element))
                turnedOffBy.push_back(action);
        }
        const auto started = StartedMinigames(files, path, object.element);
        for (const auto &[id, action] : started) {
            // The starting action may already be in the list because of its item condition. The
            // duplicate does no harm, as only the existence of one disabling action counts.
            turnedOffBy.push_back(action);
            if (const auto handOvers = world.handOvers.find(id); handOvers != world.handOvers.end())
                turnedOffBy.insert(turnedOffBy.end(), handOvers->second.begin(), handOvers->second.end());
        }
        // This has to come before the TaskCompleted actions are added. After them, the list could
        // be filled for objects that are never used, merely because their scene has a task, and
        // those would be reported too.
        if (turnedOffBy.empty())
            continue;
        // A target used more than once is turned off when its task is done.
        for (const auto &[otherPath, other] : files.Objects())
            if (other.scene == object.scene)
                if (const XmlNode *done = Child(Child(other.element, L"Events"), L"TaskCompleted"))
                    for (const std::wstring &name : Arguments(done, L"Chapter"))
                        turnedOffBy.push_back(SampleGameFiles::ActionPath(otherPath, name));
        if (std::none_of(turnedOffBy.begin(), turnedOffBy.end(),
                         [&, &path = path](const std::wstring &action) { return Disables(files, action, path); }))
            problems.push_back(path + L": stays enabled after it is used");
    }
    return problems;
}

// An object that starts a minigame must stay usable until the last item is handed over, so none of
// the earlier hand-overs may turn it off. The rule relies on the hand-overs being listed in the
// order in which they happen.
std::vector<std::wstring> StartersLastUntilTheLastHandOver(const ScriptWorld &world)
{
    // The niche's note is a page for the diary, which the story never asks
    // for: the niche may close before it is taken.
    const std::set<std::wstring> optional = {L"S_14_GATE.note.take"};
    std::vector<std::wstring> problems;
    for (const auto &[path, object] : world.files.Objects())
        for (const auto &[id, action] : StartedMinigames(world.files, path, object.element)) {
            const auto handOvers = world.handOvers.find(id);
            if (handOvers == world.handOvers.end() || handOvers->second.empty())
                continue;
            // Optional hand-overs are dropped before the last one is determined. If the list is A,
            // B and an optional C, then B becomes the last: A must not disable the starter, while
            // B may.
            std::vector<std::wstring> row;
            for (const std::wstring &handOver : handOvers->second)
                if (!optional.count(handOver))
                    row.push_back(handOver);
            // Written as i + 1 < size because the size is unsigned: with an empty row, size - 1
            // would wrap around to a huge number.
            for (size_t i = 0; i + 1 < row.size(); ++i)
                if (Disables(world.files, row[i], path))
                    problems.push_back(path + L": disabled by " + row[i] + L" before " + row.back());
        }
    return problems;
}

// Checks the operations of the listed actions themselves. A path that leads to no action is a
// problem of its own, and the loop must move on there because there is no element to read.
std::vector<std::wstring> OutsideActionsTakeNoTime(const ScriptWorld &world)
{
    std::vector<std::wstring> problems;
    for (const std::wstring &path : ActionsStartedFromOutside(world)) {
        const auto found = world.files.Actions().find(path);
        if (found == world.files.Actions().end()) {
            problems.push_back(path + L": no such action");
            continue;
        }
        for (const XmlNode *operation : Children(Child(found->second.element, L"Operations")))
            if (!TakesNoTime(operation))
                problems.push_back(path + L": " + NameOf(operation) + L" takes time");
    }
    return problems;
}

std::vector<std::wstring> CloseUpsHaveAWayBack(const ScriptWorld &world)
{
    std::vector<std::wstring> problems;
    for (const auto &[name, scene] : world.files.Scenes()) {
        // A scene that is its own top scene is no close-up and needs no way back.
        if (scene.topScene == name)
            continue;
        const std::vector<const XmlNode *> objects = Children(Child(scene.element, L"Objects"));
        // The first object of a close-up supplies the picture whose size decides which rules
        // apply, so without it or its first state nothing further can be checked.
        if (objects.empty() || States(objects.front()).empty()) {
            problems.push_back(name + L": no back");
            continue;
        }
        const auto [width, height] = world.pictureSize(Attribute(States(objects.front()).front(), L"Image"));
        const auto maskReturn = std::find_if(objects.begin(), objects.end(),
                                             [](const XmlNode *o) { return NameOf(o) == L"mask_return"; });
        // Falling short in one direction is enough to be small: 1366 by 768 is a small close-up,
        // 1366 by 800 a full-screen one. A small one must not have border style 2 or an object
        // "mask_return"; a full-screen one must have that object.
        if (width < 1366 || height < 800) {
            if (QVGame::CZoomBorderBase::ParseBorderStyle(Attribute(scene.element, L"Border")) == 2)
                problems.push_back(name + L": a small close-up has a close button");
            if (maskReturn != objects.end())
                problems.push_back(name + L": a small close-up has no mask_return");
            continue;
        }
        if (maskReturn == objects.end()) {
            problems.push_back(name + L": a full-screen close-up has mask_return");
            continue;
        }
        const std::wstring path = name + L"." + NameOf(*maskReturn);
        const std::vector<const XmlNode *> states = States(*maskReturn);
        // The leading zero keeps stoi from throwing on an empty attribute, which then reads as 0
        // and is reported. It does not change other numbers: "612" becomes "0612", which is still
        // 612 in base ten and passes. The empty check must come first, as front() needs an
        // element.
        if (states.empty() || std::stoi(L"0" + Attribute(states.front(), L"Y")) < 610)
            problems.push_back(path + L": lies in the strip from y 610");
        // One CloseZoom among all the click actions of the object is enough.
        bool closes = false;
        for (const std::wstring &action : ClickActions(path, *maskReturn)) {
            const auto found = world.files.Actions().find(action);
            if (found != world.files.Actions().end())
                for (const XmlNode *operation : Children(Child(found->second.element, L"Operations")))
                    closes |= ChangeSceneTarget(operation) == L"CloseZoom";
        }
        if (!closes)
            problems.push_back(path + L": a click closes the close-up");
    }
    return problems;
}

// Compares in both directions: each direct way of the graph needs an object whose click changes to
// its destination, and each scene change on a click needs a way in the graph. Neither check alone
// would notice an exit that was removed from just one side.
std::vector<std::wstring> ExitsAreInFileAndGraph(const ScriptWorld &world)
{
    const SampleGameFiles &files = world.files;
    auto leadsTo = [&](const std::wstring &object, const std::wstring &scene) {
        const auto found = files.Objects().find(object);
        if (found == files.Objects().end())
            return false;
        for (const std::wstring &action : ClickActions(object, found->second.element)) {
            const auto record = files.Actions().find(action);
            if (record != files.Actions().end())
                for (const XmlNode *operation : Children(Child(record->second.element, L"Operations")))
                    if (ChangeSceneTarget(operation) == scene)
                        return true;
        }
        return false;
    };
    std::vector<std::wstring> problems;
    for (const GraphWay &way : world.graph)
        if (way.direct && !leadsTo(way.object, way.destination))
            problems.push_back(way.object + L": the graph's way to " + way.destination + L" is no exit in the file");
    for (const auto &[path, object] : files.Objects())
        for (const std::wstring &action : ClickActions(path, object.element)) {
            const auto record = files.Actions().find(action);
            if (record == files.Actions().end())
                continue;
            for (const XmlNode *operation : Children(Child(record->second.element, L"Operations"))) {
                const std::wstring destination = ChangeSceneTarget(operation);
                // Closing a close-up is no exit to another scene, so it needs no way in the graph.
                if (destination.empty() || destination == L"CloseZoom")
                    continue;
                // Source, destination and object must all match; whether the way is marked direct
                // does not matter. The captures with initialisers are there because C++17 does not
                // let a lambda capture structured bindings by name alone.
                const auto isThisExit = [&, &object = object, &path = path](const GraphWay &way) {
                    return way.source == object.scene && way.destination == destination && way.object == path;
                };
                const bool inGraph = std::any_of(world.graph.begin(), world.graph.end(), isThisExit);
                if (!inGraph)
                    problems.push_back(path + L": the exit to " + destination + L" is not in the scene graph");
            }
        }
    return problems;
}

std::vector<std::wstring> StartersFollowTheirMinigame(const ScriptWorld &world)
{
    // The minigames that need no item of their own, which the sample starts
    // by the use of a scene item.
    static const std::set<std::wstring> kStartedByAnItem = {L"MG_14_X", L"MG_26_SKULLS", L"MG_CE_5_FIGHT"};
    std::vector<std::wstring> problems;
    for (const auto &[path, object] : world.files.Objects()) {
        const auto started = StartedMinigames(world.files, path, object.element);
        // Asks about all the starters on the same object, so an action that resumes a minigame is
        // accepted only if another click action there starts it with an item.
        auto startedByUse = [&](const std::wstring &minigame) {
            return std::any_of(started.begin(), started.end(), [&](const auto &other) {
                return other.first == minigame && HasUseCondition(world.files.Actions().at(other.second).element);
            });
        };
        for (const auto &[id, action] : started) {
            const XmlNode *element = world.files.Actions().at(action).element;
            const XmlNode *click = Child(Child(object.element, L"Events"), L"LeftMouse");
            // Conditions on the action and on the click event both count, as either can keep the
            // click from starting the minigame. Conditions on the RunMinigame operation itself are
            // not looked at.
            const bool conditioned =
                !Children(Child(element, L"Conditions")).empty() || !Children(Child(click, L"Conditions")).empty();
            // Going back to a minigame left unfinished waits for the state
            // that the item's use left the starter in.
            const bool resumes = WaitsForAnObjectState(element) && startedByUse(id);
            // For a listed minigame such as MG_14_X, an action passes if it requires an item, or
            // if it waits for an object state while another action on the object requires the
            // item. Any other minigame must have no condition at all.
            if (kStartedByAnItem.count(id) && !HasUseCondition(element) && !resumes)
                problems.push_back(action + L": " + id + L" is started by using an item");
            if (!kStartedByAnItem.count(id) && conditioned)
                problems.push_back(action + L": " + id + L" starts without a condition");
        }
    }
    return problems;
}

std::vector<std::wstring> ItemProxiesAreHidden(const ScriptWorld &world)
{
    const std::set<std::wstring> taskObjects = TaskObjects(world.files, false);
    std::vector<std::wstring> problems;
    for (const auto &[path, action] : world.files.Actions())
        for (const XmlNode *operation : Children(Child(action.element, L"Operations"))) {
            if (NameOf(operation) != L"AddInventoryItem")
                continue;
            // The item is the object named by the second argument, or the action's own object when
            // that is missing.
            const std::wstring item = TargetObject(action, operation, 1);
            const auto found = world.files.Objects().find(item);
            if (found == world.files.Objects().end())
                continue; // reported by ScriptNamesResolve
            const std::vector<const XmlNode *> states = States(found->second.element);
            if (!Child(Child(found->second.element, L"States"), L"inventory"))
                problems.push_back(item + L": taken by " + path + L" but has no inventory picture");
            if (item != action.object && !taskObjects.count(item) &&
                (states.empty() || Attribute(states.front(), L"Visible") != L"0"))
                problems.push_back(item + L": handed over by " + path + L" but not hidden");
        }
    return problems;
}

} // namespace samplegame
