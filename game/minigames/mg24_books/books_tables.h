#pragma once
// The library's shelf: six slots left to right, each with the book that
// belongs there and the green light under it, and the six books with the
// slot each starts in (the one of the same index). Books 1 and 4 are the two
// the player brings.
namespace Game {

struct ShelfSlotRow {
    int x;
    int wantedId;
    // Null for the slot without a light.
    const wchar_t *light;
    int lightX;
    int lightY;
};

inline constexpr int kShelfSlots = 6;
inline constexpr ShelfSlotRow kShelfSlotTable[kShelfSlots] = {
    {80, 2, L"IMAGE_24_LIBRARY_BOOKS_G_2", 103, 393},
    {164, 0, nullptr, 0, 0},
    {248, 3, L"IMAGE_24_LIBRARY_BOOKS_G_4", 275, 394},
    {333, 5, L"IMAGE_24_LIBRARY_BOOKS_G_8", 357, 395},
    {416, 1, L"IMAGE_24_LIBRARY_BOOKS_G_0", 439, 391},
    {491, 4, L"IMAGE_24_LIBRARY_BOOKS_G_6", 526, 392},
};

struct ShelfBookRow {
    const wchar_t *image;
    int id;
    int y;
    bool visibleAtStart;
};

inline constexpr ShelfBookRow kShelfBookTable[kShelfSlots] = {
    {L"IMAGE_24_LIBRARY_BOOKS_BOOK_1", 4, 50, true},  {L"IMAGE_24_LIBRARY_BOOKS_BOOK_5", 1, 48, false},
    {L"IMAGE_24_LIBRARY_BOOKS_BOOK_2", 3, 88, true},  {L"IMAGE_24_LIBRARY_BOOKS_BOOK_4", 2, 98, true},
    {L"IMAGE_24_LIBRARY_BOOKS_BOOK_6", 5, 72, false}, {L"IMAGE_24_LIBRARY_BOOKS_BOOK_3", 0, 45, true},
};

} // namespace Game
