#include "tools/screengallery/shots.h"

#include "game/minigames/mg24_books/Minigame24Books.h"

namespace gallery {

namespace {

// The library's shelf in play, a window over the darkened library: book 3
// swapped into slot 0, so that two lights burn (slots 0 and 2); the books
// of slots 1 and 5 halfway through a swap, fading in at their new places;
// the book of slot 4 selected and glowing.
int ShowBooks(GalleryApp &app)
{
    using Game::Minigame24Books;
    auto *books = OpenedMinigame<Minigame24Books>(app, L"S_24_LIBRARY", L"MG_24_BOOKS");
    if (!books)
        return -1;
    books->ApplyRequiredItems();
    app.Step(500);
    if (books->GameState != Minigame24Books::kPlaying)
        return -1;
    const auto click = [&](int slot) {
        books->GameMouseUp(books->slots[static_cast<size_t>(slot)]->x + 38, 200, 0, 1);
    };
    click(0);
    click(3);
    app.Step(Minigame24Books::kSwapMs + 400);
    if (books->GameState != Minigame24Books::kPlaying)
        return -1;
    Game::ShelfBook *left = books->slots[1]->book;
    Game::ShelfBook *right = books->slots[5]->book;
    right->swapPartner = true;
    left->MoveTo(books->slots[5].get());
    right->MoveTo(books->slots[1].get());
    click(4);
    return 750;
}

} // namespace

std::vector<Shot> LibraryMinigameShots()
{
    return {
        {"mg_24_books", L"MG_24_BOOKS", ShowBooks},
    };
}

} // namespace gallery
