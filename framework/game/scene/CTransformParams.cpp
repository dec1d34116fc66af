/*
 * Guards the fields of a transform record and builds starting records for transitions. A refused
 * value leaves its field as it was, so one bad component does not block the others.
 */
#include "framework/game/scene/CTransformParams.h"

namespace QVGame {

namespace {

bool TakeScale(float &field, float value)
{
    // Out-of-range values include NaN, which fails both comparisons in IsTransformValueInRange.
    if (value == field || value == 0.0f || !IsTransformValueInRange(value))
        return false;
    field = value;
    return true;
}

bool TakeChannel(int &field, int value)
{
    // The cast turns a negative value into a very large one, so one comparison checks both ends:
    // -1 is refused like 256.
    if (value == field || static_cast<unsigned>(value) >= 256u)
        return false;
    field = value;
    return true;
}

void Place(float &fieldX, float &fieldY, float x, float y)
{
    if (IsTransformValueInRange(x))
        fieldX = x;
    if (IsTransformValueInRange(y))
        fieldY = y;
}

} // namespace

bool IsTransformValueInRange(float value)
{
    return value >= -kTransformValueLimit && value <= kTransformValueLimit;
}

bool CTransformParams::SetScale(float sx, float sy)
{
    // Both factors are taken before the results are joined; a direct || would skip the second
    // after a change in the first.
    const bool changedX = TakeScale(scaleX, sx);
    const bool changedY = TakeScale(scaleY, sy);
    return changedX || changedY;
}

bool CTransformParams::SetColor(int red, int green, int blue, int alpha)
{
    bool changed = TakeChannel(r, red);
    // TakeChannel stands on the left of || for the same reason.
    changed = TakeChannel(g, green) || changed;
    changed = TakeChannel(b, blue) || changed;
    changed = TakeChannel(a, alpha) || changed;
    return changed;
}

CTransformParams MakeTransformAt(float x, float y)
{
    CTransformParams record;
    Place(record.x, record.y, x, y);
    return record;
}

CTransformParams MakeCollapsedTransformAt(float x, float y)
{
    CTransformParams record = MakeTransformAt(x, y);
    record.scaleX = record.scaleY = 0.01f;
    record.r = record.g = record.b = 0;
    record.a = 128;
    return record;
}

// Sets the centre and leaves the position at 0, unlike the collapsed record, which sets the
// position.
CTransformParams MakeEnlargedTransformAbout(float x, float y)
{
    CTransformParams record = MakeTransformAbout(x, y);
    record.scaleX = record.scaleY = 1.1f;
    return record;
}

CTransformParams MakeTransformAbout(float x, float y)
{
    CTransformParams record;
    Place(record.centerX, record.centerY, x, y);
    return record;
}

} // namespace QVGame
