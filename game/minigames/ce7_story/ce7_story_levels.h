/*
 * Holds the layout and motion data from which the story frame builds the five pictures. Each level
 * has its sprites, the objects to find, the sprites listed as overdrawn and the steps of its
 * outro, and kLevels joins them in playing order. Sprites are named by their row number in the
 * level's table, so moving a row means changing the constants, outros and covers that point to it.
 * Covers name their level counting from 1, but sprites and objects counting from 0.
 */
#pragma once
// The bonus chapter's five pictures: swords (one under a dark veil), cocks
// (one under a hand that turns aside), shields (under a stone and a dark
// veil), books (under a stone and a lattice that fade), and the closing
// picture over the reward; and the way pictures 1 to 4 fall apart.
#include "game/minigames/story/story_tables.h"

namespace Game::secretariat {

// Row of the DARK sprite in kLevel1, used by kOverdrawn1 and kCovers.
inline constexpr int kLevel1Dark = 5;
inline constexpr StorySpriteRow kLevel1[] = {
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL1_BACK", 217, 18},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL1_FRONT", 218, 26},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL1_CLOUDS", 218, 20},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL1_SMOKE", 226, -2},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL1_MONSTER", 329, 71},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL1_DARK", 189, 167},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL1_LIGHT", 799, 250},
};
// The row marked true is the sword that kCovers puts under the dark veil, object 1. In all four
// levels the marked rows are just those a cover names, so change both together.
inline constexpr StoryObjectRow kObjects1[] = {
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL1_SWORD_1", 864, 115},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL1_SWORD_2", 218, 451, true},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL1_SWORD_3", 324, 33},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL1_SWORD_4", 617, 348},
};
// Each sprite that kCovers uses also stands in its level's overdrawn list; here that is the veil
// alone.
inline constexpr int kOverdrawn1[] = {kLevel1Dark};
// The fronts drop, the clouds and the smoke rise, the back fades.
inline constexpr StoryOutroRow kOutro1[] = {
    StoryDrop(1, 0, 300, 0),   StoryDrop(5, 300, 300, 0), StoryDrop(6, 300, 300, 0),
    StoryDrop(4, 300, 300, 0), StoryFade(0, -1, 1800),       {.sprite = 2, .wait = 200, .heights = -1},
    {.sprite = 3, .wait = 200, .heights = -1},
};

inline constexpr int kLevel2LightDark = 2;
// The hand is a child of LIGHT_DARK and has no row of its own, so the cover and the outro reach it
// through row 2.
inline constexpr StorySpriteRow kLevel2[] = {
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL2_BACK", 217, 18},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL2_FRONT", 208, -51},
    {.image = L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL2_LIGHT_DARK", .x = 593, .y = 90,
     .child = L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL2_HAND", .childX = 206, .childY = 112, .childAdditive = false,
     .childPivotX = 10, .childPivotY = 105},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL2_PEOPLE_1", 880, 205},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL2_PEOPLE_2", 224, 222},
};
inline constexpr StoryObjectRow kObjects2[] = {
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL2_COCK_1", 854, 145, true},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL2_COCK_2", 1000, 476},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL2_COCK_3", 450, 96},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL2_COCK_4", 1045, 99},
};
// Row 4 is the second group of people. It is no cover, so no click on a cover moves it aside.
inline constexpr int kOverdrawn2[] = {kLevel2LightDark, 4};
// Everything but the back drops 75 px further than the back is tall.
inline constexpr int kLevel2Fall = 75;
// The four drops share the same extra fall: a back 500 px tall would send them 575 px down. Row 0,
// the back, fades instead and so has no drop.
inline constexpr StoryOutroRow kOutro2[] = {
    StoryDrop(1, 300, 300, kLevel2Fall), StoryDrop(3, 0, 300, kLevel2Fall), StoryDrop(4, 0, 300, kLevel2Fall),
    StoryDrop(2, 0, 300, kLevel2Fall),   StoryFade(0, -1, 1800),
};

