/*
 * Runs the quest panel's strip: it measures and packs the cells, scrolls them, offers found
 * objects to them and tracks the item held on the cursor. The offset is added to cell positions,
 * so negative values move the strip left. ScrollToIndex only sets a start, a target and a timer;
 * Update then moves the offset step by step through SetScrollOffset, which packs the cells again.
 * LoadSettings marks the layout stale, and the next Update measures the cells before it does
 * anything else.
 */
#include "framework/game/play/tasks/CTaskQuest.h"

#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/play/hud/panel_settings.h"
#include "framework/game/play/tasks/CTaskItemQuest.h"
#include "framework/game/play/tasks/quest_strip_cells.h"

#include <algorithm>

namespace QVGame {

CTaskQuest::CTaskQuest(const std::wstring &path, CEntryBase *scene, CSceneDatabase *database)
    : CTaskBase(path, scene, database)
{
    itemKind = kQuestItems;
    // The settings are read here and not in LoadSettings, so the choice between the wide and the
    // normal area is made once, at construction.
    const PanelSettings settings(L"Taskquest");
    cellsArea = settings.PanelRect(IsWideScreenNow() ? L"CellsAreaWide" : L"CellsArea");
    cellSize = settings.Point(L"CellSize");
    cellSpace = settings.Int(L"CellSpace");
    cursorIconSize = settings.Point(L"CursorIconSize");
    clipMargins = settings.Point(L"PanelClipMargins");
}

CTaskQuest::~CTaskQuest() = default;

CTaskItemQuest *CTaskQuest::QuestItem(size_t index) const
{
    return index < items.size() ? dynamic_cast<CTaskItemQuest *>(items[index]) : nullptr;
}

std::vector<CTaskItemQuest *> CTaskQuest::QuestCells() const
{
    std::vector<CTaskItemQuest *> cells;
    for (size_t i = 0; i < items.size(); ++i)
        cells.push_back(QuestItem(i));
    return cells;
}

// An item that is no quest cell counts as removed, so after a false result QuestItem(index) can be
// used without a null check.
bool CTaskQuest::IsRemoved(size_t index) const
{
    const CTaskItemQuest *item = QuestItem(index);
    return !item || item->state == CTaskItemQuest::kRemoved;
}

void CTaskQuest::LoadSettings()
{
    laidOut = false;
}

bool CTaskQuest::AreAllItemsCompleted()
{
    int left = 0;
    bool lastReady = false;
    for (size_t i = 0; i < items.size(); ++i) {
        if (IsRemoved(i))
            continue;
        ++left;
        // Overwritten by each item still on the panel, so it is meaningful only when exactly one
        // is left, the one case that reads it. Two ready items left still give false.
        lastReady = QuestItem(i)->IsReady();
    }
    return left == 0 || (left == 1 && lastReady);
}

// Both ends are inclusive and are cut to the list; an empty range gives 0. Each cell brings its
// gap along, the last one too: three cells 80 wide with a spacing of 10 give 270, and 180 once one
// of them is removed.
int CTaskQuest::GetItemsWidthBetween(int first, int last)
{
    int width = 0;
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(items.size()) - 1);
    for (int i = first; i <= last; ++i) {
        if (IsRemoved(static_cast<size_t>(i)))
            continue;
        int w = 0, h = 0;
        QuestItem(static_cast<size_t>(i))->GetCellSize(w, h);
        width += w + cellSpace;
    }
    return width;
}

int CTaskQuest::GetItemsWidth(int n)
{
    // For n = 0 the last index is -1 and the width is 0, so the result is also where the cell at
    // index n begins, measured from the start of the strip.
    return GetItemsWidthBetween(0, std::min(n, static_cast<int>(items.size())) - 1);
}

void CTaskQuest::SetScrolling(bool on, int ms)
{
    if (!scrolling && on) {
        scrolling = true;
        scrollDuration = scrollRemaining = ms;
    } else if (scrolling && !on && IsActive()) {
        scrolling = false;
        scrollDuration = scrollRemaining = 0;
    }
}

