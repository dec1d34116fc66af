/*
 * Holds the boulevard story as compile-time tables: pieces, objects, exit motions, covers, owned
 * sprites and counter art. Each picture's piece table is its root, because exit rows, overdrawn
 * lists and cover rows name pieces by zero-based position in it. kLevels then joins the tables of
 * each picture into one row, and StoryGameRules takes such rows as spans. Adding, removing or
 * reordering a piece therefore means renumbering the rows that point at it or at later ones. Apart
 * from small constexpr row builders there is no logic here.
 */
#pragma once
// The boulevard story's five pictures: bags, crystals, runes (two under the
// boxes and a mage) and feathers (one under the mages), the closing picture
// that lies under them all, and the way pictures 1 to 4 leave.
#include "game/minigames/story/story_tables.h"

namespace Game::boulevard {

constexpr StorySpriteRow Piece(const wchar_t *image, int x, int y)
{
    return {image, x, y};
}
// An additive piece with a pulse. The fields not named here keep the defaults of StorySpriteRow,
// just as they do for a plain Piece.
constexpr StorySpriteRow Glow(const wchar_t *image, int x, int y, StoryPulse pulse)
{
    return {.image = image, .x = x, .y = y, .additive = true, .pulse = pulse};
}
// Wait, a lift of 10 in liftMs, then down by the picture's height and more.
constexpr StoryOutroRow Slide(int sprite, int wait, int widths)
{
    // The sign of widths picks the side: left-hand clouds use -1 and right-hand clouds 1. The
    // fields not set here keep their defaults.
    return {.sprite = sprite, .wait = wait, .widths = widths};
}

inline constexpr StorySpriteRow kLevel1[] = {
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL1_BACK", 179, 62),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL1_SUN", 345, 27),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL1_MOUNTAIN", 192, 154),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL1_CLOUDS_RIGHT", 501, 71),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL1_CLOUDS_LEFT", 196, 82),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL1_FRONT", 170, 107),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL1_SHOP", 936, 162),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL1_MEN_2", 610, 361),
    Glow(L"IMAGE_16_BOULEVAR_MG1_LEVEL1_ADD_SUN", 225, 61, StoryPulse::kSlowGlow),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL1_MEN_1", 280, 294),
    Glow(L"IMAGE_16_BOULEVAR_MG1_LEVEL1_ADD_KRYSTALL", 512, 362, StoryPulse::kQuickGlow),
};
// A row's position is the object's index within its picture, and cover rows refer to objects by
// that index.
inline constexpr StoryObjectRow kObjects1[] = {
    {L"IMAGE_16_BOULEVAR_MG1_LEVEL1_BAG_1", 893, 275},
    {L"IMAGE_16_BOULEVAR_MG1_LEVEL1_BAG_2", 243, 86},
    {L"IMAGE_16_BOULEVAR_MG1_LEVEL1_BAG_3", 357, 528},
    {L"IMAGE_16_BOULEVAR_MG1_LEVEL1_BAG_4", 603, 441},
};
// All eleven pieces have exactly one row, so none is left without an exit. The drops start in
// waves, the mountain at 300, the front at 600, the shop and men at 900. The sun (1) and its glow
// (8) share the same slide so that they stay together.
inline constexpr StoryOutroRow kOutro1[] = {
    StoryDrop(2, 300, 200, 0), StoryDrop(5, 600, 200, 0), StoryDrop(6, 900, 200, 0), StoryDrop(7, 900, 200, 0),
    StoryDrop(9, 900, 200, 0), StoryDrop(10, 900, 200, 0), Slide(1, 200, -1),   Slide(8, 200, -1),
    Slide(4, 200, -1),    Slide(3, 200, 1),      StoryFade(0, -1, 1800),
};

