/*
 * Tests how an index finds its slot in a vertex buffer of fixed capacity, and how a requested draw
 * range is cut to it.
 */
#include "engine/window/d3d/static_vertex_range.h"

#include <gtest/gtest.h>
#include <climits>

namespace {

TEST(StaticVertexRange, ReversesEachTriangleAndDropsWhatFallsOutside)
{
    // A slot of -1 means the vertex is dropped. With capacity 2, index 0 would need slot 2 and is
    // dropped, yet index 1 keeps slot 1.
    const struct {
        int index, capacity, slot;
    } cases[] = {
        {0, 300, 2}, {1, 300, 1}, {2, 300, 0}, {3, 300, 5}, {299, 300, 297},
        {-1, 300, -1}, {300, 300, -1},
        // Capacity 7: the third triangle is incomplete; index 6 would go to slot 8.
        {5, 7, 3}, {6, 7, -1},
        {0, 2, -1}, {1, 2, 1}, {0, 0, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(staticVertexSlot(c.index, c.capacity), c.slot) << c.index << " of " << c.capacity;
}

TEST(StaticVertexRange, ClampsTheDrawnRangeWithoutOverflow)
{
    // From 290, only 10 of 30 fit below 300. A start past the end is kept with count 0, and adding
    // INT_MAX to INT_MAX as int would overflow.
    const struct {
        int first, count, capacity, expectedFirst, expectedCount;
    } cases[] = {
        {-5, 1000, 300, 0, 300}, // 100 triangles from index 0
        {30, 60, 300, 30, 60},   {290, 30, 300, 290, 10},  {300, 3, 300, 300, 0},
        {0, 0, 300, 0, 0},       {0, -3, 300, 0, 0},       {INT_MAX, INT_MAX, 300, INT_MAX, 0},
        {10, INT_MAX, 300, 10, 290},
    };
    for (const auto &c : cases) {
        const KStaticRange range = clampStaticRange(c.first, c.count, c.capacity);
        EXPECT_EQ(range.first, c.expectedFirst) << c.first << "+" << c.count;
        EXPECT_EQ(range.count, c.expectedCount) << c.first << "+" << c.count;
    }
}

} // namespace
