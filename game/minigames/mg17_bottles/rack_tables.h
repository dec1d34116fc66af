/*
 * Holds the constant data from which the rack is built. Numbers and bottles name slots by their
 * row in the slot table, so moving or inserting a slot row means renumbering both other tables.
 * The solution has to satisfy all the numbers at once, because skipping the puzzle and loading a
 * solved one both rely on it.
 */
#pragma once
// The cellar's wine rack: 29 diamond slots (7 blocked), the 12 gold numbers
// along its lower edges, each counting one diagonal line of slots, and the
// 10 bottles with their start slots and the solution the skip shows.
namespace Game {

struct RackSlotRow {
    bool blocked;
    int x;
    int y;
    // As the slot's table lists its corners: top, right, left, bottom.
    int topX, topY, rightX, rightY, leftX, leftY, bottomX, bottomY;
};

inline constexpr int kRackSlots = 29;
// Corners are given in the same coordinates as x and y, not relative to them: slot 1 has its
// picture at 308,148 and its top corner at 370,143. Blocked rows leave the corners 0, and no mesh
// is built from them.
inline constexpr RackSlotRow kRackSlotTable[kRackSlots] = {
    {true, 225, 222, 0, 0, 0, 0, 0, 0, 0, 0},
    {false, 308, 148, 370, 143, 435, 202, 300, 204, 370, 260},
    {false, 387, 76, 452, 70, 514, 130, 380, 132, 449, 192},
    {false, 468, 6, 534, 2, 597, 56, 464, 58, 530, 117},
    {false, 307, 286, 371, 282, 435, 337, 301, 346, 365, 399},
    {false, 389, 216, 450, 213, 513, 270, 386, 271, 450, 326},
    {true, 465, 145, 0, 0, 0, 0, 0, 0, 0, 0},
    {false, 545, 76, 607, 73, 671, 131, 542, 130, 606, 188},
    {false, 617, 11, 679, 8, 743, 67, 621, 60, 684, 118},
    {false, 388, 352, 450, 349, 515, 403, 381, 410, 445, 463},
    {false, 466, 281, 528, 281, 591, 336, 465, 336, 529, 392},
    {false, 696, 79, 758, 77, 822, 134, 700, 129, 764, 186},
    {false, 782, 10, 844, 9, 904, 65, 775, 69, 838, 122},
    {true, 466, 416, 0, 0, 0, 0, 0, 0, 0, 0},
    {false, 544, 350, 606, 348, 670, 402, 543, 402, 609, 454},
    {true, 775, 144, 0, 0, 0, 0, 0, 0, 0, 0},
    {false, 856, 81, 918, 77, 979, 129, 852, 134, 913, 190},
    {false, 547, 482, 609, 479, 670, 531, 538, 541, 602, 591},
    {true, 622, 413, 0, 0, 0, 0, 0, 0, 0, 0},
    {false, 695, 351, 757, 349, 816, 405, 698, 401, 761, 454},
    {false, 777, 282, 837, 279, 896, 334, 770, 337, 832, 392},
    {false, 851, 214, 913, 212, 974, 267, 852, 266, 912, 321},
    {false, 931, 143, 994, 142, 1057, 194, 926, 200, 989, 254},
    {false, 624, 545, 687, 542, 750, 597, 617, 603, 682, 658},
    {false, 699, 479, 761, 478, 825, 535, 700, 531, 768, 585},
    {true, 773, 413, 0, 0, 0, 0, 0, 0, 0, 0},
    {false, 849, 349, 912, 346, 977, 406, 844, 404, 911, 464},
    {false, 930, 281, 990, 278, 1056, 339, 926, 334, 993, 394},
    {true, 1011, 214, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Has to be at least the longest line's slot count, which is 6.
inline constexpr int kMaxNumberSlots = 6;

struct RackNumberRow {
    const wchar_t *image;
    int count;
    int x;
    int y;
    int glowX;
    int glowY;
    // Tells how many entries of slots are real. A line of 4 leaves the last two at 0, which would
    // otherwise read as slot 0.
    int slotCount;
    int slots[kMaxNumberSlots];
};

inline constexpr int kRackNumbers = 12;
// The first six rows follow one diagonal and the last six the other, so each slot lies in exactly
// two lines. The counts of either half add up to 10, the number of bottles, and a changed count
// has to keep that.
inline constexpr RackNumberRow kRackNumberTable[kRackNumbers] = {
    {L"IMAGE_17_CELLAR_MG_2_GOLD", 2, 202, 315, -11, -11, 4, {0, 1, 2, 3}},
    {L"IMAGE_17_CELLAR_MG_0_GOLD", 0, 280, 385, -9, -10, 5, {4, 5, 6, 7, 8}},
    {L"IMAGE_17_CELLAR_MG_2_GOLD", 2, 357, 449, -11, -11, 4, {9, 10, 11, 12}},
    {L"IMAGE_17_CELLAR_MG_1_GOLD", 1, 436, 511, -9, -10, 4, {13, 14, 15, 16}},
    {L"IMAGE_17_CELLAR_MG_3_GOLD", 3, 513, 578, -10, -13, 6, {17, 18, 19, 20, 21, 22}},
    {L"IMAGE_17_CELLAR_MG_2_GOLD", 2, 596, 643, -11, -11, 6, {23, 24, 25, 26, 27, 28}},
    {L"IMAGE_17_CELLAR_MG_2_GOLD", 2, 742, 643, -11, -11, 6, {0, 4, 9, 13, 17, 23}},
    {L"IMAGE_17_CELLAR_MG_2_GOLD", 2, 825, 576, -11, -11, 6, {1, 5, 10, 14, 18, 24}},
    {L"IMAGE_17_CELLAR_MG_1_GOLD", 1, 907, 510, -9, -10, 4, {2, 6, 19, 25}},
    {L"IMAGE_17_CELLAR_MG_3_GOLD", 3, 986, 447, -10, -13, 4, {3, 7, 20, 26}},
    {L"IMAGE_17_CELLAR_MG_2_GOLD", 2, 1060, 382, -11, -11, 5, {8, 11, 15, 21, 27}},
    {L"IMAGE_17_CELLAR_MG_0_GOLD", 0, 1138, 317, -11, -11, 4, {12, 16, 22, 28}},
};

struct RackBottleRow {
    int start;
    int solution;
};

inline constexpr int kRackBottles = 10;
inline constexpr RackBottleRow kRackBottleTable[kRackBottles] = {
    {23, 1},
    {17, 3},
    {24, 9},
    {9, 11},
    {14, 14},
    {19, 19},
    {26, 20},
    {4, 21},
    {10, 23},
    {20, 26},
};

} // namespace Game
