#include "game/play/book/BookDialogMoviesContainer.h"

#include "framework/common/util/text_forms.h"
#include "framework/common/xml/CDataContainer.h"
#include "game/play/book/BookDialogCatalog.h"
#include "game/play/element_files.h"

namespace Game {

namespace {

const char *const kMoviesReader = "BookMovies";

} // namespace

BookDialogMoviesContainer::BookDialogMoviesContainer(const std::wstring &chapterId, int, int, BookDialog *diary)
    : m_diary(diary)
{
    ReadMovies(chapterId);
    if (chapterId == L"ChapterCE") {
        m_locked = false;
        m_pageState = kPageAvailable;
    }
}

void BookDialogMoviesContainer::ReadMovies(const std::wstring &chapterId)
{
    m_movies.clear();
    VisitStartElements(GamePropertyPath(CatalogFileFor(chapterId)), kMoviesReader,
                       [this](const QVCommon::XMLElement &element) { ReadElement(element); });
}

void BookDialogMoviesContainer::ReadMoviesBytes(const unsigned char *bytes, size_t count)
{
    m_movies.clear();
    VisitStartElements(bytes, count, kMoviesReader, [this](const QVCommon::XMLElement &element) { ReadElement(element); });
}

void BookDialogMoviesContainer::ReadElement(const QVCommon::XMLElement &element)
{
    if (element.name == L"Movie") {
        m_movies.push_back(std::make_unique<BookDialogMovieItem>(
            element.GetAttribute(L"Id"), element.GetAttribute(L"Image"),
            QVCommon::StringToRect(element.GetAttribute(L"Rect"))));
    } else if (element.name == L"MovieItem" && !m_movies.empty()) {
        m_movies.back()->AddClip(element.GetAttribute(L"Id"));
    }
}

BookDialogMovieItem *BookDialogMoviesContainer::FindMovie(const std::wstring &id) const
{
    for (const auto &movie : m_movies) {
        if (movie->GetId() == id)
            return movie.get();
    }
    return nullptr;
}

void BookDialogMoviesContainer::MarkSeen(const std::wstring &id)
{
    if (BookDialogMovieItem *movie = FindMovie(id))
        movie->seen = true;
}

void BookDialogMoviesContainer::Load(QVCommon::CDataContainer *node)
{
    // The page's times are kept in the save for a movie page; nothing here
    // runs them, so they are not restored.
    const QVCommon::CDataContainer *seen = node->GetContainer(L"BookMovies");
    if (!seen)
        return;
    m_locked = node->GetInt(L"MovieLocked", 0) == 1;
    movieUnread = node->GetInt(L"MovieUnread", 0) == 1;
    if (!m_locked && m_pageState == kPageLocked) {
        m_pageState = kPageAvailable;
        m_stateTime = 0;
        m_stateFullTime = 0;
    }
    for (const auto &[id, value] : seen->Ints())
        MarkSeen(id);
    SetLoaded(true);
}

void BookDialogMoviesContainer::Save(QVCommon::CDataContainer *node)
{
    const std::pair<const wchar_t *, int> optional[] = {
        {L"MoviesState", m_pageState}, {L"MoviesTime", m_stateTime}, {L"MoviesTimeFull", m_stateFullTime}};
    for (const auto &[key, value] : optional) {
        if (value != 0)
            node->SetInt(key, value);
    }
    node->SetInt(L"MovieLocked", m_locked ? 1 : 0);
    node->SetInt(L"MovieUnread", movieUnread ? 1 : 0);
    QVCommon::CDataContainer *seen = node->AddContainer(L"BookMovies", true);
    for (const auto &movie : m_movies) {
        if (movie->seen)
            seen->SetInt(movie->GetId(), 1);
    }
}

} // namespace Game
