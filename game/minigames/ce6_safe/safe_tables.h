#pragma once
// The coin safe's layout: its thirteen pictures, the seven lock places left
// to right, and the seven coins in the order the game makes them (also the
// order of hit tests and lever checks) with the place each belongs in and
// its corner in the tray.

namespace Game {

struct SafeSpriteRow {
    const wchar_t *suffix;
    int x, y;
    // The point the picture turns about; (0, 0) for its corner.
    int pivotX, pivotY;
};

constexpr int kSafeSprites = 13;

constexpr SafeSpriteRow kSafeSpriteTable[kSafeSprites] = {
    {L"BACK", 0, 0, 0, 0},
    {L"KNIFE", 271, 121, 0, 0},
    {L"CLOSED", 0, 0, 0, 0},
    {L"LOCK_PART", 1089, 293, 0, 0},
    {L"LOCK_PART_MASK", 1038, 283, 0, 0},
    {L"LOCK", 1188, 335, 134, 65},
    {L"LOCK_MASK", 1160, 64, 0, 0},
    {L"HANDLE_SH", 948, 197, 145, 153},
    {L"HANDLE", 959, 182, 142, 151},
    {L"HANDLE_MASK", 898, 123, 0, 0},
    {L"COINS_MASK", 200, 446, 0, 0},
    {L"PAPER", -150, 824, 0, 0},
    {L"ARROW", 180, 340, 0, 0},
};

struct SafePlaceRow {
    int x, y;
};

constexpr int kSafePlaces = 7;

constexpr SafePlaceRow kSafePlaceTable[kSafePlaces] = {
    {200, 425}, {331, 425}, {461, 425}, {592, 426}, {722, 427}, {854, 428}, {984, 428},
};

struct SafeCoinRow {
    // The place the coin belongs in.
    int value;
    int trayX, trayY;
};

constexpr int kSafeCoins = 7;

constexpr SafeCoinRow kSafeCoinTable[kSafeCoins] = {
    {1, 823, 555}, {0, 606, 554}, {3, 933, 554}, {5, 496, 554}, {4, 715, 554}, {6, 387, 555}, {2, 278, 555},
};

} // namespace Game
