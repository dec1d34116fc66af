#pragma once
// The diary: named sections (one page each) holding the entries added to
// them, the visible pages (all sections, or those of one group), the current
// page or spread, how many entries came since the diary was last closed, and
// the book's background. Saved under "Book": sections and entries in order,
// each entry with its own read mark. A game's diary may derive from it: the
// book reaches its own sections, entries and page turns through the virtual
// operations, so loading and adding every record use the derived ones too.
#include "framework/common/ui/IUpdateable.h"
#include "framework/common/xml/CProgressKeeper.h"
#include "framework/game/play/book/CBookDescription.h"
#include "framework/game/play/book/CBookSection.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace QVGame {

class CBook : public QVCommon::IUpdateable, public QVCommon::CProgressKeeper {
public:
    // Reads "book.xml"; without it no record is ever found.
    CBook();
    // Over a description read elsewhere (null: none).
    explicit CBook(std::unique_ptr<CBookDescription> description);
    ~CBook() override;
    CBook(const CBook &) = delete;
    CBook &operator=(const CBook &) = delete;

    void Update(int) override {}
    // Every section is a page, or with a filter only those of its group; back
    // to the first page.
    virtual void RebuildPages();
    // Created empty (and the pages rebuilt) when missing.
    virtual CBookSection *GetSection(const std::wstring &name);
    // True when the record was added: false for an id the book does not know
    // (the section is still made) and for one the section already holds.
    virtual bool AddRecord(const std::wstring &section, const std::wstring &id);
    // "" when there is no such section.
    virtual std::wstring GetSectionGroup(const std::wstring &name);
    // The current page, and the next one beside it with two per spread.
    virtual void Draw(QVCommon::Graphics *g, float alpha);
    virtual void DrawBack(QVCommon::Graphics *g, float alpha);
    // A turn marks the entries of the new (left) page read.
    virtual void PrevPage();
    virtual void NextPage();
    // The last page, or the last spread, which always starts at an even page.
    virtual void GoToLastPage();
    virtual int GetPageCount();
    virtual int GetCurrentPage();
    // The number of the page, or of the spread.
    virtual std::wstring GetPageNumberText();
    virtual bool CanTurnBack();
    virtual bool CanTurnForward();
    virtual int GetUnreadCount();
    // reset: no unread entries; otherwise one more.
    virtual void ResetUnread(bool reset);
    virtual bool IsPointOnBook(int x, int y);
    // 1 or 2; 0 or less gives 1, 3 or more gives 2.
    virtual void SetPagesPerSpread(int count);
    // Each record of "book.xml" in a section of its own.
    virtual void AddAllRecords();
    virtual void SetFilter(const std::wstring &group);
    virtual std::wstring GetFilter();
    virtual void ClearFilter();
    // The background's place; either pointer may be null.
    virtual void GetPosition(int *x, int *y);

    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    const CBookDescription *GetDescription() const { return m_description.get(); }
    const std::vector<std::unique_ptr<CBookSection>> &GetSections() const { return m_sections; }
    const std::vector<CBookSection *> &GetPages() const { return m_pages; }
    int GetPagesPerSpread() const { return m_pagesPerSpread; }
    QVCommon::CFxSprite *GetBackground() const { return m_background.get(); }

protected:
    // Plays the page sound and marks the new current page read.
    void TurnTo(int page, const wchar_t *sound);

    std::unique_ptr<CBookDescription> m_description;
    std::vector<std::unique_ptr<CBookSection>> m_sections;
    std::vector<CBookSection *> m_pages; // not owned
    int m_current = 0;
    int m_unread = 0;
    std::unique_ptr<QVCommon::CFxSprite> m_background;
    int m_pagesPerSpread = 2;
    std::wstring m_filter;
};

} // namespace QVGame
