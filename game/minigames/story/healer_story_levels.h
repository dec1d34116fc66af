/*
 * Supplies constant rows that describe five pictures, the objects in them and how the pieces
 * leave. Everything meets in kLevels, where a level's pieces, objects, overdrawn indices and outro
 * are bound together as spans over the arrays above it. The rows refer to one another by number:
 * an outro, cover or overdrawn entry names a piece by its position in the level's sprite array,
 * counted from 0, while a cover counts its level from 1. Inserting or reordering a piece therefore
 * means renumbering the rows that point at or past it.
 */
#pragma once
// The healer's house story's five pictures: lightnings (one under a cloud),
// gargoyles, runes (one under a mage's hand), skulls, and the closing
// picture whose men stand over the reward; and the way pictures 1 to 4
// leave.
#include "game/minigames/story/story_tables.h"

namespace Game::healer {


// Position of the cloud in kLevel1. The overdraw list, the outro and the cover row all go through
// this constant, so it must follow the cloud if the array changes.
inline constexpr int kCloud = 4;
inline constexpr StorySpriteRow kLevel1[] = {
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL1_BACK", 180, 40},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL1_FRONT", 175, 91},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL1_PEOPLE_LEFT", 181, 362},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL1_PEOPLE_RIGHT", 750, 227},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL1_CLOUD", 358, 50},
};
// The fourth value marks an object as hidden. Lightning 4 starts that way and becomes findable
// through the first row of kCovers, which names it as object 3.
inline constexpr StoryObjectRow kObjects1[] = {
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL1_LIGHTNING_1", 314, 486},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL1_LIGHTNING_2", 1029, 273},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL1_LIGHTNING_3", 909, 73},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL1_LIGHTNING_4", 437, 55, true},
};
// Drawing the cloud again after the objects is what puts it over lightning 4; its place in kLevel1
// alone would leave it beneath.
inline constexpr int kOverdrawn1[] = {kCloud};
// The cloud rises out of the picture while the rest drops.
inline constexpr StoryOutroRow kOutro1[] = {
    StoryDrop(1, 0, 300, 0), StoryDrop(2, 300, 300, 0), StoryDrop(3, 300, 300, 0), StoryFade(0, -1, 1800),
    {.sprite = kCloud, .wait = 200, .heights = -1},
};

// The mage numbers follow the image names, not the drawing order: MAG_1 is at index 3, over the
// light, and MAG_2 at index 1, under it.
inline constexpr int kFirstMage = 3;
inline constexpr int kSecondMage = 1;
inline constexpr StorySpriteRow kLevel2[] = {
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL2_BACK", 179, 40},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL2_MAG_2", 947, 412},
    {.image = L"IMAGE_19_HEALER_HOUSE_MG_LEVEL2_ADD_LIGHT", .x = 191, .y = 93, .additive = true,
     .pulse = StoryPulse::kSlowGlow, .scale = 2.0f},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL2_MAG_1", 164, 239},
};
inline constexpr StoryObjectRow kObjects2[] = {
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL2_GORGOYL_1", 156, 242},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL2_GORGOYL_2", 723, 161},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL2_GORGOYL_3", 1092, 375},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL2_GORGOYL_4", 968, 88},
};
// The second mage slides out to the first mage's height.
inline constexpr StoryOutroRow kOutro2[] = {
    {.sprite = kFirstMage, .wait = 300, .widths = -1},
    {.sprite = kSecondMage, .wait = 300, .widths = 1, .yOf = kFirstMage},
    StoryFade(0, -1, 1800),
    StoryFade(2, -1, 1800),
};

// Position of the hand in kLevel3, shared by the overdraw list, the outro and the cover that turns
// it about the pivot given in its row.
inline constexpr int kHand = 5;
inline constexpr StorySpriteRow kLevel3[] = {
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL3_BACK", 194, 49},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL3_FRONT", 192, 48},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL3_MAG_1", 915, 353},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL3_MAG_2", 351, 234},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL3_MAG_3", 185, 343},
    {.image = L"IMAGE_19_HEALER_HOUSE_MG_LEVEL3_HAND_MAG", .x = 925, .y = 530, .pivotX = 245, .pivotY = 235},
};
inline constexpr StoryObjectRow kObjects3[] = {
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL3_RUNE_1", 1059, 550},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL3_RUNE_2", 726, 400, true},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL3_RUNE_3", 497, 432},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL3_RUNE_4", 191, 340},
};
inline constexpr int kOverdrawn3[] = {kHand};
// The hand drops with the same wait and lift as the mages, so it stays with its owner. The back
// fades in 1500 ms, ahead of the falls, which take the default 1800.
inline constexpr StoryOutroRow kOutro3[] = {
    StoryDrop(1, 0, 300, 0),     StoryDrop(2, 300, 300, 0), StoryDrop(3, 300, 300, 0),
    StoryDrop(4, 300, 300, 0),     StoryDrop(kHand, 300, 300, 0), StoryFade(0, -1, 1500),
};

