/*
 * Reads a chapter's characters from an XML file into a list of entries and keeps their progress.
 * The file supplies names, pictures and stones; the save supplies only progress, matched to the
 * entries by name, so the file has to be read before Load. AdvanceEntry, called as records arrive,
 * moves one entry on and marks the catalog unread.
 */
#include "game/play/book/BookDialogCatalog.h"

#include "framework/common/util/text_forms.h"
#include "framework/common/xml/CDataContainer.h"
#include "game/play/element_files.h"

namespace Game {

namespace {

const char *const kCatalogReader = "BookCatalog";

CatalogPicture PictureFrom(const QVCommon::XMLElement &element, const wchar_t *image, const wchar_t *location,
                           int originX, int originY, bool additive)
{
    // The location is moved by the origin: (10, 20) with origin (5, 5) becomes (15, 25).
    CatalogPicture picture;
    picture.image = element.GetAttribute(image);
    picture.at = QVCommon::StringToPoint(element.GetAttribute(location));
    picture.at.x += originX;
    picture.at.y += originY;
    picture.additive = additive;
    return picture;
}

} // namespace

std::wstring CatalogFileFor(const std::wstring &chapterId)
{
    // Only this exact id selects the bonus file; any other chapter, an empty id included, gets the
    // common one.
    return chapterId == L"ChapterCE" ? L"book_catalog_ce.xml" : L"book_catalog.xml";
}

BookDialogCatalog::BookDialogCatalog(const std::wstring &chapterId, BookDialog *diary, int originX, int originY)
    : m_diary(diary)
{
    ReadCatalog(CatalogFileFor(chapterId), originX, originY);
}

void BookDialogCatalog::ReadCatalog(const std::wstring &fileName, int originX, int originY)
{
    // The old entries are destroyed here, so pointers obtained from FindEntry do not outlive a new
    // read.
    m_entries.clear();
    VisitStartElements(GamePropertyPath(fileName), kCatalogReader,
                       [&](const QVCommon::XMLElement &element) { ReadElement(element, originX, originY); });
}

void BookDialogCatalog::ReadCatalogBytes(const unsigned char *bytes, size_t count, int originX, int originY)
{
    m_entries.clear();
    VisitStartElements(bytes, count, kCatalogReader,
                       [&](const QVCommon::XMLElement &element) { ReadElement(element, originX, originY); });
}

// Elements arrive one by one in file order, without their parents. A Stone is therefore added to
// the entry read last, and one that comes before the first entry is ignored.
void BookDialogCatalog::ReadElement(const QVCommon::XMLElement &element, int originX, int originY)
{
    if (element.name == L"Character") {
        const std::wstring name = element.GetAttribute(L"Name");
        // An entry without a name could not be matched to a book section or to its saved progress.
        if (name.empty())
            return;
        auto entry = std::make_unique<BookDialogCatalogItem>(name);
        entry->portrait = PictureFrom(element, L"Image", L"ImageLocation", originX, originY, false);
        entry->hover = PictureFrom(element, L"Hover", L"HoverLocation", originX, originY, true);
        entry->arrow = PictureFrom(element, L"Arrow", L"ArrowLocation", originX, originY, false);
        const std::wstring side = element.GetAttribute(L"Side");
        // A missing Side keeps the entry's own default; any value other than "right" gives 0.
        if (!side.empty())
            entry->side = side == L"right" ? 1 : 0;
        m_entries.push_back(std::move(entry));
    } else if (element.name == L"Stone" && !m_entries.empty()) {
        QVCommon::Point at = QVCommon::StringToPoint(element.GetAttribute(L"ImageLocation"));
        m_entries.back()->AddStone(QVCommon::Point(at.x + originX, at.y + originY));
    }
}

// Names are compared exactly, and with duplicates the first in the file wins, so only that one
// advances and loads.
BookDialogCatalogItem *BookDialogCatalog::FindEntry(const std::wstring &name) const
{
    for (const auto &entry : m_entries) {
        if (entry->GetName() == name)
            return entry.get();
    }
    return nullptr;
}

void BookDialogCatalog::AdvanceEntry(const std::wstring &name)
{
    BookDialogCatalogItem *entry = FindEntry(name);
    if (!entry)
        return;
    entry->Advance();
    m_unread = true;
}

void BookDialogCatalog::Load(QVCommon::CDataContainer *node)
{
    // The unread mark lies in the node itself, beside the catalog's container, and is read even
    // when that container is absent.
    m_unread = node->GetInt(L"BookUnread", 0) == 1;
    const QVCommon::CDataContainer *catalog = node->GetContainer(L"BookCatalog");
    // Without saved catalog data the stone index and the entries keep their values, and the
    // catalog is not marked as loaded.
    if (!catalog)
        return;
    m_fairyStoneIndex = catalog->GetInt(L"FairyStoneIndex", kNoFairyStone);
    for (const auto &[name, child] : catalog->Children()) {
        // Saved names that the current file no longer lists are passed over.
        if (BookDialogCatalogItem *entry = FindEntry(name))
            entry->Load(child.get());
    }
    SetLoaded(true);
}

void BookDialogCatalog::Save(QVCommon::CDataContainer *node)
{
    node->SetInt(L"BookUnread", m_unread ? 1 : 0);
    QVCommon::CDataContainer *catalog = node->AddContainer(L"BookCatalog", true);
    catalog->SetInt(L"FairyStoneIndex", m_fairyStoneIndex);
    // Each entry gets the common container here, whereas Load hands it a child found by its name;
    // an entry therefore has to save itself in a child of that name to be found again.
    for (const auto &entry : m_entries)
        entry->Save(catalog);
}

} // namespace Game
