// Scene changes of the game container: switching the main scene (with the
// autosave count), opening a close-up over the top scene and returning to a
// scene of the list, each with its transitions, and what follows every
// change. Transitions handed in stay the caller's; the ones made here live
// for the call (the scenes copy them).
#include "engine/core/log.h"
#include "framework/game/dialogs/MapDialogBase.h"
#include "framework/game/dialogs/CGameDialogBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/CHint.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/CSceneCursor.h"
#include "framework/game/play/CSceneCursorItem.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/CTransformTransition.h"

#include <algorithm>
#include <optional>

namespace QVGame {

namespace {

// Close-ups smaller than the screen sit this far up from the centre, at least this far down.
constexpr int kCloseUpLift = 120;
constexpr int kCloseUpTop = 30;

// Only the alpha differs from the default parameters, so a fade changes opacity and leaves the
// rest as it is.
CTransformParams Transparent()
{
    CTransformParams record;
    record.a = 0;
    return record;
}

CTransformTransition FadeIn(int ms)
{
    return CTransformTransition(Transparent(), CTransformParams(), ms);
}

CTransformTransition FadeOut(int ms)
{
    return CTransformTransition(CTransformParams(), Transparent(), ms);
}

// Both ends are the same, so nothing changes while it runs. It gives a side that has no effect of
// its own the same duration as its fading counterpart.
CTransformTransition Still(int ms)
{
    return CTransformTransition(CTransformParams(), CTransformParams(), ms);
}

// The transition handed in, else the one made here.
const CTransformTransition *Either(const CTransformTransition *given, const std::optional<CTransformTransition> &made)
{
    // The result may point into the optional, so the optional must outlive its last use. The
    // callers declare theirs at function level for that reason.
    return given ? given : (made ? &*made : nullptr);
}

// A missing transition counts as 0 and a negative duration is raised to 0. With 300 and null the
// result is 300.
int LongerOf(const CTransformTransition *first, const CTransformTransition *second)
{
    const int a = first ? first->duration : 0;
    const int b = second ? second->duration : 0;
    return std::max(0, std::max(a, b));
}

std::wstring NameOf(const CScene *scene)
{
    return scene ? scene->GetName() : std::wstring();
}

// Without a controller no name counts as the global scene.
bool IsGlobalSceneName(const std::wstring &name)
{
    const CController *controller = GetController();
    return controller && controller->GetGameDescription()->GetGlobalScene() == name;
}

} // namespace

// Works out the top left corner from the sizes alone and stores nothing, so opening and closing
// the same close-up arrive at the same place.
void CGameContainer::PlaceCloseUp(CScene *closeUp, int &x, int &y)
{
    int screenWidth = 0;
    int screenHeight = 0;
    GetLogicalScreenSize(screenWidth, screenHeight);
    int width = 0;
    int height = 0;
    closeUp->GetSize(width, height);
    x = static_cast<int>((screenWidth - width) * 0.5);
    // The lift is taken off before the halving, so 120 raises the close-up by 60. On a screen 768
    // high, a height of 400 gives (768 - 400 - 120) / 2 = 124, while 600 gives 24, which is raised
    // to 30.
    y = std::max(kCloseUpTop, static_cast<int>((screenHeight - height - kCloseUpLift) * 0.5));
}

// Picks one of three ways. A main scene other than the current one replaces the whole list, a
// scene already in the list is returned to, and anything else opens over the top. Returns null for
// an unknown name or the global scene. Asking for the scene already on top returns it without
// running any of the follow-up work.
CScene *CGameContainer::ChangeScene(const std::wstring &name, const CTransformTransition *opened,
                                    const CTransformTransition *below, const CChangeSceneMode *mode)
{
    GetServiceTrace().Record(L"Container", L"ChangeScene", {name});
    CScene *scene = m_database->GetScene(name);
    if (!scene)
        return nullptr;
    // The global scene holds what every scene shares; it is no place to be.
    if (!scene->IsSubScene() && IsGlobalSceneName(name)) {
        logMessage("[GameContainer::ChangeScene] !!! %ls is the global scene, not a place; the scene stays.",
                   name.c_str());
        return nullptr;
    }
    CScene *top = GetTopScene();
    if (scene == top)
        return scene;
    const bool listed = m_activeScenes->Contains(scene);
    // The hint cache hears of the change while the old list is still in place. During a restore it
    // is not told.
    if (!m_restoringScenes)
        NotifyHintCache(top, kNoticeSceneChange, name, true);
    // The current main scene fails this test even when close-ups cover it. It is in the list, so
    // it is reached through ReturnToScene and no main switch is counted.
    if (!scene->IsSubScene() && scene != m_activeScenes->GetMain()) {
        // Must be set before SwitchMainScene, which chooses its default transitions by it.
        m_drawLeavingFirst = top && top->IsSubScene();
        SwitchMainScene(scene, top, opened, below);
    } else if (listed) {
        ReturnToScene(scene, top, opened, below);
    } else {
        OpenCloseUp(scene, top, opened, below, mode);
    }
    OnSceneChanged();
    return scene;
}

// While a transition is active a further call changes nothing, so the remaining time of the first
// one stands.
void CGameContainer::StartTransition(int duration)
{
    if (m_transitionActive)
        return;
    m_transitionActive = 1;
    m_transitionRemaining = duration;
}

void CGameContainer::SwitchMainScene(CScene *scene, CScene *top, const CTransformTransition *in,
                                     const CTransformTransition *out)
{
    if (scene->IsSubScene())
        return;
    // The count includes this switch. On reaching the limit it starts again from 0 and an autosave
    // is marked as pending; nothing is saved here.
    if (++m_mainSwitchCount >= kMainSwitchesPerAutosave) {
        m_mainSwitchCount = 0;
        m_autosavePending = true;
        m_autosaveElapsed = 0;
    }
    // The old list is moved aside, not dropped, because its scenes still have to be told that they
    // are left, further down.
    m_leavingScenes = std::move(m_activeScenes);
    m_activeScenes = std::make_unique<CActiveSceneList>(scene);

    // From inside a close-up the new place fades in over the old view;
    // otherwise the old view fades out over the new place.
    std::optional<CTransformTransition> madeIn;
    // One side fades and the other stands still for the same time. A transition handed in replaces
    // just its own side.
    std::optional<CTransformTransition> madeOut;
    if (!in)
        madeIn = m_drawLeavingFirst ? FadeIn(kMainTransitionMs) : Still(kMainTransitionMs);
    if (!out)
        madeOut = m_drawLeavingFirst ? Still(kMainTransitionMs) : FadeOut(kMainTransitionMs);
    in = Either(in, madeIn);
    out = Either(out, madeOut);
    // Taken after the defaults are filled in, so that the container's transition lasts as long as
    // the longer side.
    const int duration = LongerOf(in, out);

    m_leavingScenes->LeaveAll(out, scene->GetName());
    m_hint->OnSceneEntered(scene);
    scene->Enter(in, NameOf(top));
    StartTransition(duration);
}

void CGameContainer::OpenCloseUp(CScene *closeUp, CScene *top, const CTransformTransition *in,
                                 const CTransformTransition *out, const CChangeSceneMode *mode)
{
    if (!top || !closeUp->IsSubScene())
        return;
    CChangeSceneMode used = CChangeSceneMode::Default();
    if (mode) {
        // The mode is stored in the close-up because ReturnToScene reads it from there to collapse
        // the close-up to the point it opened from.
        closeUp->SetChangeSceneMode(*mode);
        used = *mode;
    } else {
        used = closeUp->GetChangeSceneMode();
    }
    m_activeScenes->Add(closeUp);

    std::optional<CTransformTransition> madeIn;
    std::optional<CTransformTransition> madeOut;
    if (!closeUp->IsFullScreen()) {
        int x = 0;
        int y = 0;
        PlaceCloseUp(closeUp, x, y);
        const float openX = static_cast<float>(used.openX);
        const float openY = static_cast<float>(used.openY);
        // The close-up grows from the opening point to its place on the screen.
        if (!in)
            madeIn.emplace(MakeCollapsedTransformAt(openX, openY), MakeTransformAt(static_cast<float>(x),
                                                                                    static_cast<float>(y)),
                           kCloseUpTransitionMs);
        // The scene below is enlarged about the same point, but only if it fills the screen and
        // bit 0 of the flags is set. Otherwise it gets no transition unless the caller gave one.
        if (!out && top->IsFullScreen() && (used.openFlags & 1))
            madeOut.emplace(MakeTransformAbout(openX, openY), MakeEnlargedTransformAbout(openX, openY),
                            kCloseUpTransitionMs);
    } else if (!in) {
        // A full-screen close-up just fades in. Nothing is made for the scene below, so out may
        // stay null here, which LongerOf counts as 0.
        madeIn = FadeIn(kMainTransitionMs);
    }
    in = Either(in, madeIn);
    out = Either(out, madeOut);
    const int duration = LongerOf(in, out);

    top->Leave(out, closeUp->GetName());
    m_hint->OnSceneEntered(closeUp);
    closeUp->Enter(in, top->GetName());
    StartTransition(duration);
}

// Takes close-ups off the list until the target is on top, then plays the closing of the former
// top and the entering of the scene now uncovered.
void CGameContainer::ReturnToScene(CScene *target, CScene *top, const CTransformTransition *in,
                                   const CTransformTransition *out)
{
    if (!top || !top->IsSubScene())
        return;
    // The closing close-up goes into a list of its own, since the loop below removes it from the
    // active one.
    m_leavingScenes = std::make_unique<CActiveSceneList>(top);
    for (int step = 0; step < kMaxReturnSteps; ++step) {
        // The last slot is never removed, so the list keeps its main scene even if the target is
        // not found.
        if (m_activeScenes->GetSlotCount() <= 1)
            break;
        m_activeScenes->RemoveTop();
        CScene *uncovered = m_activeScenes->GetTop();
        if (uncovered == target)
            break;
        // Only close-ups uncovered after the first removal are left; the one
        // just below the closing close-up is taken away without being left.
        if (step >= 1 && uncovered)
            uncovered->Leave(nullptr, target->GetName());
    }
    // Read back from the list instead of using the target, because the loop can also end at its
    // step limit or at the last slot.
    CScene *newTop = m_activeScenes->GetTop();

    std::optional<CTransformTransition> madeIn;
    std::optional<CTransformTransition> madeOut;
    if (top->IsFullScreen()) {
        if (!out)
            madeOut = FadeOut(kMainTransitionMs);
    } else {
        const CChangeSceneMode &mode = top->GetChangeSceneMode();
        const float openX = static_cast<float>(mode.openX);
        const float openY = static_cast<float>(mode.openY);
        int x = 0;
        int y = 0;
        // Recomputed so that the collapse starts where the opening ended.
        PlaceCloseUp(top, x, y);
        if (!out)
            madeOut.emplace(MakeTransformAt(static_cast<float>(x), static_cast<float>(y)),
                            MakeCollapsedTransformAt(openX, openY), kCloseUpTransitionMs);
        // The reverse of the opening: the scene below shrinks back from its enlarged form, under
        // the same two conditions.
        if (!in && newTop && newTop->IsFullScreen() && (mode.openFlags & 1))
            madeIn.emplace(MakeEnlargedTransformAbout(openX, openY), MakeTransformAbout(openX, openY),
                           kCloseUpTransitionMs);
    }
    in = Either(in, madeIn);
    out = Either(out, madeOut);
    const int duration = LongerOf(in, out);

    top->Leave(out, target->GetName());
    if (newTop)
        newTop->Enter(in, top->GetName());
    StartTransition(duration);
    ClearCursor(true);
}

// Runs after the list has its new shape, as the steps below ask it for the main scene and for what
// lies under the top.
void CGameContainer::OnSceneChanged()
{
    for (const auto &item : m_sceneCursor->GetItems())
        item->ChangeState(CSceneCursorItem::kReturn, 0);
    if (CScene *main = m_activeScenes->GetMain()) {
        const std::wstring name = main->GetName();
        // The main scene is what gets marked as visited, also when the change opened or closed a
        // close-up over it.
        m_visited[name] = 1;
        // The pointer may not have moved during the change, so the main scene is told where it is
        // now.
        if (const CursorImplBase *cursor = GetGameCursor())
            main->MouseMove(cursor->mouseX, cursor->mouseY);
        if (m_map)
            m_map->OnSceneEntered(name);
    }
    // Applies with an active task and no close-up open, as there is then no second scene from the
    // top.
    if (GetActiveTask() && !m_activeScenes->GetFromTop(1))
        ClearCursor(false);
    MinigameBase *minigame = m_minigames->ActiveMinigame;
    // A minigame left running in a scene that is no longer current is closed.
    if (m_minigames->HasActiveMinigame() && !m_minigames->IsActiveInCurrentScene())
        minigame->Close();
    m_hint->EndFlight();
    // A loaded panel stays as it was saved; the pointer hides it as usual.
    if (!m_restoringScenes)
        m_hud->HidePanel(false);
    UpdateHudMode();
}

bool CGameContainer::ReturnToPreviousScene()
{
    GetServiceTrace().Record(L"Container", L"ReturnToPreviousScene", {});
    // Null when just the main scene is open; there is then nothing to go back to and the result is
    // false.
    CScene *below = m_activeScenes->GetFromTop(1);
    if (!below)
        return false;
    ChangeScene(below->GetName(), nullptr, nullptr, nullptr);
    return true;
}

// Names the scene on top, which may be a close-up; GetCurrentSceneName names the main scene below
// it. Both give an empty string when there is no such scene.
std::wstring CGameContainer::GetTopSceneName() const
{
    return NameOf(GetTopScene());
}

std::wstring CGameContainer::GetCurrentSceneName() const
{
    return NameOf(m_activeScenes->GetMain());
}

} // namespace QVGame
