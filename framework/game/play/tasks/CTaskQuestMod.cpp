/*
 * Limits a quest panel to a window of showCount items and feeds waiting ones into it. LayoutCells
 * puts the surplus on hold, and PromoteWaitingItem later swaps a waiting item into the place of a
 * finished one. GetItemsWidth counts just the items that are shown and not removed, and its result
 * decides both whether the panel scrolls and whether ArrangeCells spreads the cells or packs them.
 * With a showCount of zero or less, measuring falls back to the base panel.
 */
#include "framework/game/play/tasks/CTaskQuestMod.h"

#include "framework/game/play/tasks/CTaskItemQuestMod.h"
#include "framework/game/scene/scene_vocabulary.h"

#include <algorithm>
#include <utility>

namespace QVGame {

CTaskQuestMod::CTaskQuestMod(const std::wstring &path, CEntryBase *scene, CSceneDatabase *database)
    : CTaskQuest(path, scene, database)
{
    itemKind = kFactoryItems;
}

void CTaskQuestMod::LoadFromXml(const QVCommon::XmlNode *element)
{
    CTaskQuest::LoadFromXml(element);
    // The count may exceed the number of items here; LayoutCells lowers it.
    showCount = ReadIntAttribute(element, L"ShowObjectsCount", -1);
    deleteItemsByOne = ReadBoolAttribute(element, L"DeleteItemsByOne", false);
}

CTaskItemQuestMod *CTaskQuestMod::ModItem(size_t index) const
{
    return index < items.size() ? dynamic_cast<CTaskItemQuestMod *>(items[index]) : nullptr;
}

bool CTaskQuestMod::IsShownAndPresent(size_t index) const
{
    const CTaskItemQuestMod *item = ModItem(index);
    return item && !item->onHold && item->state != CTaskItemQuest::kRemoved;
}

int CTaskQuestMod::MeasuredCount() const
{
    return showCount > 0 ? showCount : static_cast<int>(items.size());
}

// Items on hold count as left, so the task cannot complete while one waits. With exactly one left,
// lastReady belongs to that item, and its readiness is enough unless deleteItemsByOne is set.
bool CTaskQuestMod::AreAllItemsCompleted()
{
    int left = 0;
    bool lastReady = false;
    for (size_t i = 0; i < items.size(); ++i) {
        CTaskItemQuest *item = QuestItem(i);
        if (!item || item->state == CTaskItemQuest::kRemoved)
            continue;
        ++left;
        lastReady = item->IsReady();
    }
    return left == 0 || (!deleteItemsByOne && left == 1 && lastReady);
}

int CTaskQuestMod::GetItemsWidth(int n)
{
    if (showCount <= 0)
        return CTaskQuest::GetItemsWidth(n);
    n = std::min(n, static_cast<int>(items.size()));
    int width = 0;
    // Held and removed items do not use up n. With A removed, B and C shown and D on hold, n = 3
    // adds up B and C only: 170 for cells of 80 and gaps of 5.
    for (size_t i = 0; i < items.size() && n > 0; ++i) {
        if (!IsShownAndPresent(i))
            continue;
        int w = 0, h = 0;
        ModItem(i)->GetCellSize(w, h);
        width += w + cellSpace;
        --n;
    }
    return width;
}

bool CTaskQuestMod::CanScroll()
{
    return GetItemsWidth(MeasuredCount()) > cellsArea.width;
}

int CTaskQuestMod::ClampScrollOffset(int x)
{
    return StripView().ClampOffset(x, GetItemsWidth(MeasuredCount()));
}

bool CTaskQuestMod::GetScrollState(bool &canLeft, bool &canRight)
{
    if (!CanScroll())
        return false;
    if (showCount <= 0)
        return CTaskQuest::GetScrollState(canLeft, canRight);
    StripView().ScrollState(GetItemsWidth(showCount), canLeft, canRight);
    return true;
}

void CTaskQuestMod::LayoutCells()
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (CTaskItemQuestMod *item = ModItem(i)) {
            item->SetCellSize(cellSize.x, cellSize.y, cursorIconSize.x, cursorIconSize.y);
            item->task = this;
        }
    }
    // A count of 8 with 5 items becomes 5 and holds nobody back, while -1 stays -1. The holds must
    // be set before ArrangeCells, which reads them.
    showCount = std::min(showCount, static_cast<int>(items.size()));
    if (showCount > 0) {
        for (size_t i = static_cast<size_t>(showCount); i < items.size(); ++i) {
            if (CTaskItemQuestMod *item = ModItem(i))
                item->PutOnHold();
        }
    }
    laidOut = true;
    ArrangeCells();
}

void CTaskQuestMod::ArrangeCells()
{
    if (showCount > 0 && GetItemsWidth(showCount) <= cellsArea.width) {
        std::vector<CTaskItemQuestMod *> shown;
        for (size_t i = 0; i < items.size(); ++i) {
            if (IsShownAndPresent(i))
                shown.push_back(ModItem(i));
        }
        if (!shown.empty()) {
            // The width is shared among the items still shown: 600 for four gives slots of 150
            // with centres at 75, 225, 375 and 525, and for three the slots grow to 200.
            const int slot = cellsArea.width / static_cast<int>(shown.size());
            int x = 0;
            for (CTaskItemQuestMod *item : shown) {
                int w = 0, h = 0;
                item->GetCellSize(w, h);
                item->SetCellCenter(cellsArea.x + slot / 2 + x, cellsArea.y + h / 2);
                item->SetCellOrigin(cellsArea.x + x, cellsArea.y);
                item->UpdateDisplayText();
                // A cell wider than its slot pushes the next one further right, so the two do not
                // overlap.
                x += std::max(slot, w);
            }
        }
        shownCount = static_cast<int>(shown.size());
        return;
    }
    // Packed as on the quest panel, the waiting items too.
    const int placed = StripView().PackCells(QuestCells(), [this](CTaskItemQuest *cell, int left) {
        if (auto *mod = dynamic_cast<CTaskItemQuestMod *>(cell))
            mod->SetCellOrigin(left, cellsArea.y);
    });
    shownCount = placed > 0 ? placed : static_cast<int>(items.size());
}

// Does nothing without a show count, a waiting item or the finished item in the list. The finished
// cell's rectangle is read first, so the newcomer starts at its centre: x 100 and width 80 give
// 140. Swapping the entries also matters, since ArrangeCells places cells in list order.
void CTaskQuestMod::PromoteWaitingItem(CTaskItemQuestMod *finished)
{
    if (showCount <= 0 || !finished)
        return;
    const auto waiting = std::find_if(items.begin(), items.end(), [](CTaskItemBase *item) {
        auto *mod = dynamic_cast<CTaskItemQuestMod *>(item);
        return mod && mod->onHold;
    });
    const auto place = std::find(items.begin(), items.end(), finished);
    if (waiting == items.end() || place == items.end())
        return;
    auto *next = static_cast<CTaskItemQuestMod *>(*waiting);
    int x = 0, y = 0, w = 0, h = 0;
    finished->GetCellRect(x, y, w, h);
    next->SetCellCenter(x + w / 2, y + h / 2);
    next->LeaveHold();
    std::iter_swap(waiting, place);
}

// Divides by the configured count, not by the items still present, so the slot keeps its width as
// items are removed.
QVCommon::Rect CTaskQuestMod::GetCellSlotRect() const
{
    QVCommon::Rect slot = cellsArea;
    if (showCount > 0)
        slot.width /= showCount;
    return slot;
}

} // namespace QVGame
