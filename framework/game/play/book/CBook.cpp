/*
 * Keeps a diary's sections in the order they were first asked for and shows them one or two at a
 * time. m_sections owns the sections, while m_pages holds plain pointers to those that pass the
 * filter, and m_current is an index into m_pages, not into m_sections. AddRecord looks an id up in
 * the description and hands the record to the section that GetSection finds or makes. Loading
 * replays the saved ids through the same AddRecord, so a loaded entry takes the same path as a new
 * one.
 */
#include "framework/game/play/book/CBook.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/play/book/book_sound.h"
#include "framework/game/play/ordered_key.h"
#include "framework/game/play/scene_sound.h"

#include <algorithm>

namespace QVGame {

CBook::CBook() : CBook(LoadBookDescription(BookFilePath())) {}

CBook::CBook(std::unique_ptr<CBookDescription> description)
    : m_description(std::move(description)), m_background(std::make_unique<QVCommon::CFxSprite>(L"IMAGE_BOOK_BACK", false))
{
    int screenWidth = 0;
    int screenHeight = 0;
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase()) {
        screenWidth = application->GetScreenWidth();
        screenHeight = application->GetScreenHeight();
    }
    // Centres the background once, at construction: an image 800 wide on a screen 1024 wide starts
    // at (1024 - 800) / 2 = 112. Without an application the screen counts as 0 by 0, which gives
    // -400 for the same image.
    m_background->SetPosition((screenWidth - m_background->GetWidth()) / 2,
                              (screenHeight - m_background->GetHeight()) / 2);
}

CBook::~CBook() = default;

void CBook::RebuildPages()
{
    // The pointers stay valid when m_sections grows, because each section lives in its own heap
    // object and only the owning pointers move.
    m_pages.clear();
    for (const std::unique_ptr<CBookSection> &section : m_sections)
        if (m_filter.empty() || section->Group == m_filter)
            m_pages.push_back(section.get());
    // Also 0 when no section passes the filter, so code that indexes m_pages must check the range
    // first.
    m_current = 0;
}

CBookSection *CBook::GetSection(const std::wstring &name)
{
    for (const std::unique_ptr<CBookSection> &section : m_sections)
        if (section->Name == name)
            return section.get();
    m_sections.push_back(std::make_unique<CBookSection>(name));
    CBookSection *created = m_sections.back().get();
    RebuildPages();
    return created;
}

bool CBook::AddRecord(const std::wstring &section, const std::wstring &id)
{
    CBookSection *target = GetSection(section);
    const CBookRecordDescription *record = m_description ? m_description->FindRecord(id) : nullptr;
    if (!record)
        return false;
    const bool added = target->AddRecord(*record);
    // GetSection rebuilds only when it makes a section, so this second rebuild is what checks a
    // section against the filter after its record went in. It also returns the diary to its first
    // page, even when the record was refused.
    RebuildPages();
    return added;
}

std::wstring CBook::GetSectionGroup(const std::wstring &name)
{
    for (const std::unique_ptr<CBookSection> &section : m_sections)
        if (section->Name == name)
            return section->Group;
    return std::wstring();
}

void CBook::Draw(QVCommon::Graphics *g, float alpha)
{
    g->SetColorizeImages(true);
    // Alpha runs from 0 to 1 and is truncated to a whole number: 0.5 gives 127.
    g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>(alpha * 255.0f)));
    const int count = GetPageCount();
    const int leftX = m_description ? m_description->LeftPageX : 0;
    const int leftY = m_description ? m_description->LeftPageY : 0;
    if (m_current >= 0 && m_current < count)
        m_pages[static_cast<size_t>(m_current)]->Draw(g, leftX, leftY, alpha);
    // The last spread may lack a right page: with 5 pages and m_current 4, 4 + 1 < 5 is false and
    // only the left page is drawn.
    if (m_pagesPerSpread == 2 && m_current >= 0 && m_current + 1 < count)
        m_pages[static_cast<size_t>(m_current) + 1]->Draw(g, m_description ? m_description->RightPageX : 0,
                                                          m_description ? m_description->RightPageY : 0, alpha);
}

void CBook::DrawBack(QVCommon::Graphics *g, float alpha)
{
    m_background->DrawWithAlpha(g, true, alpha);
}

void CBook::TurnTo(int page, const wchar_t *sound)
{
    PlaySceneSound(sound, kBookSoundX);
    m_current = page;
    // PrevPage and NextPage test the bounds before they call, but a derived diary can pass any
    // page, so the index is checked again before use.
    if (m_current >= 0 && m_current < GetPageCount())
        m_pages[static_cast<size_t>(m_current)]->MarkRead();
}

void CBook::PrevPage()
{
    if (CanTurnBack())
        TurnTo(m_current - m_pagesPerSpread, L"global_diary_page_left");
}

void CBook::NextPage()
{
    if (CanTurnForward())
        TurnTo(m_current + m_pagesPerSpread, L"global_diary_page_right");
}

