#pragma once
// The three skull sequences of the square and the skull pictures' offsets.
// Points are the top-left corner of the unscaled skull picture; the skull
// makes them centres.
namespace Game {

struct SkullRow {
    int image; // 1 .. 6
    int delayMs;
    int startX, startY;
    int perchX, perchY;
    int attackX, attackY;
};

struct SkullLevelTable {
    int count;
    const wchar_t *soundPrefix;
    SkullRow rows[6];
};

constexpr int kSkullLevelCount = 3;
constexpr int kMaxSkulls = 6;
constexpr float kSkullSpeed = 1.3f;

constexpr SkullLevelTable kSkullLevels[kSkullLevelCount] = {
    {4,
     L"s_18_mg_1_skull_",
     {{3, 500, 885, 323, 540, 14, 622, 192},
      {4, 1000, 741, 115, 432, 200, 610, 302},
      {6, 1500, 498, 312, 811, 13, 706, 141},
      {2, 2000, 437, 55, 902, 213, 756, 313}}},
    {5,
     L"s_18_mg_2_skull_",
     {{2, 500, 430, 376, 927, 24, 690, 340},
      {4, 1000, 905, 345, 484, 24, 640, 278},
      {6, 1500, 672, 203, 860, 280, 630, 382},
      {3, 2000, 624, 176, 370, 287, 630, 330},
      {5, 2500, 744, 2, 616, 164, 583, 250}}},
    {6,
     L"s_18_mg_3_skull_",
     {{2, 500, 687, 185, 925, 30, 753, 207},
      {4, 1000, 870, 16, 437, 20, 630, 190},
      {1, 1500, 625, 178, 694, 309, 683, 237},
      {3, 2000, 615, 302, 378, 240, 675, 181},
      {5, 2500, 628, 224, 692, 28, 660, 223},
      {6, 3000, 753, 12, 902, 306, 672, 248}}},
};

// Measured from the skull picture's top-left corner.
struct SkullImageOffsets {
    int eyesX, eyesY;
    int redEyesX, redEyesY;
    int tailX, tailY;
};

constexpr SkullImageOffsets kSkullImageOffsets[kMaxSkulls] = {
    {6, 0, 6, 25, 0, 0},    {-2, 17, -2, 45, 0, 0}, {12, 26, 11, 42, -5, -10},
    {6, -8, 6, 40, 5, 13},  {2, 7, 4, 42, 0, 0},    {26, 9, 26, 45, 10, 0},
};

} // namespace Game
