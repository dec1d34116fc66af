/*
 * Sends each story record to the part that tracks it: movie records to the movie list, others to
 * the book and from there to the catalog. The catalog and movie list exist only after
 * SetGameContainer, so it has to run before Load if their saved progress is to be restored.
 */
#include "game/play/book/BookDialog.h"

#include "framework/common/xml/CDataContainer.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/book/CBook.h"

namespace Game {

BookDialog::BookDialog(QVGame::IGameDialogListener *listener) : BookDialogBase(listener)
{
    m_book->SetPagesPerSpread(1);
}

BookDialog::~BookDialog() = default;

void BookDialog::SetGameContainer(QVGame::CGameContainer *container)
{
    BookDialogBase::SetGameContainer(container);
    const std::wstring chapter = container ? container->GetChapter() : std::wstring();
    // Both are made anew on each call, without the progress of the ones they replace. No container
    // means an empty chapter name.
    m_catalog = std::make_unique<BookDialogCatalog>(chapter, this, 0, 0);
    m_movies = std::make_unique<BookDialogMoviesContainer>(chapter, 0, 0, this);
}

void BookDialog::AddBookRecord(const std::wstring &section, const std::wstring &id)
{
    if (section == kMoviesSection) {
        if (m_movies) {
            m_movies->MarkSeen(id);
            m_movies->movieUnread = true;
        }
        return;
    }
    // A record the book does not take leaves the catalog entry as it is.
    if (!m_book->AddRecord(section, id))
        return;
    m_book->ResetUnread(false);
    const std::wstring title = m_book->GetSectionGroup(section);
    if (!title.empty() && m_catalog)
        m_catalog->AdvanceEntry(title);
}

void BookDialog::Load(QVCommon::CDataContainer *node)
{
    m_book->Load(node);
    // A new diary starts with this flag set, but a save without the value clears it.
    m_firstClosePending = node->GetInt(L"FirstClose", 0) == 1;
    if (m_catalog)
        m_catalog->Load(node);
    if (m_movies)
        m_movies->Load(node);
}

void BookDialog::Save(QVCommon::CDataContainer *node)
{
    m_book->Save(node);
    node->SetInt(L"FirstClose", m_firstClosePending ? 1 : 0);
    if (m_catalog)
        m_catalog->Save(node);
    if (m_movies)
        m_movies->Save(node);
}

} // namespace Game