void CBook::GoToLastPage()
{
    const int count = GetPageCount();
    // With two pages per spread, 6 pages give 4 (pages 4 and 5) and 5 pages also give 4, with the
    // right side empty. The max keeps an empty diary at 0. Unlike a page turn, this plays no sound
    // and marks nothing read.
    if (m_pagesPerSpread == 1)
        m_current = std::max(0, count - 1);
    else
        m_current = count % 2 == 0 ? std::max(0, count - 2) : count - 1;
}

int CBook::GetPageCount()
{
    return static_cast<int>(m_pages.size());
}

int CBook::GetCurrentPage()
{
    return m_current;
}

std::wstring CBook::GetPageNumberText()
{
    // Numbers start at 1: for m_current 4 the text is 5 with single pages and 4 / 2 + 1 = 3 with
    // spreads.
    return QVCommon::IntToString(m_pagesPerSpread == 1 ? m_current + 1 : m_current / 2 + 1);
}

bool CBook::CanTurnBack()
{
    return m_current - m_pagesPerSpread >= 0;
}

bool CBook::CanTurnForward()
{
    // With 5 pages in spreads, page 2 can turn on because 4 < 5, while page 4 cannot because 6 < 5
    // is false.
    return m_current + m_pagesPerSpread < GetPageCount();
}

int CBook::GetUnreadCount()
{
    return m_unread;
}

void CBook::ResetUnread(bool reset)
{
    m_unread = reset ? 0 : m_unread + 1;
}

bool CBook::IsPointOnBook(int x, int y)
{
    return m_background->HitTest(x, y, 0);
}

void CBook::SetPagesPerSpread(int count)
{
    m_pagesPerSpread = std::clamp(count, 1, 2);
}

void CBook::AddAllRecords()
{
    if (!m_description)
        return;
    // Copied: AddRecord is virtual, and a derived diary may replace the description.
    std::vector<std::wstring> ids;
    for (const CBookRecordDescription &record : m_description->records)
        ids.push_back(record.Id);
    // The id is part of the section name, so records with different ids land on different pages.
    for (const std::wstring &id : ids)
        AddRecord(L"cheat" + id, id);
}

void CBook::SetFilter(const std::wstring &group)
{
    m_filter = group;
    RebuildPages();
}

std::wstring CBook::GetFilter()
{
    return m_filter;
}

void CBook::ClearFilter()
{
    m_filter.clear();
    RebuildPages();
}

void CBook::GetPosition(int *x, int *y)
{
    float px = 0.0f;
    float py = 0.0f;
    m_background->GetPosition(&px, &py);
    if (x)
        *x = QVCommon::TruncateToInt(px);
    if (y)
        *y = QVCommon::TruncateToInt(py);
}

void CBook::Save(QVCommon::CDataContainer *node)
{
    if (!node)
        return;
    QVCommon::CDataContainer *book = node->AddContainer(L"Book", true);
    // Page, unread count and filter are written only when they differ from their empty state.
    if (m_current != 0)
        book->SetInt(L"Current", m_current);
    if (m_unread > 0)
        book->SetInt(L"Unread", m_unread);
    if (!m_filter.empty())
        book->SetString(L"Filter", m_filter);
    for (size_t i = 0; i < m_sections.size(); ++i) {
        const CBookSection &section = *m_sections[i];
        QVCommon::CDataContainer *child = book->AddContainer(MakeOrderedKey(static_cast<int>(i), section.Name), true);
        const auto &records = section.GetRecords();
        for (size_t j = 0; j < records.size(); ++j) {
            // The index in the key records the entry's place in its section. The key is set before
            // the entry saves itself, since Load takes the id back out of it.
            records[j]->SetSaveKey(MakeOrderedKey(static_cast<int>(j), records[j]->GetId()));
            records[j]->Save(child);
        }
    }
}

void CBook::Load(QVCommon::CDataContainer *node)
{
    QVCommon::CDataContainer *book = node ? node->GetContainer(L"Book") : nullptr;
    if (!book)
        return;
    for (const auto &[childName, child] : book->Children()) {
        const std::wstring sectionName = OrderedKeyName(childName);
        for (const auto &[key, value] : child->Strings()) {
            // An id the description no longer has, or one the section already holds, is skipped
            // without stopping the load.
            if (!AddRecord(sectionName, OrderedKeyName(key)))
                continue;
            const auto &records = GetSection(sectionName)->GetRecords();
            if (records.empty())
                continue;
            // The entry just added is taken from the back of the section. It gets the stored key
            // first, then reads its own state from the same container.
            records.back()->SetSaveKey(key);
            records.back()->Load(child.get());
        }
    }
    m_current = book->GetInt(L"Current");
    // A negative stored count is raised to 0.
    m_unread = std::max(0, book->GetInt(L"Unread"));
    // The filter is set after the entries are in, and the rebuild that follows applies it to the
    // complete set of sections.
    m_filter = book->GetString(L"Filter");
    RebuildPages();
    m_loaded = true;
}

} // namespace QVGame
