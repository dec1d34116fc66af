// Bytes as the diary's catalog file: the character catalog and the movie
// list read them, every entry is advanced past its stones and every movie
// marked seen, and both go through a save and a load. Whatever the bytes, no
// crash, and no entry reveals more stones than it has.
#include "framework/common/xml/CDataContainer.h"
#include "game/play/book/BookDialogCatalog.h"
#include "game/play/book/BookDialogMoviesContainer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Game::BookDialogCatalog catalog(L"ChapterNone", nullptr, 0, 0);
    catalog.ReadCatalogBytes(data, size, 0, 0);
    Game::BookDialogMoviesContainer movies(L"ChapterNone", 0, 0, nullptr);
    movies.ReadMoviesBytes(data, size);
    for (const auto &entry : catalog.GetEntries()) {
        for (int i = 0; i <= entry->GetStoneCount(); ++i)
            catalog.AdvanceEntry(entry->GetName());
        if (entry->GetRevealedStones() > entry->GetStoneCount())
            abort();
    }
    for (const auto &movie : movies.GetMovies())
        movies.MarkSeen(movie->GetId());
    QVCommon::CDataContainer node(L"Root");
    catalog.Save(&node);
    movies.Save(&node);
    catalog.Load(&node);
    movies.Load(&node);
    for (const auto &entry : catalog.GetEntries()) {
        if (entry->GetRevealedStones() > entry->GetStoneCount() || entry->GetUnreadStones() < 0)
            abort();
    }
    return 0;
}