inline constexpr StorySpriteRow kLevel2[] = {
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL2_BACK", 182, 76),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL2_FRONT", 191, 71),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL2_STONE_SPIKES", 182, 95),
    Glow(L"IMAGE_16_BOULEVAR_MG1_LEVEL2_ADD_SPIRIT", 630, 74, StoryPulse::kSlowGlow),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL2_SPIRIT", 705, 158),
    Glow(L"IMAGE_16_BOULEVAR_MG1_LEVEL2_ADD_MAGIC", 386, 177, StoryPulse::kQuickGlow),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL2_MAGS_2", 880, 276),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL2_MAG", 262, 304),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL2_COLUMN", 1049, 72),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL2_MAGS_1", 735, 214),
};
// The order here sets the index, not the number in the image name: KRYSTALL_2 is object 0 and
// KRYSTALL_1 is object 3.
inline constexpr StoryObjectRow kObjects2[] = {
    {L"IMAGE_16_BOULEVAR_MG1_LEVEL2_KRYSTALL_2", 995, 197},
    {L"IMAGE_16_BOULEVAR_MG1_LEVEL2_KRYSTALL_3", 491, 147},
    {L"IMAGE_16_BOULEVAR_MG1_LEVEL2_KRYSTALL_4", 935, 493},
    {L"IMAGE_16_BOULEVAR_MG1_LEVEL2_KRYSTALL_1", 438, 248},
};
// The slides of picture 2 are measured by its front.
inline constexpr StoryOutroRow kOutro2[] = {
    Slide(3, -1, 1),  Slide(4, -1, 1),  Slide(6, -1, 1),  Slide(8, -1, 1),  Slide(9, -1, 1),
    Slide(2, -1, -1), Slide(7, -1, -1), StoryFade(5, -1, 1500), StoryFade(1, -1, 1500), StoryFade(0, -1, 1500),
};

// These three are positions in kLevel3 and must follow any change to its order; the overdrawn list
// and the covers below rely on them.
inline constexpr int kBoxes = 11;
inline constexpr int kMage = 16;
inline constexpr int kMageGlow = 17;
inline constexpr StorySpriteRow kLevel3[] = {
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_BACK", 182, 72),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_SUN", 352, 39),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_MOUNTAIN", 201, 120),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_CLOUDS_RIGHT", 502, 73),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_CLOUDS_LEFT", 194, 71),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_HOUSES_4", 673, 110),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_HOUSES_3", 248, 209),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_HOUSES_2", 943, -93),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_HOUSES_1", 432, 197),
    Glow(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_ADD_MAGIC_1", 632, 98, StoryPulse::kQuickGlow),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_FRONT", 188, 113),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_BOXES", 900, 392),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_SHOP", 936, 163),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_FOG", 205, 222),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_MAGS", 194, 331),
    Glow(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_ADD_MAGIC_2", 413, 185, StoryPulse::kQuickGlow),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_MAG", 400, 319),
    Glow(L"IMAGE_16_BOULEVAR_MG1_LEVEL3_ADD_MAGIC_3", 620, 211, StoryPulse::kQuickGlow),
};
// The rows marked true are the two that kCovers hides: object 2 lies under the mage and object 3
// under the boxes.
inline constexpr StoryObjectRow kObjects3[] = {
    {L"IMAGE_16_BOULEVAR_MG1_LEVEL3_RUNE_1", 249, 398},
    {L"IMAGE_16_BOULEVAR_MG1_LEVEL3_RUNE_2", 392, 87},
    {L"IMAGE_16_BOULEVAR_MG1_LEVEL3_RUNE_3", 585, 464, true},
    {L"IMAGE_16_BOULEVAR_MG1_LEVEL3_RUNE_4", 910, 377, true},
};
// 12 is the shop. It comes after the boxes, as in kLevel3, since the two overlap: the boxes start
// at x 900 and the shop at 936.
inline constexpr int kOverdrawn3[] = {kMage, kBoxes, 12};
// Each of the eighteen pieces appears once. The drops run from the mountain at 0 through the
// houses at 300 and the front at 600 to the foreground at 900, while the three glows (9, 15, 17)
// fade instead of falling.
inline constexpr StoryOutroRow kOutro3[] = {
    StoryDrop(2, 0, 300, 0),    StoryDrop(5, 300, 300, 0),  StoryDrop(6, 300, 300, 0),  StoryDrop(7, 300, 300, 0),
    StoryDrop(8, 300, 300, 0),  StoryDrop(10, 600, 300, 0), StoryDrop(11, 900, 300, 0), StoryDrop(12, 900, 300, 0),
    StoryDrop(13, 900, 300, 0), StoryDrop(14, 900, 300, 0), StoryDrop(16, 900, 300, 0), Slide(4, 200, -1),
    Slide(1, 200, -1),     Slide(3, 200, 1),      StoryFade(0, 200, 1800),    StoryFade(9, -1, 1500),
    StoryFade(15, -1, 1500),    StoryFade(17, -1, 1500),
};