// Also given twice in this level's row of kLevels, where the other levels have 0 for their back.
inline constexpr int kLevel3Front = 2;
inline constexpr int kLevel3Stone = 3;
inline constexpr int kLevel3Dark = 6;
// DARK_2 stands before DARK, so the veil used as a cover is row 6 and not row 5.
inline constexpr StorySpriteRow kLevel3[] = {
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL3_BACK", 217, 18},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL3_CLOUDS", 217, 18},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL3_FRONT", 217, 173},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL3_STONE", 234, 459},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL3_LIGHT", 553, 18},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL3_DARK_2", 219, 65},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL3_DARK", 339, 170},
};
// Two shields are hidden here, the first under the stone and the second under the dark veil.
inline constexpr StoryObjectRow kObjects3[] = {
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL3_SHIELD_1", 237, 465, true},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL3_SHIELD_2", 535, 325, true},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL3_SHIELD_3", 919, 101},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL3_SHIELD_4", 840, 352},
};
inline constexpr int kOverdrawn3[] = {kLevel3Stone, kLevel3Dark};
// The front and the stone drop, the clouds rise, the light goes right and
// the veils left, each by the front's size; the back fades.
inline constexpr StoryOutroRow kOutro3[] = {
    StoryDrop(2, 0, 300, 0),
    StoryDrop(3, 0, 300, 0),
    {.sprite = 1, .wait = 0, .liftMs = 300, .liftY = 10, .moveY = 10, .heights = -1},
    StoryStepAndSlide(4, -10),
    StoryStepAndSlide(6, 10),
    StoryStepAndSlide(5, 10),
    StoryFade(0, -1, 1500),
};

inline constexpr int kLevel4Stone = 1;
inline constexpr int kLevel4Lattice = 2;
// The stone and the lattice come right after the back, as rows 1 and 2; the two DARK sprites are
// rows 4 and 6, and neither is a cover.
inline constexpr StorySpriteRow kLevel4[] = {
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL4_BACK", 217, 18},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL4_STONE", 491, 26},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL4_LATTICE", 368, 468},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL4_CAPTIVE", 373, 18},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL4_DARK_2", 591, 124},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL4_MAGIC", 447, 70},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL4_DARK_1", 178, 37},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL4_FLASKS", 662, 459},
};
// Book 1 at (491, 37) lies behind the stone at (491, 26), and book 2 at (432, 482) behind the
// lattice at (368, 468).
inline constexpr StoryObjectRow kObjects4[] = {
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL4_BOOK_1", 491, 37, true},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL4_BOOK_2", 432, 482, true},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL4_BOOK_3", 753, 215},
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL4_BOOK_4", 987, 46},
};
inline constexpr int kOverdrawn4[] = {kLevel4Lattice, kLevel4Stone, 6};
// All eight, the back among them, lift and fall 150 px further than the
// back is tall.
inline constexpr int kLevel4Fall = 150;
// No fade here, unlike the other three outros. There is one step for each row of kLevel4, so a
// sprite added there needs its own step or it will not fall with the rest.
inline constexpr StoryOutroRow kOutro4[] = {
    StoryDrop(0, 0, 200, kLevel4Fall), StoryDrop(1, 0, 200, kLevel4Fall), StoryDrop(2, 0, 200, kLevel4Fall),
    StoryDrop(3, 0, 200, kLevel4Fall), StoryDrop(4, 0, 200, kLevel4Fall), StoryDrop(5, 0, 200, kLevel4Fall),
    StoryDrop(6, 0, 200, kLevel4Fall), StoryDrop(7, 0, 200, kLevel4Fall),
};

// One sprite with the same corner as the other backs. Its y of 18 is also the basis of
// kClosingPictureAwayY in MinigameCE7Story.cpp, so the two must change together.
inline constexpr StorySpriteRow kLevel5[] = {
    {L"IMAGE_CE_7_SECRETARIAT_MG_LEVEL5_BACK", 217, 18},
};

// The last two columns name the sprite whose size measures the outro's moves: the back, row 0, or
// for level 3 the front. The closing picture has nothing to find and no outro, so its lists are
// empty.
inline constexpr StoryLevelTable kLevels[] = {
    {kLevel1, kObjects1, kOverdrawn1, kOutro1, 0, 0},
    {kLevel2, kObjects2, kOverdrawn2, kOutro2, 0, 0},
    {kLevel3, kObjects3, kOverdrawn3, kOutro3, kLevel3Front, kLevel3Front},
    {kLevel4, kObjects4, kOverdrawn4, kOutro4, 0, 0},
    {kLevel5, {}, {}, {}, 0, 0},
};