void CTaskQuest::ScrollToIndex(int n)
{
    scrollFrom = scrollOffset;
    // The strip moves left by the width in front of the cell: with cells of 80 and gaps of 10,
    // index 2 asks for -180 before clamping.
    scrollTo = ClampScrollOffset(-GetItemsWidth(n));
    SetScrolling(true, kScrollTime);
}

void CTaskQuest::ScrollToCell(CTaskItemQuest *item)
{
    const auto found = std::find(items.begin(), items.end(), item);
    if (item && found != items.end())
        ScrollToIndex(static_cast<int>(found - items.begin()));
}

void CTaskQuest::SetScrollOffset(int x)
{
    // A strip that fits is pinned at 0, whatever offset is asked for.
    scrollOffset = CanScroll() ? ClampScrollOffset(x) : 0;
    ArrangeCells();
}

int CTaskQuest::ClampScrollOffset(int x)
{
    return StripView().ClampOffset(x, GetItemsWidth(static_cast<int>(items.size())));
}

bool CTaskQuest::IsCellVisible(CTaskItemQuest *item)
{
    const auto found = std::find(items.begin(), items.end(), item);
    if (!item || found == items.end())
        return false;
    return StripView().IsInView(GetItemsWidth(static_cast<int>(found - items.begin())));
}

void CTaskQuest::EnsureUsefulItemVisible()
{
    const std::optional<int> shown =
        StripView().UsefulCellToShow(QuestCells(), [this](int n) { return GetItemsWidth(n); });
    if (shown)
        ScrollToIndex(*shown);
}

void CTaskQuest::ArrangeCells()
{
    shownCount = StripView().PackCells(QuestCells());
    if (shownCount == 0)
        shownCount = static_cast<int>(items.size());
}

void CTaskQuest::LayoutCells()
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (CTaskItemQuest *item = QuestItem(i))
            item->SetCellSize(cellSize.x, cellSize.y, cursorIconSize.x, cursorIconSize.y);
    }
    // The cells are measured before they are packed, since the widths the strip adds up come from
    // the cells themselves.
    laidOut = true;
    ArrangeCells();
}

bool CTaskQuest::IsPointInCellsArea(int x, int y)
{
    return StripView().Contains(x, y);
}

CTaskItemQuest *CTaskQuest::GetCursorItemForName()
{
    return GetCursorItem();
}

CTaskItemQuest *CTaskQuest::GetCursorItem()
{
    // Searched from the back so that the latest item taken wins. Entries that are no longer on the
    // cursor may still be in the list and are passed over.
    for (auto held = cursorList.rbegin(); held != cursorList.rend(); ++held) {
        if ((*held)->IsOnCursor())
            return *held;
    }
    return nullptr;
}

void CTaskQuest::UpdateCursorList(CTaskItemQuest *item, bool held)
{
    UpdateHeldCells(cursorList, item, held);
}

bool CTaskQuest::OnObjectFound(CObject *object)
{
    for (size_t i = 0; i < items.size(); ++i) {
        CTaskItemQuest *item = QuestItem(i);
        // The first item that accepts the object ends the search, so one found object never fills
        // two cells.
        if (!item || !item->OnObjectFound(object))
            continue;
        if (!IsCellVisible(item))
            ScrollToCell(item);
        ArrangeCells();
        return true;
    }
    return false;
}

void CTaskQuest::RemoveItem(const std::wstring &name)
{
    auto *item = dynamic_cast<CTaskItemQuest *>(FindItem(name));
    if (!item)
        return;
    // The item changes first, because the packing and the search for a useful cell below depend on
    // which items are still on the panel.
    item->Remove();
    cursorList.erase(std::remove(cursorList.begin(), cursorList.end(), item), cursorList.end());
    ArrangeCells();
    EnsureUsefulItemVisible();
}

bool CTaskQuest::ReleaseCursorItem(bool animated)
{
    // Packed before the item starts back, so that the cells are in their current places; this
    // happens even when nothing is held.
    ArrangeCells();
    CTaskItemQuest *held = GetCursorItem();
    if (!held)
        return false;
    held->ReturnToPanel(animated);
    return true;
}

std::wstring CTaskQuest::GetCursorItemName()
{
    const CTaskItemQuest *held = GetCursorItemForName();
    return held ? held->GetName() : kEmptyName;
}

