// What a hint points at, and the sparkles sent there.
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hints/CHintCache.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/scene_sound.h"
#include "framework/game/scene/CEntryPath.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/CSceneGraph.h"

namespace QVGame {

namespace {

const std::wstring kHintSound = L"global_hog_guide";
constexpr int kHintSoundX = 512;
// The strip at the bottom of a full-screen close-up that leads back.
constexpr float kReturnStripY = 560.0f;
constexpr float kReturnStripHeight = 100.0f;
// Sparkles aim a little above a panel item, where it sits once the panel is up.
constexpr int kPanelItemLift = 15;

} // namespace

void CHint::PlayHintSound()
{
    PlaySceneSound(kHintSound, kHintSoundX);
}

// The panel is scrolled before the rectangle is asked for, so the flight aims at the place after
// the scroll. If the item has no rectangle the panel still comes up, but no sparkles fly.
void CHint::FlyToPanelItem(const std::wstring &item, int delay)
{
    container->GetHud()->ShowPanelFor(kPanelShowMs);
    container->ScrollPanelTo(item);
    int x = 0, y = 0, w = 0, h = 0;
    if (container->GetPanelItemRect(item, x, y, w, h))
        FlyToRect(startX, startY, x, y - kPanelItemLift, w, h, delay, kFlightPanelItem);
}

// Compares the routes to every scene that has a cached target and returns the object that starts
// the shortest one. distance becomes 0 without a route, and sceneName is then left as the caller
// passed it.
CObject *CHint::FindExitToOtherScene(CScene *scene, int &distance, std::wstring &sceneName)
{
    CSceneGraph *graph = container->GetDatabase() ? container->GetDatabase()->GetSceneGraph() : nullptr;
    if (!graph)
        return nullptr;
    const std::wstring from = scene->IsSubScene() ? container->GetTopSceneName() : std::wstring();
    const std::wstring main = container->GetCurrentSceneName();
    int best = kNoRoute;
    std::wstring step;
    for (const auto &[name, target] : m_cache->GetTargetsByScene()) {
        int steps = 0;
        const std::wstring next = graph->GetNextStep(main, from, name, &steps);
        // This drops unreachable scenes and the scene the player is already in. On equal lengths
        // the first one stays: routes of 3, 2 and 2 steps pick the first with 2.
        if (next.empty() || steps <= 0 || steps >= best)
            continue;
        best = steps;
        step = next;
        sceneName = name;
        // No usable route is shorter than one step, so the rest need not be looked at.
        if (steps == 1)
            break;
    }
    distance = best == kNoRoute ? 0 : best;
    // The lookup is separate from the route, so distance and sceneName can be set while the object
    // is null; test the pointer.
    return best == kNoRoute ? nullptr : container->FindObject(step, true);
}

// The object named by the best target wins alone. The task's own targets are asked for only when
// there is no name or no such object was found.
std::vector<CObject *> CHint::CollectHintObjects(CScene *scene, const CBenderPlayerTarget &best)
{
    std::vector<CObject *> objects;
    if (!best.name.empty()) {
        if (CObject *object = container->FindObject(best.name, true))
            objects.push_back(object);
    }
    if (objects.empty())
        scene->CollectTaskHintTargets(objects);
    return objects;
}

// Tries the HUD, then an open minigame, then the scene, and sends sparkles to the first that has
// something. SetFlightState is the gate: it is asked before the old particles are cleared, so a
// refusal leaves them as they are. True can also mean that only a message was shown.
bool CHint::UseHint(CScene *scene, HintResult *result)
{
    const float fromX = startX, fromY = startY;
    bool restart = true;

    int x = 0, y = 0, w = 0, h = 0;
    std::wstring item;
    CHudBase *hud = container->GetHud();
    // If the flight state is refused here, control falls through to the minigame and the scene,
    // which ask for it again.
    if (hud && hud->GetHintRect(&x, &y, &w, &h, &item) && SetFlightState(kFlightFlying, kFlightMs)) {
        RestartReload();
        ClearParticles();
        if (!item.empty())
            FlyToPanelItem(item, 0);
        else
            FlyToRect(fromX, fromY, x, y, w, h, 0, kFlightArea);
        PlayHintSound();
        if (result)
            result->hudHint = true;
        return true;
    }

    MinigameManagerBase *minigames = container->GetMinigameManager();
    if (minigames && minigames->HasActiveMinigame()) {
        std::vector<HintTargetRect> targets;
        if (!minigames->GetHintTargets(targets) || targets.empty() || !SetFlightState(kFlightFlying, kFlightMs))
            return false;
        RestartReload();
        ClearParticles();
        int delay = 0;
        // Each target starts kTargetDelayMs after the one before. A target that names an item gets
        // two flights with the same delay, one to its area and one to the panel item.
        for (const HintTargetRect &target : targets) {
            FlyToRect(fromX, fromY, target.x, target.y, target.width, target.height, delay, kFlightArea);
            if (!target.itemName.empty())
                FlyToPanelItem(target.itemName, delay);
            delay += kTargetDelayMs;
        }
        PlayHintSound();
        if (result)
            result->minigameHint = true;
        return true;
    }

    if (!scene)
        return false;
    const CBenderPlayerTarget best = m_cache->GetBestTarget(scene->GetName());
    std::vector<CObject *> objects = CollectHintObjects(scene, best);
    if (objects.empty()) {
        if (scene->GetActiveTask())
            return false;
        std::wstring sceneName;
        int distance = 0;
        if (CObject *exit = FindExitToOtherScene(scene, distance, sceneName)) {
            // With pointAtExit the exit joins the objects and gets sparkles like a target.
            // Otherwise it goes only into the result, and objects stays empty for the checks
            // below.
            if (pointAtExit) {
                objects.push_back(exit);
            } else if (result) {
                result->objects.push_back(exit);
                result->distance = distance;
            }
            // Being sent to another scene does not cost the player a recharge.
            restart = false;
            if (result) {
                result->otherScene = true;
                result->sceneName = sceneName;
            }
        }
        // A close-up with nothing left to point at leads back: sparkles go to the strip when it
        // fills the screen, a message is shown when it is small. Neither case restarts the reload
        // or plays the sound.
        if (objects.empty() && scene->IsSubScene()) {
            if (scene->IsFullScreen()) {
                if (!SetFlightState(kFlightFlying, kFlightMs))
                    return false;
                int width = 0, height = 0;
                GetLogicalScreenSize(width, height);
                ClearParticles();
                FlyToRect(fromX, fromY, 0, kReturnStripY, width, kReturnStripHeight, 0, kFlightArea);
                return true;
            }
            if (BlackBarTextBase *bar = container->GetMessageBar())
                bar->ShowText(L"MSG_NO_HINT_ZOOM", std::wstring());
            return true;
        }
        // Without pointAtExit the way out is only reported, in the result.
        if (objects.empty())
            return false;
    }
    // The objects are filled in before the flight state is asked for, so they are in the result
    // even when the next check returns false.
    if (result)
        result->objects.insert(result->objects.end(), objects.begin(), objects.end());

    if (!SetFlightState(kFlightFlying, kFlightMs))
        return false;
    if (restart)
        RestartReload();
    ClearParticles();
    int delay = 0;
    // The item comes before the objects. With kTargetDelayMs as T and two objects, an item in the
    // panel flies at 0 and the objects at 0 and T; an item still in the scene flies at 0 and the
    // objects at T and 2T.
    if (best.kind == kHintUseFromPanel) {
        const std::wstring entry = container->FindPanelEntryFor(best.argument);
        if (!entry.empty()) {
            FlyToPanelItem(entry, 0);
        } else if (CObject *pickUp = container->FindCapturableObject(scene, best.argument, true)) {
            FlyToObjectState(pickUp, 0, fromX, fromY);
            delay = kTargetDelayMs;
        }
    }
    for (CObject *object : objects) {
        FlyToObjectState(object, delay, fromX, fromY);
        delay += kTargetDelayMs;
    }
    PlayHintSound();
    return true;
}

// Points at one object chosen by the caller, without asking the HUD, a minigame or the cache. The
// object is looked up first, so an unknown path does not change the flight state.
void CHint::ShowHintOnObject(const std::wstring &path, float fromX, float fromY)
{
    CObject *object = container->FindObject(path, true);
    if (!object || !SetFlightState(kFlightFlying, kFlightMs))
        return;
    RestartReload();
    ClearParticles();
    FlyToObjectState(object, 0, fromX, fromY);
    PlayHintSound();
}

} // namespace QVGame
