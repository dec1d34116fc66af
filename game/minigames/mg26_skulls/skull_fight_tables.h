#pragma once
// The ritual room's skull fight as laid out: where the four skulls rest and
// how large they are to a fireball, where the two aim bars stand, and the
// openings of the room a shot flies out through.
#include <array>

namespace Game {

struct FloatingSkullRow {
    int x, y;
    int hitWidth, hitHeight;
    int skullPivotX, skullPivotY;
    int fogPivotX, fogPivotY;
};

inline constexpr std::array<FloatingSkullRow, 4> kFloatingSkulls = {{
    {356, 145, 70, 100, 44, 50, 90, 90},
    {508, 75, 66, 105, 40, 55, 90, 110},
    {690, 65, 80, 104, 40, 52, 90, 96},
    {862, 90, 70, 106, 40, 57, 86, 96},
}};

struct AimBarRow {
    int x, y;
    int slideX, slideY;
    int glowX, glowY;
};

// Vertical, then horizontal.
inline constexpr std::array<AimBarRow, 2> kAimBars = {{
    {204, 35, 34, 282, -12, -9},
    {407, 626, 279, 23, -10, -11},
}};

struct FightRect {
    int x, y, width, height;
};

// Tested in this order.
inline constexpr std::array<FightRect, 15> kRoomOpenings = {{
    {229, 151, 50, 110},
    {383, 108, 36, 181},
    {337, 151, 31, 133},
    {176, 162, 31, 75},
    {364, 154, 31, 67},
    {578, 153, 12, 108},
    {689, 144, 20, 108},
    {807, 196, 15, 60},
    {962, 122, 34, 60},
    {977, 185, 32, 52},
    {983, 221, 36, 46},
    {372, 0, 36, 60},
    {247, 101, 42, 53},
    {941, 0, 40, 50},
    {208, 35, 41, 40},
}};

inline constexpr FightRect kPlayField = {200, 7, 840, 630};
inline constexpr FightRect kShieldRect = {622, 216, 177, 390};

} // namespace Game
