/*
 * Puts arrows over the exits of a scene that can be used now, all under one shared fade. Show
 * rebuilds the arrows from the scene database and starts the fade-in; Update then runs the
 * countdown that moves the state on, and Draw scales the caller's alpha by the factor derived from
 * that countdown. The arrows are owned raw pointers, freed in Clear alone, which both Rebuild and
 * the destructor go through.
 */
#include "framework/game/play/navigation/CSceneNavigation.h"

#include "framework/common/fx/fx_math.h"
#include "framework/game/flow/BlackBarTextBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/object_hint_point.h"
#include "framework/game/play/navigation/CSceneNavigationItem.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"
#include "framework/game/scene/CSceneDatabase.h"
#include "framework/game/scene/CSceneGraph.h"

#include <algorithm>

namespace QVGame {

namespace {

// A missing object and one without a current state both count as not enabled, so Rebuild can pass
// lookup results straight in.
bool HasEnabledState(const CObject *object)
{
    const CObjectState *state = object ? object->GetCurrentState() : nullptr;
    return state && state->IsEnabled();
}

} // namespace

CSceneNavigation::CSceneNavigation() = default;

CSceneNavigation::~CSceneNavigation()
{
    Clear();
}

void CSceneNavigation::Clear()
{
    for (CSceneNavigationItem *item : items)
        delete item;
    items.clear();
}

int CSceneNavigation::Show(CScene *target, bool show)
{
    if (!target)
        return 0;
    if (!show) {
        // Only kShown turns into kHiding, so a repeated hide request does not restart the
        // fade-out.
        if (state == kShown) {
            state = kHiding;
            remaining = total = kFadeMs;
        }
        return 0;
    }
    Rebuild(target);
    if (items.empty()) {
        CGameContainer *container = GameContainerOf(target);
        if (BlackBarTextBase *bar = container ? container->GetMessageBar() : nullptr)
            bar->ShowText(L"STR_SCENE_NAVIGATION_EMPTY", std::wstring());
        return 0;
    }
    // The fade-in starts only from kHidden: asking again while arrows are up swaps them without a
    // new fade.
    if (state == kHidden) {
        state = kAppearing;
        remaining = total = kFadeMs;
    }
    return static_cast<int>(items.size());
}

void CSceneNavigation::Rebuild(CScene *target)
{
    Clear();
    scene = target;
    CGameContainer *container = GameContainerOf(target);
    if (!container)
        return;
    for (const CSceneTransitionRecord &record : container->GetDatabase()->GetReachableScenes(target->GetName())) {
        CObject *exit = container->FindObject(record.objectPath, false);
        if (!exit)
            continue;
        CObject *other = nullptr;
        // A record that is not direct needs a second object, found and enabled, besides the exit
        // itself.
        if (!record.direct) {
            other = container->FindObject(record.objectActualPath, false);
            if (!HasEnabledState(other))
                continue;
        }
        if (!HasEnabledState(exit))
            continue;
        // The second object decides the cursor kind when there is one; position and direction
        // still come from the exit. The checks above guarantee that both the object and its state
        // exist here.
        const CObjectState *arrowState = record.direct ? exit->GetCurrentState() : other->GetCurrentState();
        if (arrowState->GetCursorKind() != CursorImplBase::kGoAway || exit->IsMaskReturn() ||
            (other && other->IsMaskReturn()))
            continue;
        float x = 0, y = 0;
        GetObjectHintPoint(exit, x, y);
        items.push_back(new CSceneNavigationItem(exit->GetCurrentState()->GetCursorDirection(),
                                                 QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y)));
    }
}

void CSceneNavigation::Update(int ms)
{
    if (remaining > 0)
        remaining = std::max(0, remaining - ms);
    // kShown has no branch: its countdown running out changes nothing, and the arrows stay until a
    // hide request.
    if (remaining == 0) {
        if (state == kAppearing) {
            state = kShown;
            remaining = total = kShownMs;
        } else if (state == kHiding) {
            state = kHidden;
            remaining = total = 0;
        }
    }
    for (CSceneNavigationItem *item : items)
        item->Update(ms);
}

float CSceneNavigation::GetFadeFactor() const
{
    // With total 500 and remaining 125 the fade-in gives 1 - 125/500 = 0.75 and the fade-out 0.25.
    // The test for a total below 1 avoids dividing by zero.
    switch (state) {
    case kAppearing:
        return total < 1 ? 1.0f : 1.0f - static_cast<float>(remaining) / static_cast<float>(total);
    case kHiding:
        return total < 1 ? 0.0f : static_cast<float>(remaining) / static_cast<float>(total);
    case kShown:
        return 1.0f;
    default:
        return 0.0f;
    }
}

void CSceneNavigation::Draw(QVCommon::Graphics *g, float alpha)
{
    if (state == kHidden)
        return;
    const float factor = GetFadeFactor();
    for (CSceneNavigationItem *item : items)
        item->Draw(g, factor * alpha);
}

} // namespace QVGame