bool CTaskQuest::GetItemRect(const std::wstring &name, int &x, int &y, int &w, int &h)
{
    auto *item = dynamic_cast<CTaskItemQuest *>(FindItem(name));
    if (!item)
        return false;
    item->GetCellRect(x, y, w, h);
    if (scrolling && CanScroll())
        x += scrollTo - scrollOffset;
    return true;
}

void CTaskQuest::ScrollToItemNamed(const std::wstring &name)
{
    for (size_t i = 0; i < items.size(); ++i) {
        CTaskItemQuest *item = QuestItem(i);
        if (item && (item->HasObjectName(name) || item->GetName() == name)) {
            ScrollToCell(item);
            return;
        }
    }
}

std::wstring CTaskQuest::GetItemNameForObject(const std::wstring &name)
{
    for (size_t i = 0; i < items.size(); ++i) {
        CTaskItemQuest *item = QuestItem(i);
        // Only a ready item answers, by its own name or by that of one of its objects; otherwise
        // the result is an empty string.
        if (item && item->IsReady() && (item->HasObjectName(name) || item->GetName() == name))
            return item->GetName();
    }
    return std::wstring();
}

int CTaskQuest::GetItemState(const std::wstring &name)
{
    auto *item = dynamic_cast<CTaskItemQuest *>(FindItem(name));
    if (!item)
        return 0;
    // 2 means ready and 1 not ready, while 0 above means that no quest item has this name.
    return item->IsReady() ? 2 : 1;
}

void CTaskQuest::GetVisibleRange(int &first, int &last)
{
    first = last = -1;
    const int count = static_cast<int>(items.size());
    // The results count from 1, unlike list indices, and stay -1 when no cell passes the test.
    // With four cells of 80, gaps of 10, an area 260 wide and an offset of -90, the widths are 90,
    // 180, 270 and 360. The first above 90 gives 2, and the first above 260 + 90 - 10 = 340 gives
    // 4.
    for (int i = 1; i <= count; ++i) {
        const int width = GetItemsWidth(i);
        if (first < 0 && width > -scrollOffset)
            first = i;
        if (last < 0 && width > cellsArea.width - scrollOffset - cellSpace)
            last = i;
    }
}

bool CTaskQuest::GetScrollState(bool &canLeft, bool &canRight)
{
    if (!CanScroll())
        return false;
    StripView().ScrollState(GetItemsWidth(static_cast<int>(items.size())), canLeft, canRight);
    return true;
}

bool CTaskQuest::CanScroll()
{
    return GetItemsWidth(static_cast<int>(items.size())) > cellsArea.width;
}

void CTaskQuest::ScrollItems(int cells)
{
    // The strip stays put while an item is held. Otherwise it moves at once by whole cells, a
    // positive count bringing earlier ones into view.
    if (GetCursorItem())
        return;
    SetScrollOffset(ClampScrollOffset(cells * (cellSize.x + cellSpace) + scrollOffset));
}

void CTaskQuest::OnWrongClick(int x, int y)
{
    wrongClick.Start(x, y);
}

void CTaskQuest::Update(int ms)
{
    if (!laidOut)
        LayoutCells();
    scrollRemaining = std::max(0, scrollRemaining - ms);
    if (scrollRemaining == 0 && scrolling)
        SetScrolling(false, 0);
    if (scrolling)
        SetScrollOffset(ScrollAnimationOffset(scrollFrom, scrollTo, scrollRemaining, scrollDuration));
    if (CTaskItemQuest *held = GetCursorItem()) {
        const CursorImplBase *cursor = GetGameCursor();
        if (cursor)
            held->SetCursorPosition(cursor->mouseX, cursor->mouseY);
    }
    wrongClick.Update(ms);
    const bool canScroll = CanScroll();
    // When the strip begins or ceases to overflow, it returns to its first cell. Remembering the
    // last answer makes this happen once per change and not on every update.
    if (canScroll != lastCanScroll) {
        lastCanScroll = canScroll;
        ScrollToIndex(0);
    }
    CTaskBase::Update(ms);
}

} // namespace QVGame