// Position of MAGS_1 in kLevel4, shared by the overdrawn list and the cover row of picture 4.
inline constexpr int kMages = 10;
inline constexpr StorySpriteRow kLevel4[] = {
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL4_BACK", 182, 72),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL4_MOUNTAIN", 201, 120),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL4_SUN", 345, 27),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL4_CLOUDS_RIGHT", 502, 73),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL4_CLOUDS_LEFT", 194, 71),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL4_TOWN", 248, -81),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL4_HOUSES", 432, 197),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL4_FRONT", 188, 113),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL4_SHOP", 936, 163),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL4_FOG", 62, 235),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL4_MAGS_1", 220, 308),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL4_MAGS_2", 887, 302),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL4_MAN_1", 733, 228),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL4_MAN_2", 502, 303),
};
// Only the last feather is marked true; it is object 3, the one the cover row of picture 4 names.
inline constexpr StoryObjectRow kObjects4[] = {
    {L"IMAGE_16_BOULEVAR_MG1_LEVEL4_FEATHER_1", 484, 312},
    {L"IMAGE_16_BOULEVAR_MG1_LEVEL4_FEATHER_2", 745, 420},
    {L"IMAGE_16_BOULEVAR_MG1_LEVEL4_FEATHER_3", 996, 101},
    {L"IMAGE_16_BOULEVAR_MG1_LEVEL4_FEATHER_4", 319, 492, true},
};
inline constexpr int kOverdrawn4[] = {kMages};
// Covers all fourteen pieces once. Its drops pass 150 as the last argument, where those of
// pictures 1 and 3 pass 0.
inline constexpr StoryOutroRow kOutro4[] = {
    StoryDrop(1, 0, 300, 150),   StoryDrop(5, 300, 300, 150), StoryDrop(6, 300, 300, 150), StoryDrop(7, 600, 300, 150),
    StoryDrop(8, 600, 300, 150), StoryDrop(9, 900, 300, 150), StoryDrop(10, 900, 300, 150),
    StoryDrop(11, 900, 300, 150),
    StoryDrop(12, 900, 300, 150), StoryDrop(13, 900, 300, 150), Slide(2, 200, -1),     Slide(4, 200, -1),
    Slide(3, 200, 1),        StoryFade(0, -1, 1800),
};

// The closing picture has pieces only: its row in kLevels leaves objects, overdrawn pieces and
// exits empty.
inline constexpr StorySpriteRow kLevel5[] = {
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL5_BACK", 182, 71),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL5_MAGS", 549, 192),
    Piece(L"IMAGE_16_BOULEVAR_MG1_LEVEL5_SPIRIT", 361, 151),
    Glow(L"IMAGE_16_BOULEVAR_MG1_LEVEL5_ADD_SPIRIT", 218, 40, StoryPulse::kSpiritGlow),
};

