// Hints turned into robot steps: the same decisions as the hint button, as
// take, use, click, wait and scroll steps instead of sparkles.
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/scene/CEntryPath.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/CSceneGraph.h"

namespace QVGame {

namespace {

// Below this line a full-screen close-up has the strip that leads back.
constexpr int kReturnStripTop = 610;

using Step = CBenderPlayerStep;

// A step at the middle of the object's hint area.
Step StepAtObject(int kind, CObject *object)
{
    // Without a current state these zeros stay, so the step keeps the object's path but points at
    // 0, 0. Width and height are only read to satisfy the call; the step gets a point with size 0.
    float cx = 0, cy = 0, w = 0, h = 0;
    if (CObjectState *state = object->GetCurrentState())
        state->GetHintBounds(cx, cy, w, h, true);
    return Step(kind, object->GetPathText(), static_cast<int>(cx), static_cast<int>(cy), 0, 0);
}

} // namespace

// Steps are kept per scene name and served from stepLists until they grow too old. The flags count
// only when a list is built or rebuilt, so a call with other flags gets the stored steps in the
// meantime. The reference points at the stored list, which a later rebuild changes in place.
const HintStepList &CHint::GetTargets(CScene *scene, int flags)
{
    static const HintStepList kNoSteps;
    if (!scene)
        return kNoSteps;
    const std::wstring key = scene->GetPath().GetSceneName();
    auto found = stepLists.find(key);
    if (found == stepLists.end()) {
        HintStepList &list = stepLists[key];
        // The bool result is dropped on purpose of the cache: an empty list is stored as well, so
        // a scene without a hint is not searched again on each call.
        FindHintTargets(scene, list, flags);
        return list;
    }
    // An age equal to the limit is still served. The age is reset here because FindHintTargets
    // clears only the steps.
    if (found->second.age > kStepListMaxAgeMs) {
        FindHintTargets(scene, found->second, flags);
        found->second.age = 0;
    }
    return found->second;
}

// Appends scroll, capture and use for one panel item, in the order they have to be played. The
// capture aims at the item's own rectangle, the use at the rectangle passed in. Without a
// rectangle for the item nothing is appended.
bool CHint::AddPanelItemSteps(HintStepList &list, const std::wstring &item, int x, int y, int w, int h,
                              bool fallBackToItem)
{
    // The container asks the HUD, the active task and the inventory in that order.
    int px = 0, py = 0, pw = 0, ph = 0;
    if (!container->GetPanelItemRect(item, px, py, pw, ph))
        return false;
    list.steps.push_back(Step::Scroll(item));
    list.steps.push_back(Step(Step::CAPTURE, item, px, py, pw, ph));
    // With the fallback a target without area becomes the item itself: an item at 100, 700 sized
    // 60 x 60 and a target of width 0 give a use step at 100, 700, 60, 60.
    if (fallBackToItem && (w <= 0 || h <= 0))
        list.steps.push_back(Step(Step::USE, item, px, py, pw, ph));
    else
        list.steps.push_back(Step(Step::USE, item, x, y, w, h));
    return true;
}

// The return value tells whether a hint was settled, decided whether the search ends here. Callers
// need both: decided with false means stop without a hint, while not decided means go on to the
// scene.
bool CHint::AddHudAndMinigameSteps(HintStepList &list, bool hud, bool minigame, bool &decided)
{
    decided = true;
    int x = 0, y = 0, w = 0, h = 0;
    std::wstring item;
    // The HUD is asked before the minigame, so its hint wins while both have one.
    if (hud && container->GetHud() && container->GetHud()->GetHintRect(&x, &y, &w, &h, &item)) {
        if (item.empty())
            list.steps.push_back(Step(Step::CLICK, L"hud", x, y, w, h));
        else
            AddPanelItemSteps(list, item, x, y, w, h, true);
        return true;
    }
    MinigameManagerBase *minigames = container->GetMinigameManager();
    if (minigame && minigames && minigames->HasActiveMinigame()) {
        std::vector<HintTargetRect> targets;
        // A running minigame without targets still leaves decided true, which keeps scene hints
        // from being offered behind it.
        if (!minigames->GetHintTargets(targets) || targets.empty())
            return false;
        for (const HintTargetRect &target : targets) {
            if (target.itemName.empty())
                list.steps.push_back(Step(Step::CLICK, L"minigame", target.x, target.y, target.width, target.height));
            else
                AddPanelItemSteps(list, target.itemName, target.x, target.y, target.width, target.height,
                                  false);
        }
        return true;
    }
    decided = false;
    return false;
}

// Turns a target and its objects into steps. For a use from the panel the item is taken first,
// from the panel or else from the scene; then each object gets a use step, or a click step for
// other kinds.
void CHint::AddTargetSteps(CScene *scene, const CBenderPlayerTarget &target, const std::vector<CObject *> &objects,
                           HintStepList &list)
{
    const bool use = target.kind == kHintUseFromPanel;
    if (use) {
        const std::wstring entry = container->FindPanelEntryFor(target.argument);
        int px = 0, py = 0, pw = 0, ph = 0;
        if (!entry.empty()) {
            // An entry without a rectangle adds neither scroll nor capture, and the scene is not
            // searched for a pick-up either; the use steps below still follow.
            if (container->GetPanelItemRect(entry, px, py, pw, ph)) {
                list.steps.push_back(Step::Scroll(entry));
                list.steps.push_back(Step(Step::CAPTURE, entry, px, py, pw, ph));
            }
        } else if (CObject *pickUp = container->FindCapturableObject(scene, target.argument, true)) {
            list.steps.push_back(StepAtObject(Step::CAPTURE, pickUp));
            // The item has to be picked up before the use steps can work with it, so a wait
            // separates the two.
            list.steps.push_back(Step::Wait());
        }
    }
    for (CObject *object : objects) {
        Step step = StepAtObject(use ? Step::USE : Step::CLICK, object);
        step.targetType = target.kind;
        step.argument = target.argument;
        list.steps.push_back(step);
        // With several objects a wait follows each one, the last included: three objects give six
        // steps, a single object gives one.
        if (objects.size() >= 2)
            list.steps.push_back(Step::Wait());
    }
}

bool CHint::FindHintTargets(CScene *scene, HintStepList &list, int flags)
{
    // The list may be a stored one from an earlier search, so the old steps go before anything is
    // appended.
    list.steps.clear();
    bool decided = false;
    const bool found =
        AddHudAndMinigameSteps(list, (flags & kStepsHudHint) != 0, (flags & kStepsMinigame) != 0, decided);
    if (decided)
        return found;
    if (!(flags & kStepsSceneTargets) || !scene)
        return false;
    const CBenderPlayerTarget best = m_cache->GetBestTarget(scene->GetName());
    std::vector<CObject *> objects = CollectHintObjects(scene, best);
    if (objects.empty()) {
        // An active task that names no target ends the search, so the player is not led out of the
        // scene while the task is open.
        if (scene->GetActiveTask())
            return false;
        std::wstring sceneName;
        int distance = 0;
        // kStepsNoOtherScene rules out only the search for an exit; the strip of a full-screen
        // close-up below can still be offered.
        CObject *exit = (flags & kStepsNoOtherScene) ? nullptr : FindExitToOtherScene(scene, distance, sceneName);
        if (exit)
            objects.push_back(exit);
        if (objects.empty() && scene->IsSubScene() && scene->IsFullScreen()) {
            int width = 0, height = 0;
            GetLogicalScreenSize(width, height);
            // The strip spans the full width from its top to the bottom of the logical screen: at
            // a height of 768 it is 158 tall.
            list.steps.push_back(
                Step(Step::CLICK, L"return_from_fullscreen_zoom", 0, kReturnStripTop, width, height - kReturnStripTop));
            return true;
        }
        if (objects.empty())
            return false;
    }
    AddTargetSteps(scene, best, objects, list);
    return true;
}

// Builds steps for one given target instead of the best one. HUD and minigame still come first,
// and the target must still be in the hint cache.
bool CHint::BuildStepsForTarget(CScene *scene, const CBenderPlayerTarget &info, HintStepList &list)
{
    list.steps.clear();
    bool decided = false;
    const bool found = AddHudAndMinigameSteps(list, true, true, decided);
    if (decided)
        return found;
    if (!scene)
        return false;
    const std::wstring sceneName = scene->GetPath().GetSceneName();
    const CBenderPlayerTarget target = info.FindByScene(sceneName);
    if (!IsCachedTarget(target))
        return false;
    CObject *object = nullptr;
    // A target with a name is looked up directly. Otherwise the scene graph names the first object
    // on the way to the target's scene, and a route of less than one step is refused because there
    // is nowhere to go.
    if (target.kind != kHintNone && !target.name.empty()) {
        object = container->FindObject(target.name, true);
    } else {
        CSceneGraph *graph = container->GetDatabase() ? container->GetDatabase()->GetSceneGraph() : nullptr;
        int steps = 0;
        const std::wstring step = graph ? graph->GetNextStep(sceneName, std::wstring(), target.scene, &steps)
                                        : std::wstring();
        if (step.empty() || steps < 1)
            return false;
        object = container->FindObject(step, true);
    }
    if (!object)
        return false;
    AddTargetSteps(scene, target, {object}, list);
    return true;
}

// Walks all cached targets, since the one asked for may be held inside the target stored for a
// scene; that is why Contains is used and not a lookup by scene.
bool CHint::IsCachedTarget(const CBenderPlayerTarget &info)
{
    for (const auto &[scene, target] : m_cache->GetTargetsByScene()) {
        if (target.Contains(info))
            return true;
    }
    return false;
}

} // namespace QVGame
