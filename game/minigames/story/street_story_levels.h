/*
 * Supplies the constant rows for four pictures, from their pieces and objects to the covers and
 * the outros. Small constexpr helpers build the repeated outro and crystal rows, and kLevels ties
 * each picture's arrays together as spans. Pieces are addressed by their position in the level's
 * sprite array, counted from 0, and covers count levels from 1, so a piece added in the middle
 * shifts the numbers used by the outro, overdraw and cover rows. The fourth picture has an empty
 * outro, and the closing sprites start fully transparent.
 */
#pragma once
// The street story's four pictures (the common beginning of every picture id
// is "IMAGE_15_STREET_MG_"), the crystal patches and the blind that hide an
// object, and the way levels 1 to 3 leave. Level 4 does not leave: it is
// completed in place (Minigame15Story).
#include "game/minigames/story/story_tables.h"

namespace Game::street {

// The sun carries its glow as a child, so the glow follows it when the outro slides piece 3 away.
// The child sits at the parent's own position and is additive by default.
inline constexpr StorySpriteRow kLevel1[] = {
    {L"IMAGE_15_STREET_MG_LEVEL1_BACK", 195, 41},
    {L"IMAGE_15_STREET_MG_LEVEL1_MOUNTAIN", 201, 158},
    {L"IMAGE_15_STREET_MG_LEVEL1_GROUND", 195, 230},
    {.image = L"IMAGE_15_STREET_MG_LEVEL1_SUN", .x = 247, .y = 4, .child = L"IMAGE_15_STREET_MG_LEVEL1_ADD_SUN",
     .childPulse = StoryPulse::kStreetGlow},
    {L"IMAGE_15_STREET_MG_LEVEL1_CLOUDS_1", 395, 41},
    {L"IMAGE_15_STREET_MG_LEVEL1_CLOUDS_2", 203, 42},
    {L"IMAGE_15_STREET_MG_LEVEL1_PEOPLE_LEFT", 195, 271},
    {L"IMAGE_15_STREET_MG_LEVEL1_PEOPLE_RIGHT", 815, 269},
    {L"IMAGE_15_STREET_MG_LEVEL1_PATCH_PICK", 962, 454},
};
inline constexpr StoryObjectRow kObjects1[] = {
    {L"IMAGE_15_STREET_MG_LEVEL1_PICK_1", 748, 57},
    {L"IMAGE_15_STREET_MG_LEVEL1_PICK_2", 917, 401},
    {L"IMAGE_15_STREET_MG_LEVEL1_PICK_3", 455, 338},
    {L"IMAGE_15_STREET_MG_LEVEL1_PICK_4", 579, 224},
};
// The left people and the pick's patch are painted again over the objects and can overlap them. No
// object here is marked hidden, so these pieces need no cover row.
inline constexpr int kOverdrawn1[] = {6, 8};

// Lift and drop by the back's height, slides by its width, the back fades.
constexpr StoryOutroRow Drop(int sprite, int wait)
{
    // Both the lift and the move count from the piece's resting place. The mountain at y 158 rises
    // to 148 and ends at 148 + H, so the fall after the lift is exactly H.
    return {.sprite = sprite, .wait = wait, .liftMs = 300, .liftY = -10, .moveY = -10, .heights = 1};
}
constexpr StoryOutroRow Slide(int sprite, int wait, int widths)
{
    // There is no lift here, and widths gives the side: 1 leaves to the right by W, -1 to the
    // left.
    return {.sprite = sprite, .wait = wait, .widths = widths};
}
constexpr StoryOutroRow Fade(int sprite)
{
    // The wait stays at its default of -1, which means no wait step at all, unlike a wait of 0.
    return {.sprite = sprite, .motion = StoryMotion::kFade};
}

// The waits run from far to near: mountain, ground, then the people and patch together at 600. The
// last group needs 600 + 300 + 1800 = 2700 ms, while the back is gone after 1800.
inline constexpr StoryOutroRow kOutro1[] = {
    Drop(1, 0),      Drop(2, 300),     Drop(6, 600),     Drop(7, 600), Drop(8, 600),
    Slide(4, 200, 1), Slide(5, 200, -1), Slide(3, 200, -1), Fade(0),
};

// The fourth value of a sprite row is additive, as on the window light; in an object row the same
// place means hidden.
inline constexpr StorySpriteRow kLevel2[] = {
    {L"IMAGE_15_STREET_MG_LEVEL2_BACK", 195, 41},
    {L"IMAGE_15_STREET_MG_LEVEL2_MOUNTAIN", 200, 112},
    {L"IMAGE_15_STREET_MG_LEVEL2_CLOUDS_LEFT", 196, 41},
    {L"IMAGE_15_STREET_MG_LEVEL2_CLOUDS_RIGHT", 393, 40},
    {L"IMAGE_15_STREET_MG_LEVEL2_FRONT", 195, 65},
    {L"IMAGE_15_STREET_MG_LEVEL2_LIGHT_ADD_WIN", 193, 115, true},
    {L"IMAGE_15_STREET_MG_LEVEL2_MEN_2", 644, 302},
    {L"IMAGE_15_STREET_MG_LEVEL2_WOMAN", 891, 328},
    {L"IMAGE_15_STREET_MG_LEVEL2_MEN_1", 209, 245},
    {L"IMAGE_15_STREET_MG_LEVEL2_SHOP", 991, 167},
};
inline constexpr StoryObjectRow kObjects2[] = {
    {L"IMAGE_15_STREET_MG_LEVEL2_HOLE_1", 248, 372},
    {L"IMAGE_15_STREET_MG_LEVEL2_HOLE_2", 207, 109},
    {L"IMAGE_15_STREET_MG_LEVEL2_HOLE_3", 1019, 224},
    {L"IMAGE_15_STREET_MG_LEVEL2_HOLE_4", 702, 469},
};
// The front and its window light (4 and 5) share a wait of 600 so that the light stays on the
// windows as they fall. The people and the shop follow at 900.
inline constexpr StoryOutroRow kOutro2[] = {
    Drop(1, 300), Drop(4, 600), Drop(5, 600), Drop(7, 900),     Drop(6, 900),
    Drop(8, 900), Drop(9, 900), Slide(3, 200, 1), Slide(2, 200, -1), Fade(0),
};

inline constexpr StorySpriteRow kLevel3[] = {
    {L"IMAGE_15_STREET_MG_LEVEL3_BACK", 195, 41},
    {L"IMAGE_15_STREET_MG_LEVEL3_FRONT", 195, -27},
    {L"IMAGE_15_STREET_MG_LEVEL3_MEN_1", 353, 208},
    {L"IMAGE_15_STREET_MG_LEVEL3_MEN_2", 802, 213},
    {L"IMAGE_15_STREET_MG_LEVEL3_FIRST_PLAN_RIGHT", 905, 37},
    {L"IMAGE_15_STREET_MG_LEVEL3_FIRST_PLAN_LEFT", 195, 37},
    {L"IMAGE_15_STREET_MG_LEVEL3_PATCH_KRYSTALL_1", 523, 314},
    {L"IMAGE_15_STREET_MG_LEVEL3_PATCH_KRYSTALL_2", 509, 511},
    {L"IMAGE_15_STREET_MG_LEVEL3_STONES", 931, 477},
    {.image = L"IMAGE_15_STREET_MG_LEVEL3_LIGHT_ADD_1", .x = 903, .y = 180, .additive = true,
     .pulse = StoryPulse::kStreetGlow},
    {.image = L"IMAGE_15_STREET_MG_LEVEL3_LIGHT_ADD_2", .x = 614, .y = 167, .additive = true,
     .pulse = StoryPulse::kStreetGlow},
};
// The first two crystals are hidden until their patches, pieces 6 and 7, have been clicked; the
// other two can be found at once.
inline constexpr StoryObjectRow kObjects3[] = {
    {L"IMAGE_15_STREET_MG_LEVEL3_CRYSTALL_1", 533, 320, true},
    {L"IMAGE_15_STREET_MG_LEVEL3_CRYSTALL_2", 548, 504, true},
    {L"IMAGE_15_STREET_MG_LEVEL3_CRYSTALL_3", 960, 69},
    {L"IMAGE_15_STREET_MG_LEVEL3_CRYSTALL_4", 215, 283},
};
// Painted after the objects, so the patches lie over crystals 1 and 2 until they fade.
inline constexpr int kOverdrawn3[] = {6, 7};
// The front drops by its own height, and without the lift's 10.
inline constexpr StoryOutroRow kOutro3[] = {
    {.sprite = 1, .wait = 0, .liftMs = 300, .liftY = -10, .heights = 1},
    Drop(9, 0),
    Drop(6, 0),
    Slide(7, 200, -1),
    Drop(3, 300),
    Drop(2, 300),
    Fade(10),
    Slide(5, 200, -1),
    Slide(4, 200, 1),
    Slide(8, 200, 1),
    Fade(0),
};

// Builds a crystal with its glow as a child. The glow starts at alpha 0 with no pulse, so nothing
// in the row makes it appear. The offsets are relative to the crystal: crystal 3 at (308, 251)
// with (-33, -11) puts its glow at (275, 240).
constexpr StorySpriteRow Crystal(const wchar_t *image, int x, int y, const wchar_t *glow, int glowX, int glowY)
{
    return {.image = image, .x = x, .y = y, .child = glow, .childX = glowX, .childY = glowY, .childAlpha = 0.0f};
}

// Order matters for more than looks here: the patches follow the crystals they belong to, so they
// are drawn over them, and kBlind counts on the blind being the last piece. The stones and spirit
// pieces start at alpha 0.
inline constexpr StorySpriteRow kLevel4[] = {
    {L"IMAGE_15_STREET_MG_LEVEL4_BACK", 173, 20},
    {L"IMAGE_15_STREET_MG_LEVEL4_PATCH_DOOR", 578, 176},
    {L"IMAGE_15_STREET_MG_LEVEL4_CHAINS", 567, 162},
    {.image = L"IMAGE_15_STREET_MG_LEVEL4_STONES", .x = 546, .y = 354, .alpha = 0.0f},
    Crystal(L"IMAGE_15_STREET_MG_LEVEL4_KRYSTALL_3", 308, 251, L"IMAGE_15_STREET_MG_LEVEL4_ADD_KR_3", -33, -11),
    {L"IMAGE_15_STREET_MG_LEVEL4_PATCH_KRYSTALL_3", 297, 244},
    {L"IMAGE_15_STREET_MG_LEVEL4_COLUMN_LEFT", 182, 28},
    {L"IMAGE_15_STREET_MG_LEVEL4_COLUMN_RIGHT", 629, 26},
    {.image = L"IMAGE_15_STREET_MG_LEVEL4_ADD_SPIRIT", .x = 437, .y = 11, .additive = true, .alpha = 0.0f},
    {.image = L"IMAGE_15_STREET_MG_LEVEL4_SPIRIT_1", .x = 617, .y = 115, .alpha = 0.0f},
    {.image = L"IMAGE_15_STREET_MG_LEVEL4_SPIRIT_2", .x = 530, .y = 34, .alpha = 0.0f},
    Crystal(L"IMAGE_15_STREET_MG_LEVEL4_KRYSTALL_1", 188, 319, L"IMAGE_15_STREET_MG_LEVEL4_ADD_KR_1", -1, -5),
    {L"IMAGE_15_STREET_MG_LEVEL4_PATCH_KRYSTALL_1", 187, 305},
    Crystal(L"IMAGE_15_STREET_MG_LEVEL4_KRYSTALL_2", 827, 262, L"IMAGE_15_STREET_MG_LEVEL4_ADD_KR_2", -30, -32),
    {L"IMAGE_15_STREET_MG_LEVEL4_PATCH_KRYSTALL_2", 821, 242},
    Crystal(L"IMAGE_15_STREET_MG_LEVEL4_KRYSTALL_4", 1076, 470, L"IMAGE_15_STREET_MG_LEVEL4_ADD_KR_4", -12, 39),
    Crystal(L"IMAGE_15_STREET_MG_LEVEL4_KRYSTALL_5", 1051, 299, L"IMAGE_15_STREET_MG_LEVEL4_ADD_KR_5", -43, -35),
    {L"IMAGE_15_STREET_MG_LEVEL4_PATCH_KRYSTALL_5", 1029, 273},
    Crystal(L"IMAGE_15_STREET_MG_LEVEL4_KRYSTALL_6", 163, 424, L"IMAGE_15_STREET_MG_LEVEL4_ADD_KR_6", 0, 0),
    {L"IMAGE_15_STREET_MG_LEVEL4_MEN_4", 510, 316},
    {L"IMAGE_15_STREET_MG_LEVEL4_MEN_3", 749, 320},
    {L"IMAGE_15_STREET_MG_LEVEL4_MEN_2", 827, 320},
    {L"IMAGE_15_STREET_MG_LEVEL4_MEN_5", 280, 307},
    {L"IMAGE_15_STREET_MG_LEVEL4_STONES_RIGHT", 998, 464},
    {L"IMAGE_15_STREET_MG_LEVEL4_MEN_1", 391, 278},
    {L"IMAGE_15_STREET_MG_LEVEL4_STONES_LEFT", 165, 389},
    Crystal(L"IMAGE_15_STREET_MG_LEVEL4_KRYSTALL_7", 250, 582, L"IMAGE_15_STREET_MG_LEVEL4_ADD_KR_7", -25, 10),
    {.image = L"IMAGE_15_STREET_MG_LEVEL4_ADD_LAMP", .x = 725, .y = 615, .additive = true,
     .pulse = StoryPulse::kQuickGlow},
    {L"IMAGE_15_STREET_MG_LEVEL4_BLIND", 218, 38},
};
// Rune 3 is the hidden one; it lies behind the blind, and the last row of kCovers frees it.
inline constexpr StoryObjectRow kObjects4[] = {
    {L"IMAGE_15_STREET_MG_LEVEL4_RUNE_1", 444, 327},
    {L"IMAGE_15_STREET_MG_LEVEL4_RUNE_2", 293, 537},
    {L"IMAGE_15_STREET_MG_LEVEL4_RUNE_3", 238, 93, true},
    {L"IMAGE_15_STREET_MG_LEVEL4_RUNE_4", 1061, 407},
};
// The blind is the 29th row of kLevel4, hence 28. Recount it whenever a piece is added or removed
// before it.
inline constexpr int kBlind = 28;
inline constexpr int kOverdrawn4[] = {kBlind};

// W and H come from the back except on level 3, whose H is the front's height. Level 4 has the
// blind to overdraw but an empty outro.
inline constexpr StoryLevelTable kLevels[] = {
    {kLevel1, kObjects1, kOverdrawn1, kOutro1, 0, 0},
    {kLevel2, kObjects2, {}, kOutro2, 0, 0},
    {kLevel3, kObjects3, kOverdrawn3, kOutro3, 0, 1},
    {kLevel4, kObjects4, kOverdrawn4, {}, 0, 0},
};

// The patches fade to alpha 0 in 300 ms, while the blind moves from (218, 38) to (248, -62) in 500
// ms. The two flags play the sound at the click's x and accept a click only on a fully opaque
// cover, so a patch already fading does not react again.
inline constexpr StoryCoverRow kCovers[] = {
    {3, 6, 0, StoryCoverMotion::kFade, 0.0f, 0.0f, 300, L"s_15_mg_3_patch_1", true, true},
    {3, 7, 1, StoryCoverMotion::kFade, 0.0f, 0.0f, 300, L"s_15_mg_3_patch_2", true, true},
    {4, kBlind, 2, StoryCoverMotion::kMove, 30.0f, -100.0f, 500, L"s_15_mg_4_blind", true, true},
};

// The ring lock's patch and the ring lock, the final click's target.
inline constexpr StorySpriteRow kClosingSprites[] = {
    {.image = L"IMAGE_15_STREET_MG_PATCH_RING", .x = 514, .y = 140, .alpha = 0.0f},
    {.image = L"IMAGE_15_STREET_MG_RING_LOCK", .x = 572, .y = 191, .alpha = 0.0f},
};
// Index of the ring lock in kClosingSprites; the patch before it is 0.
inline constexpr int kRingLock = 1;

} // namespace Game::street
