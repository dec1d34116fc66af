#pragma once
// The ritual room's rune sphere as it is laid out: the five levels' runes in
// their list order, the sphere's rings and lights around the orb, and the
// five indicators. Rune offsets are measured from the rune picture's
// top-left corner; target points are screen points.
namespace Game {

inline constexpr int kSphereLevelCount = 5;
inline constexpr int kSphereRunesPerLevel = 6;
inline constexpr int kSphereRingCount = 5;
inline constexpr int kSphereLightsPerRing = 2;
inline constexpr int kSphereOrbX = 420;
inline constexpr int kSphereOrbY = 379;

struct SphereOffset {
    int x;
    int y;
};

struct SphereRuneRow {
    int level;
    int rune;
    SphereOffset topLeft;
    SphereOffset highlight;
    SphereOffset glow;
    // Only a target flies into the ring of its level (ring level - 1).
    bool target;
    SphereOffset targetPoint;
    float targetAngle;
    float targetScaleX;
    float targetScaleY;
};

// Within a ring the first listed target owns light 1, the second light 2.
inline constexpr SphereRuneRow kSphereRuneTable[kSphereLevelCount * kSphereRunesPerLevel] = {
    {1, 1, {209, 10}, {-25, -10}, {-1, 8}, false, {}, 0.0f, 0.0f, 0.0f},
    {1, 2, {231, 192}, {-34, -23}, {-16, 14}, false, {}, 0.0f, 0.0f, 0.0f},
    {1, 3, {275, 419}, {-19, -23}, {-14, -14}, true, {697, 598}, 4.31f, 0.538f, 0.596f},
    {1, 4, {969, 12}, {-34, -12}, {-62, -10}, true, {669, 595}, 0.43f, 0.755f, 0.7715f},
    {1, 5, {1063, 194}, {-32, -21}, {-77, -12}, false, {}, 0.0f, 0.0f, 0.0f},
    {1, 6, {967, 417}, {-28, -23}, {-67, -15}, false, {}, 0.0f, 0.0f, 0.0f},
    {2, 1, {344, 19}, {-32, -26}, {-21, 1}, false, {}, 0.0f, 0.0f, 0.0f},
    {2, 2, {1026, 208}, {-35, -36}, {-85, -7}, true, {687, 614}, 7.46f, 0.94f, 0.84f},
    {2, 3, {275, 426}, {-28, -4}, {-5, -4}, false, {}, 0.0f, 0.0f, 0.0f},
    {2, 4, {216, 203}, {-22, -21}, {-10, -8}, false, {}, 0.0f, 0.0f, 0.0f},
    {2, 5, {949, 436}, {-31, -14}, {-32, -10}, true, {686, 574}, 21.67f, 0.764f, 0.865f},
    {2, 6, {883, 7}, {-26, -7}, {-32, 0}, false, {}, 0.0f, 0.0f, 0.0f},
    {3, 1, {291, 32}, {-14, -20}, {-7, -2}, true, {691, 623}, 0.0f, 0.693f, 0.6666f},
    {3, 2, {194, 228}, {-29, -12}, {-14, -10}, false, {}, 0.0f, 0.0f, 0.0f},
    {3, 3, {335, 437}, {-24, -21}, {-18, -11}, false, {}, 0.0f, 0.0f, 0.0f},
    {3, 4, {945, 17}, {-15, -16}, {-42, -4}, true, {676, 595}, 10.0f, 1.038f, 0.8275f},
    {3, 5, {1013, 207}, {-20, -10}, {-54, 4}, false, {}, 0.0f, 0.0f, 0.0f},
    {3, 6, {937, 431}, {-19, -14}, {-46, 2}, false, {}, 0.0f, 0.0f, 0.0f},
    {4, 2, {197, 201}, {-23, -17}, {0, 4}, true, {689, 596}, -4.17f, 0.961f, 0.8677f},
    {4, 1, {315, 22}, {-27, -17}, {-15, -8}, true, {671, 600}, -9.62f, 0.7184f, 0.6969f},
    {4, 3, {275, 431}, {-28, -22}, {-15, -13}, false, {}, 0.0f, 0.0f, 0.0f},
    {4, 4, {933, 8}, {-21, -10}, {-43, 6}, false, {}, 0.0f, 0.0f, 0.0f},
    {4, 5, {1059, 218}, {-26, -26}, {-55, -16}, false, {}, 0.0f, 0.0f, 0.0f},
    {4, 6, {969, 407}, {-18, -17}, {-52, 18}, false, {}, 0.0f, 0.0f, 0.0f},
    {5, 3, {269, 451}, {-22, -9}, {-8, -5}, true, {683, 613}, -13.86f, 0.7622f, 0.716f},
    {5, 1, {283, 45}, {-44, -27}, {-22, -5}, false, {}, 0.0f, 0.0f, 0.0f},
    {5, 2, {210, 225}, {-26, -23}, {1, -6}, false, {}, 0.0f, 0.0f, 0.0f},
    {5, 4, {935, 25}, {-20, -14}, {-41, 3}, false, {}, 0.0f, 0.0f, 0.0f},
    {5, 5, {981, 240}, {-7, -19}, {-35, -7}, true, {676, 585}, 7.85f, 0.801f, 0.95f},
    {5, 6, {979, 420}, {-25, -17}, {-53, -7}, false, {}, 0.0f, 0.0f, 0.0f},
};

// From the orb's position.
inline constexpr SphereOffset kSphereRingOffsets[kSphereRingCount] = {
    {214, 133}, {191, 140}, {211, 145}, {204, 138}, {183, 151}};

struct SphereLightRow {
    SphereOffset offset; // from the orb
    SphereOffset glow;   // the additive child, from the light
};

inline constexpr SphereLightRow kSphereLights[kSphereRingCount][kSphereLightsPerRing] = {
    {{{245, 173}, {-25, -30}}, {{218, 142}, {-22, -13}}},
    {{{193, 176}, {-22, -18}}, {{211, 143}, {-20, -21}}},
    {{{218, 192}, {-15, -17}}, {{223, 146}, {-21, -24}}},
    {{{211, 140}, {-19, -26}}, {{212, 177}, {-19, -25}}},
    {{{219, 187}, {-18, -13}}, {{185, 159}, {-17, -16}}},
};

inline constexpr SphereOffset kSphereIndicatorPoints[kSphereRingCount] = {
    {545, 501}, {593, 458}, {664, 440}, {739, 458}, {789, 501}};
inline constexpr SphereOffset kSphereIndicatorGlow = {-25, -28};

} // namespace Game
