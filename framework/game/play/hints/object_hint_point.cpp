/*
 * Picks one screen point for an object from the bounds of its current state, either their centre
 * or an offset from their top left corner.
 */
#include "framework/game/play/hints/object_hint_point.h"

#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"

namespace QVGame {

namespace {

constexpr int kUnsetHintCoordinate = -9999;

} // namespace

bool GetObjectHintPoint(CObject *object, float &x, float &y)
{
    CObjectState *state = object ? object->GetCurrentState() : nullptr;
    if (!state)
        return false;
    float cx = 0, cy = 0, w = 0, h = 0;
    state->GetScreenBounds(cx, cy, w, h, true);
    // Only both coordinates unset mean the centre; one alone is used as a number.
    if (state->GetHintX() == kUnsetHintCoordinate && state->GetHintY() == kUnsetHintCoordinate) {
        x = cx;
        y = cy;
    } else {
        // The bounds come as a centre, so half the size leads to the corner: centre 400, width 100
        // and hint 20 give 370.
        x = state->GetHintX() + cx - w * 0.5f;
        y = state->GetHintY() + cy - h * 0.5f;
    }
    return true;
}

} // namespace QVGame