inline constexpr StorySpriteRow kLevel4[] = {
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL4_BACK", 180, 37},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL4_FRONT", 173, 268},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL4_MAG_1", 682, 261},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL4_MAG_2", 352, 249},
    {.image = L"IMAGE_19_HEALER_HOUSE_MG_LEVEL4_ADD_STAFF_1", .x = 474, .y = 270, .additive = true,
     .pulse = StoryPulse::kSlowGlow},
    {.image = L"IMAGE_19_HEALER_HOUSE_MG_LEVEL4_ADD_STAFF_2", .x = 691, .y = 321, .additive = true,
     .pulse = StoryPulse::kSlowGlow},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL4_COLUMN", 180, 44},
};
// None of the skulls is hidden, so this level has neither a cover row nor an overdraw list.
inline constexpr StoryObjectRow kObjects4[] = {
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL4_SKULL_1", 729, 415},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL4_SKULL_2", 295, 437},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL4_SKULL_3", 1037, 193},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL4_SKULL_4", 471, 125},
};
// The front drops 150 further than the back's height.
inline constexpr StoryOutroRow kOutro4[] = {
    {.sprite = 1, .wait = 0, .liftMs = 200, .liftY = -10, .moveY = 140, .heights = 1},
    StoryStepAndSlide(3, 10),
    StoryStepAndSlide(4, 10),
    StoryStepAndSlide(6, 10),
    StoryStepAndSlide(2, -10),
    StoryStepAndSlide(5, -10),
    StoryFade(0, -1, 1800),
};

inline constexpr int kMen = 1;
inline constexpr StorySpriteRow kLevel5[] = {
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL5_BACK", 172, 43},
    {L"IMAGE_19_HEALER_HOUSE_MG_LEVEL5_MEN", 872, 411},
};

// The last two numbers pick the pieces that give W and H. Level 3 takes H from its front (index
// 1), level 4 takes W from its front, and the others measure the back. Level 5 has nothing to find
// and no way out.
inline constexpr StoryLevelTable kLevels[] = {
    {kLevel1, kObjects1, kOverdrawn1, kOutro1, 0, 0}, {kLevel2, kObjects2, {}, kOutro2, 0, 0},
    {kLevel3, kObjects3, kOverdrawn3, kOutro3, 0, 1}, {kLevel4, kObjects4, {}, kOutro4, 1, 0},
    {kLevel5, {}, {}, {}, 0, 0},
};

// The cloud slides 150 px left, from x 358 to 208, in 500 ms; the hand turns 15 degrees clockwise
// in 300 ms. Each then frees the hidden object of its level.
inline constexpr StoryCoverRow kCovers[] = {
    {1, kCloud, 3, StoryCoverMotion::kMove, -150.0f, 0.0f, 500, L"s_19_mg_1_cloud", false, false},
    {3, kHand, 1, StoryCoverMotion::kTurn, 15.0f, 0.0f, 300, L"s_19_mg_3_hand_mag", false, false},
};

inline constexpr StorySpriteRow kOwnSprites[] = {
    {L"IMAGE_19_HEALER_HOUSE_MG_ITEM", 900, 487},
};
// Index into kOwnSprites, not into a level's pieces.
inline constexpr int kReward = 0;

inline constexpr StorySpriteRow kCounterSlots[] = {
    {.image = L"IMAGE_19_HEALER_HOUSE_MG_COUNTER_ADD", .x = 86, .y = 39, .additive = true, .alpha = 0.0f},
    {.image = L"IMAGE_19_HEALER_HOUSE_MG_COUNTER_ADD", .x = 100, .y = 97, .additive = true, .alpha = 0.0f},
    {.image = L"IMAGE_19_HEALER_HOUSE_MG_COUNTER_ADD", .x = 293, .y = 37, .additive = true, .alpha = 0.0f},
    {.image = L"IMAGE_19_HEALER_HOUSE_MG_COUNTER_ADD", .x = 286, .y = 93, .additive = true, .alpha = 0.0f},
};
// The icons share one spot, so their alpha decides which is seen; at the start that is the
// lightning, matching level 1.
inline constexpr StorySpriteRow kCounterIcons[] = {
    {.image = L"IMAGE_19_HEALER_HOUSE_MG_COUNTER_LIGHTNING", .x = 190, .y = 56, .additive = true},
    {.image = L"IMAGE_19_HEALER_HOUSE_MG_COUNTER_GORGOYL", .x = 190, .y = 56, .additive = true, .alpha = 0.0f},
    {.image = L"IMAGE_19_HEALER_HOUSE_MG_COUNTER_RUNE", .x = 190, .y = 56, .additive = true, .alpha = 0.0f},
    {.image = L"IMAGE_19_HEALER_HOUSE_MG_COUNTER_SKULL", .x = 190, .y = 56, .additive = true, .alpha = 0.0f},
};

} // namespace Game::healer
