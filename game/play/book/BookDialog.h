#pragma once
// The game's diary. No screen shows it (no "Book" stage is pushed): it keeps
// the story's records in the book, one page at a time, counts the unread
// ones for the HUD, advances the character catalog and the movie list as
// records arrive, and keeps all of it in the save.
#include "framework/game/dialogs/BookDialogBase.h"
#include "game/play/book/BookDialogCatalog.h"
#include "game/play/book/BookDialogMoviesContainer.h"

#include <memory>

namespace Game {

class BookDialog : public QVGame::BookDialogBase {
public:
    // The pseudo-section whose records name movies seen.
    static constexpr const wchar_t *kMoviesSection = L"$movies";

    explicit BookDialog(QVGame::IGameDialogListener *listener);
    ~BookDialog() override;

    // Makes the catalog and the movie list of the container's chapter.
    void SetGameContainer(QVGame::CGameContainer *container) override;
    void AddBookRecord(const std::wstring &section, const std::wstring &id) override;
    // Messages to the diary change nothing.
    void SendMessage(int, int, int, int, const std::wstring *, QVCommon::ISendMessageResult *) override {}
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    BookDialogCatalog *GetCatalog() const { return m_catalog.get(); }
    BookDialogMoviesContainer *GetMovies() const { return m_movies.get(); }
    bool IsFirstClosePending() const { return m_firstClosePending; }

private:
    std::unique_ptr<BookDialogCatalog> m_catalog;
    std::unique_ptr<BookDialogMoviesContainer> m_movies;
    bool m_firstClosePending = true;
};

} // namespace Game