// A row starts with the level, the cover's sprite and the object beneath it: {3, kLevel3Dark, 1}
// is the dark veil over the second shield. The fading covers leave both motion amounts at 0.
inline constexpr StoryCoverRow kCovers[] = {
    {1, kLevel1Dark, 1, StoryCoverMotion::kMove, 200.0f, 0.0f, 500, L"ce_7_mg_1_dark", true, false},
    {2, kLevel2LightDark, 0, StoryCoverMotion::kTurn, 50.0f, 0.0f, 500, L"ce_7_mg_2_hand", true, false, -1, true},
    {3, kLevel3Stone, 0, StoryCoverMotion::kMove, -100.0f, 0.0f, 500, L"ce_7_mg_3_stone", true, false},
    {3, kLevel3Dark, 1, StoryCoverMotion::kMove, -100.0f, 0.0f, 500, L"ce_7_mg_3_dark", true, false},
    {4, kLevel4Stone, 0, StoryCoverMotion::kFade, 0.0f, 0.0f, 300, L"ce_7_mg_4_stone", true, false},
    {4, kLevel4Lattice, 1, StoryCoverMotion::kFade, 0.0f, 0.0f, 300, L"ce_7_mg_4_lattice", true, false},
};

// The base's own sprites: the reward, the empty picture, the part placed.
inline constexpr int kReward = 0;
// Shown from the start at the corner of the levels' backs, so it hides the first picture until
// state 1 fades it out.
inline constexpr int kEmptyPicture = 1;
inline constexpr int kPicturePart = 2;
// The rows must stay in the order of the three constants above. The part starts at alpha 0, and
// EnteredState fades it in and out again.
inline constexpr StorySpriteRow kOwnSprites[] = {
    {L"IMAGE_CE_7_SECRETARIAT_MG_FOOD", 660, 270},
    {L"IMAGE_CE_7_SECRETARIAT_MG_START", 217, 18},
    {.image = L"IMAGE_CE_7_SECRETARIAT_MG_PICTURE_PART", .x = 516, .y = 43, .alpha = 0.0f},
};

// Four slots with one shared image, as many as each level has objects. They start at alpha 0.
inline constexpr StorySpriteRow kCounterSlots[] = {
    {.image = L"IMAGE_CE_7_SECRETARIAT_MG_COUNTER_ADD", .x = 113, .y = 47, .additive = true, .alpha = 0.0f},
    {.image = L"IMAGE_CE_7_SECRETARIAT_MG_COUNTER_ADD", .x = 126, .y = 104, .additive = true, .alpha = 0.0f},
    {.image = L"IMAGE_CE_7_SECRETARIAT_MG_COUNTER_ADD", .x = 333, .y = 46, .additive = true, .alpha = 0.0f},
    {.image = L"IMAGE_CE_7_SECRETARIAT_MG_COUNTER_ADD", .x = 319, .y = 104, .additive = true, .alpha = 0.0f},
};
// All four icons stand on the same spot in the order of the levels, and only the sword of level 1
// starts without an alpha of 0.
inline constexpr StorySpriteRow kCounterIcons[] = {
    {.image = L"IMAGE_CE_7_SECRETARIAT_MG_COUNTER_SWORD", .x = 198, .y = 36, .additive = true},
    {.image = L"IMAGE_CE_7_SECRETARIAT_MG_COUNTER_COCK", .x = 198, .y = 36, .additive = true, .alpha = 0.0f},
    {.image = L"IMAGE_CE_7_SECRETARIAT_MG_COUNTER_SHIELD", .x = 198, .y = 36, .additive = true, .alpha = 0.0f},
    {.image = L"IMAGE_CE_7_SECRETARIAT_MG_COUNTER_BOOK", .x = 198, .y = 36, .additive = true, .alpha = 0.0f},
};

} // namespace Game::secretariat
