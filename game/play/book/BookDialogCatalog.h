#pragma once
// The diary's character catalog: one entry per "Character" of the catalog
// file ("book_catalog.xml", or "book_catalog_ce.xml" in the bonus chapter),
// named like the book section that holds the character's records. Every
// record added to such a section advances the entry. No screen shows the
// catalog yet; its progress lives in the save.
#include "framework/common/xml/CProgressKeeper.h"
#include "game/play/book/BookDialogCatalogItem.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
struct XMLElement;
}

namespace Game {

class BookDialog;

class BookDialogCatalog final : public QVCommon::CProgressKeeper {
public:
    static constexpr int kNoFairyStone = -1;

    // Reads the chapter's catalog file; positions are moved by the origin.
    BookDialogCatalog(const std::wstring &chapterId, BookDialog *diary, int originX, int originY);

    // Each read replaces the entries read before.
    void ReadCatalog(const std::wstring &fileName, int originX, int originY);
    // The same on the bytes of a catalog file.
    void ReadCatalogBytes(const unsigned char *bytes, size_t count, int originX, int originY);
    // Nothing for a name without an entry.
    void AdvanceEntry(const std::wstring &name);
    // The first entry of that exact name, or null.
    BookDialogCatalogItem *FindEntry(const std::wstring &name) const;

    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    const std::vector<std::unique_ptr<BookDialogCatalogItem>> &GetEntries() const { return m_entries; }
    bool IsUnread() const { return m_unread; }
    int GetFairyStoneIndex() const { return m_fairyStoneIndex; }
    BookDialog *GetDiary() const { return m_diary; }

private:
    void ReadElement(const QVCommon::XMLElement &element, int originX, int originY);

    BookDialog *m_diary;
    std::vector<std::unique_ptr<BookDialogCatalogItem>> m_entries;
    bool m_unread = false;
    int m_fairyStoneIndex = kNoFairyStone;
};

// The catalog file of a chapter: the bonus chapter has its own.
std::wstring CatalogFileFor(const std::wstring &chapterId);

} // namespace Game
