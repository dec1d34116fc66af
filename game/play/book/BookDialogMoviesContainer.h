#pragma once
// The diary's movie list: the "Movie" elements of the chapter's catalog file
// with their "MovieItem" clips, which of them the player has seen, and the
// movie page's lock and state (open from the start in the bonus chapter).
// The story marks a movie seen with a diary record in the section "$movies".
#include "framework/common/ui/UIButton.h"
#include "framework/common/xml/CProgressKeeper.h"
#include "game/play/book/BookDialogMovieItem.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
struct XMLElement;
}

namespace Game {

class BookDialog;

class BookDialogMoviesContainer final : public QVCommon::IUIButtonListener, public QVCommon::CProgressKeeper {
public:
    enum PageState { kPageLocked = 0, kPageAvailable = 2 };

    BookDialogMoviesContainer(const std::wstring &chapterId, int originX, int originY, BookDialog *diary);

    void ReadMovies(const std::wstring &chapterId);
    // The same on the bytes of a catalog file.
    void ReadMoviesBytes(const unsigned char *bytes, size_t count);
    // The first movie of that id becomes seen; nothing without one.
    void MarkSeen(const std::wstring &id);
    BookDialogMovieItem *FindMovie(const std::wstring &id) const;

    void OnButtonPressed(int) override {}
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    const std::vector<std::unique_ptr<BookDialogMovieItem>> &GetMovies() const { return m_movies; }
    int GetPageState() const { return m_pageState; }
    bool IsLocked() const { return m_locked; }
    bool movieUnread = false; // set by the diary with every "$movies" record

private:
    void ReadElement(const QVCommon::XMLElement &element);

    BookDialog *m_diary;
    std::vector<std::unique_ptr<BookDialogMovieItem>> m_movies;
    int m_pageState = kPageLocked;
    int m_stateTime = 0;
    int m_stateFullTime = 0;
    bool m_locked = true;
};

} // namespace Game
