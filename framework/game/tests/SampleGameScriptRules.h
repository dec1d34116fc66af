#pragma once
// The rules the sample's scripts keep so that the hints and the robot can
// play the story through: each check goes over the scene files (and the
// scene graph) and returns one line per place that breaks its rule, empty
// when the rule holds.
#include "framework/game/tests/SampleGameFiles.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace samplegame {

// One Transition of the scene graph.
struct GraphWay {
    std::wstring source, destination, object, actual;
    bool direct = true;
};

// What the checks look at: the scene files, the scene graph, the size of a
// picture by its id ({0, 0} when unknown) and the actions each minigame
// starts by path (its hand-overs), by minigame id.
struct ScriptWorld {
    const SampleGameFiles &files;
    std::vector<GraphWay> graph;
    std::function<std::pair<int, int>(const std::wstring &image)> pictureSize;
    std::map<std::wstring, std::vector<std::wstring>> handOvers;
};

// The Transition elements of a scene graph file, in order.
std::vector<GraphWay> ReadSceneGraph(const std::wstring &file);

// Whether the operation finishes in the call that starts it.
bool TakesNoTime(const XmlNode *operation);

// The action paths started from outside their scene: the minigames'
// hand-overs, the task panels' named actions and ExecuteAction operations
// into another scene.
std::vector<std::wstring> ActionsStartedFromOutside(const ScriptWorld &world);

using ScriptRule = std::vector<std::wstring> (*)(const ScriptWorld &world);

// Objects that react to events have a state that is or becomes enabled;
// backs are enabled, hit as a rectangle and take no click of their own.
std::vector<std::wstring> ReactingObjectsCanBeEnabled(const ScriptWorld &world);
// Every click the hints may offer leads, within the hint search's depth of
// seven actions and operations, to something they can name: an item taken,
// a minigame, a task, a scene change, a use of an item, or a "hint" variable
// (the only way a task's object found by a click names itself).
std::vector<std::wstring> ProgressClicksLieWithinReach(const ScriptWorld &world);
// Clicks that only show text or play sound carry NoHint.
std::vector<std::wstring> TextOnlyClicksAreNoHint(const ScriptWorld &world);
// Whatever an item is used on, and whatever starts a minigame, is disabled
// by that use, by the minigame's own actions or when the scene's task is done.
std::vector<std::wstring> UsedTargetsEndDisabled(const ScriptWorld &world);
// A minigame starter stays enabled until the last action its minigame hands
// over: a player who leaves before that last click (a reward still lying in
// the minigame) can come back to it.
std::vector<std::wstring> StartersLastUntilTheLastHandOver(const ScriptWorld &world);
// Actions started from outside their scene hold only operations that take no time.
std::vector<std::wstring> OutsideActionsTakeNoTime(const ScriptWorld &world);
// Full-screen close-ups are left through mask_return (a strip from y 610 that
// closes the close-up); small ones have a close button (a border other than "none").
std::vector<std::wstring> CloseUpsHaveAWayBack(const ScriptWorld &world);
// Every exit of a scene file is a way of the scene graph through the same
// object, and every direct way's object changes to its destination.
std::vector<std::wstring> ExitsAreInFileAndGraph(const ScriptWorld &world);
// Minigames that take their own item start without a condition; those that
// need none are started by using an item, and a click that waits for the
// state that use left may go back to one left unfinished.
std::vector<std::wstring> StartersFollowTheirMinigame(const ScriptWorld &world);
// Items handed over through another object come from a hidden object (or a
// task's object, which its finding hides); every item taken has an
// inventory picture.
std::vector<std::wstring> ItemProxiesAreHidden(const ScriptWorld &world);

} // namespace samplegame
