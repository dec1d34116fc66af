/*
 * Turns the cursor's offset within the topmost scene into a position for the owner state, one axis
 * at a time. The first update that finds a scene, a cursor and an owner state calls Restart to
 * read the arguments; later updates work from the stored fields, so a changed argument counts only
 * after another Restart.
 */
#include "framework/game/effects/CEffectMouseFollow.h"

#include "framework/game/effects/effect_services.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CScene.h"

#include <algorithm>

namespace QVGame {

namespace {

// One axis: the pointer's offset m into a scene extent size, mapped through
// low .. rest .. low + extent; the side of the rest point is chosen before
// the pointer is clamped into the scene.
float FollowAxis(int m, int size, int low, int extent, int rest, float sign)
{
    const bool before = m < rest;
    const float range = before ? static_cast<float>(rest - low) : static_cast<float>(low + extent - rest);
    const float span = before ? static_cast<float>(rest) : static_cast<float>(size - rest);
    const float clamped = static_cast<float>(std::clamp(m, 0, std::max(size, 0)));
    // A rest point on the scene's edge leaves this half without length, and the division below
    // would be by zero.
    if (span == 0.0f)
        return static_cast<float>(rest);
    // With size 800, low 100, extent 200 and rest 150, a pointer at 475 is halfway along the far
    // half: 325 / 650 * 150 adds 75 and gives 225. With sign -1 it gives 75.
    return static_cast<float>(rest) + (clamped - static_cast<float>(rest)) * sign / span * range;
}

} // namespace

void CEffectMouseFollow::Restart()
{
    left = ArgumentInt(0);
    top = ArgumentInt(1);
    width = ArgumentInt(2);
    height = ArgumentInt(3);
    restX = ArgumentInt(4);
    restY = ArgumentInt(5);
    inverted = ArgumentInt(6) == 1;
}

void CEffectMouseFollow::Update(int ms)
{
    (void)ms;
    CGameContainer *container = GetEffectContainer(this);
    CScene *scene = container ? container->GetActiveScenes().GetFromTop(0) : nullptr;
    const CursorImplBase *cursor = GetGameCursor();
    if (!scene || !cursor || !ownerState)
        return;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    scene->GetScreenRect(sx, sy, sw, sh);
    if (!initialised) {
        Restart();
        initialised = true;
    }
    const float sign = inverted ? -1.0f : 1.0f;
    ownerState->SetPosition(FollowAxis(cursor->mouseX - sx, sw, left, width, restX, sign),
                            FollowAxis(cursor->mouseY - sy, sh, top, height, restY, sign));
}

} // namespace QVGame
