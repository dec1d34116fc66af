#pragma once
// The temple's fresco: where each of its 27 pieces lies on the floor and
// where it belongs on the wall, and which placed pieces free which others.
// The rows are in the order the game makes the pieces, which is also the
// order of its hit tests and its drawing.

namespace Game {

struct FrescoPieceRow {
    int number;
    // Top-left of the lying picture on the floor.
    int startX, startY;
    // Top-left of the piece on the wall.
    int targetX, targetY;
    // The glow in the lying picture's coordinates, the thickness in the
    // carried picture's (from its top-left corner).
    int glowX, glowY;
    int thicknessX, thicknessY;
    // Liftable from the start of play.
    bool free;
};

constexpr int kFrescoPieces = 27;

constexpr FrescoPieceRow kFrescoPieceTable[kFrescoPieces] = {
    {4, 122, 421, 575, 9, 31, 51, -6, 4, false},     {24, 847, 518, 346, 443, 13, 50, -1, 15, false},
    {3, 556, 545, 678, 21, 17, 18, 0, 20, false},    {17, 641, 518, 440, 210, 4, 12, 1, 29, false},
    {1, 1044, 442, 924, 7, -15, 3, -3, 19, false},   {6, 724, 557, 314, 12, 10, 27, 11, 51, false},
    {16, 249, 560, 670, 284, 17, 9, -4, 53, false},  {20, 413, 562, 308, 261, 17, 9, -3, 52, false},
    {25, 189, 475, 563, 447, 3, 14, -1, 30, false},  {18, 919, 493, 610, 340, 11, 34, -8, 26, false},
    {13, 863, 530, 930, 182, 6, 25, -1, 19, false},  {9, 676, 588, 535, 128, -6, 3, -6, 19, false},
    {23, 561, 549, 347, 349, 6, 20, -4, 22, false},  {19, 691, 545, 452, 327, 10, 2, -3, 9, false},
    {26, 429, 543, 734, 411, 6, 35, -12, 60, false}, {15, 363, 510, 817, 259, 33, 12, -1, 44, false},
    {22, 288, 552, 218, 334, 1, 9, -4, 21, false},   {11, 880, 509, 652, 183, 28, 27, -4, 35, false},
    {12, 224, 530, 795, 150, -12, -2, -6, 6, false}, {10, 966, 524, 677, 74, 12, -3, 1, 17, true},
    {27, 847, 539, 888, 382, 7, 9, -2, 30, false},   {8, 773, 525, 398, 121, 2, -1, -3, 34, true},
    {5, 499, 531, 479, 11, -7, -4, -2, 68, true},    {7, 402, 551, 266, 65, -6, -13, -21, 69, true},
    {21, 637, 545, 215, 172, 1, 5, 5, 100, true},    {14, 901, 546, 965, 277, 18, -2, -11, 56, true},
    {2, 150, 377, 810, 29, 23, 108, 0, 42, true},
};

// "placed unlocks freed": freed is unlocked when placed is set, or, with
// a second piece named, whenever a piece is set while both are in place.
struct FrescoUnlockRule {
    int placed;
    int alsoPlaced; // 0: the rule needs only the piece just set
    int freed;
};

constexpr FrescoUnlockRule kFrescoUnlockRules[] = {
    {2, 0, 12},  {12, 7, 22}, {22, 0, 25}, {25, 0, 4},   {22, 5, 15},  {14, 8, 27}, {7, 15, 26},
    {25, 15, 16}, {26, 0, 20}, {26, 21, 23}, {8, 21, 19}, {27, 0, 11}, {11, 0, 13}, {11, 10, 18},
    {18, 0, 1},  {23, 19, 9}, {9, 13, 6},  {6, 18, 24}, {6, 0, 17},  {17, 0, 3},
};

} // namespace Game