// Row n holds picture n + 1, so cover rows, which count pictures from 1, are one ahead of this
// index. The last two numbers are 1 for picture 2, the position of its front, by which its slides
// are measured. Inside MinigameStory and classes derived from it, plain kLevels means the constant
// 4, so this table needs its namespace there.
inline constexpr StoryLevelTable kLevels[] = {
    {kLevel1, kObjects1, {}, kOutro1, 0, 0},           {kLevel2, kObjects2, {}, kOutro2, 1, 1},
    {kLevel3, kObjects3, kOverdrawn3, kOutro3, 0, 0}, {kLevel4, kObjects4, kOverdrawn4, kOutro4, 0, 0},
    {kLevel5, {}, {}, {}, 0, 0},
};

// Each row starts with the picture counted from 1, then the piece and the object beneath it, both
// counted from 0. The two floats are an offset: the boxes go from 900, 392 to 950, 397, and the
// mage from x 400 to 300. Only the mage's row names a further piece, its glow, which would
// otherwise be left out of the row.
inline constexpr StoryCoverRow kCovers[] = {
    {3, kBoxes, 3, StoryCoverMotion::kMove, 50.0f, 5.0f, 300, L"s_16_mg1_3_boxes", true, false},
    {3, kMage, 2, StoryCoverMotion::kMove, -100.0f, 0.0f, 300, L"s_16_mg1_3_mag", true, false, kMageGlow},
    {4, kMages, 3, StoryCoverMotion::kMove, -100.0f, 0.0f, 500, L"s_16_mg1_4_mags", true, false},
};

// The reward flies in from above the screen, turned; its patch lies over all.
inline constexpr StorySpriteRow kOwnSprites[] = {
    {.image = L"IMAGE_16_BOULEVAR_MG1_ITEM", .x = 485, .y = -400, .pivotX = 5, .pivotY = 65, .angle = 50.0f},
    {L"IMAGE_16_BOULEVAR_MG1_ITEM_PATCH", 0, 0},
};
// Position of the reward in kOwnSprites; it must stay in step if that table is reordered.
inline constexpr int kReward = 0;
// Where the reward ends its flight: from its start at 485, -400 that is 59 to the left and 1010
// down.
inline constexpr int kRewardX = 426;
inline constexpr int kRewardY = 610;

// Four slots, as many as a picture has objects, two on the left and two on the right. All start at
// alpha 0, so nothing shows until a slot is lit.
inline constexpr StorySpriteRow kCounterSlots[] = {
    {.image = L"IMAGE_16_BOULEVAR_MG1_COUNTER_ADD", .x = 94, .y = 46, .additive = true, .alpha = 0.0f},
    {.image = L"IMAGE_16_BOULEVAR_MG1_COUNTER_ADD", .x = 109, .y = 102, .additive = true, .alpha = 0.0f},
    {.image = L"IMAGE_16_BOULEVAR_MG1_COUNTER_ADD", .x = 302, .y = 43, .additive = true, .alpha = 0.0f},
    {.image = L"IMAGE_16_BOULEVAR_MG1_COUNTER_ADD", .x = 294, .y = 100, .additive = true, .alpha = 0.0f},
};
// One icon per picture in playing order, all at the same spot. Only the bag starts visible; the
// others start at alpha 0, otherwise the additive images would blend into each other.
inline constexpr StorySpriteRow kCounterIcons[] = {
    {.image = L"IMAGE_16_BOULEVAR_MG1_COUNTER_BAG", .x = 190, .y = 56, .additive = true},
    {.image = L"IMAGE_16_BOULEVAR_MG1_COUNTER_CRYSTALL", .x = 190, .y = 56, .additive = true, .alpha = 0.0f},
    {.image = L"IMAGE_16_BOULEVAR_MG1_COUNTER_RUNE", .x = 190, .y = 56, .additive = true, .alpha = 0.0f},
    {.image = L"IMAGE_16_BOULEVAR_MG1_COUNTER_FEATHER", .x = 190, .y = 56, .additive = true, .alpha = 0.0f},
};

} // namespace Game::boulevard
