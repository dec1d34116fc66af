/*
 * Integer arithmetic that places vertices in the static buffer and trims draw ranges to its
 * capacity.
 */
#include "engine/window/d3d/static_vertex_range.h"

#include <algorithm>

int staticVertexSlot(int index, int capacity)
{
    if (index < 0 || index >= capacity)
        return -1;
    // Index 3 gives 3 * 1 + 2 - 0 = 5, so with a capacity of 5 the index is in range but its slot
    // is not, and -1 is returned.
    const int slot = 3 * (index / 3) + 2 - index % 3;
    return slot < capacity ? slot : -1;
}

KStaticRange clampStaticRange(int first, int count, int capacity)
{
    // Raising first leaves count alone: first -2 and count 5 with capacity 10 give {0, 5}.
    first = std::max(first, 0);
    if (first >= capacity || count <= 0)
        return {first, 0};
    // capacity - first is positive here: no sum that could overflow.
    return {first, std::min(count, capacity - first)};
}
