#pragma once
// The hall's lock: the seven places of its board (a ring of six around a
// centre), the bend a token takes between two ring neighbours, the six
// tokens with their start places and glows, and the lock's decoration. The
// rows are in the order the game makes them, which is also the order of the
// free-neighbour search, the hit tests and the drawing.
#include <array>

namespace Game {

constexpr int kLockCentreId = -1;
constexpr int kLockNodes = 7;
constexpr int kLockTokens = 6;

struct LockNodeRow {
    int id;
    int x, y;
    // Neighbour ids in the order a free one is looked for; 0 ends the list.
    std::array<int, 4> neighbours;
};

constexpr LockNodeRow kLockNodeTable[kLockNodes] = {
    {1, 535, 148, {2, 6, kLockCentreId, 0}}, {2, 472, 297, {3, 1, 0, 0}},
    {3, 534, 444, {2, 4, kLockCentreId, 0}}, {4, 831, 444, {3, 5, kLockCentreId, 0}},
    {5, 892, 299, {4, 6, 0, 0}},             {6, 830, 148, {1, 5, kLockCentreId, 0}},
    {kLockCentreId, 683, 300, {1, 6, 3, 4}},
};

// The point a move between ring neighbours a and b (either way) passes at
// half its time; moves to or from the centre go straight.
struct LockBendRow {
    int a, b;
    int x, y;
};

constexpr LockBendRow kLockBends[] = {
    {1, 2, 490, 220}, {2, 3, 490, 385}, {3, 4, 685, 515}, {4, 5, 877, 385}, {5, 6, 877, 220}, {6, 1, 680, 95},
};

// The bend between the two places; null when they are no ring neighbours.
constexpr const LockBendRow *FindLockBend(int from, int to)
{
    for (const LockBendRow &row : kLockBends)
        if ((row.a == from && row.b == to) || (row.a == to && row.b == from))
            return &row;
    return nullptr;
}

struct LockTokenRow {
    int id;
    const wchar_t *image;
    int startNode;
    // The glow's offset from the token's top-left corner.
    int glowX, glowY;
};

constexpr LockTokenRow kLockTokenTable[kLockTokens] = {
    {1, L"IMAGE_CE_1_HALL_MG_AVATAR_JACK", 5, -263, -69},  {2, L"IMAGE_CE_1_HALL_MG_AVATAR_DADOV", 4, -190, -31},
    {3, L"IMAGE_CE_1_HALL_MG_AVATAR_MARK", 6, -258, 3},    {4, L"IMAGE_CE_1_HALL_MG_AVATAR_ANABEL", 3, -16, -3},
    {5, L"IMAGE_CE_1_HALL_MG_AVATAR_LEO", 1, -10, -18},    {6, L"IMAGE_CE_1_HALL_MG_AVATAR_ROLAND", 2, -12, -57},
};

// The highlight's offset from the token's top-left corner.
constexpr int kLockHighlightX = -6;
constexpr int kLockHighlightY = -10;

struct LockDecorationRow {
    const wchar_t *image;
    // Top-left corner.
    int x, y;
    // Turns about its centre.
    bool pivoted;
};

constexpr LockDecorationRow kLockDecorations[] = {
    {L"IMAGE_CE_1_HALL_MG_GEAR_1", 561, 26, true},
    {L"IMAGE_CE_1_HALL_MG_GEAR_2", 691, 462, true},
    {L"IMAGE_CE_1_HALL_MG_LATCH_1", 558, 15, false},
    {L"IMAGE_CE_1_HALL_MG_LATCH_2", 488, 561, false},
    {L"IMAGE_CE_1_HALL_MG_LOCK_PATCH", 320, 0, false},
};

} // namespace Game
