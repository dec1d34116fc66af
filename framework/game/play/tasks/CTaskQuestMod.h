#pragma once
// The quest panel of the task type "quest_mod": it may show only a fixed
// number of items at a time, the others waiting on hold until a shown one is
// used up, whose cell and place in the list the next waiting item takes.
// Shown items that fit are spread evenly across the cells area instead of
// being packed from the left. With "DeleteItemsByOne" every item must be
// removed before the task completes.
#include "framework/game/play/tasks/CTaskQuest.h"

namespace QVGame {

class CTaskItemQuestMod;

class CTaskQuestMod : public CTaskQuest {
public:
    CTaskQuestMod(const std::wstring &path, CEntryBase *scene, CSceneDatabase *database);

    // The base's attributes, then "ShowObjectsCount" and "DeleteItemsByOne".
    void LoadFromXml(const QVCommon::XmlNode *element) override;
    bool AreAllItemsCompleted() override;
    bool GetScrollState(bool &canLeft, bool &canRight) override;
    bool CanScroll() override;
    // With a show count: the first n shown cells that are still on the panel.
    int GetItemsWidth(int n) override;
    int ClampScrollOffset(int x) override;
    void ArrangeCells() override;
    // Sizes every item, lowers the show count to the item count and puts the
    // items beyond it on hold.
    void LayoutCells() override;

    // The first waiting item takes the finished item's cell and place in the list.
    void PromoteWaitingItem(CTaskItemQuestMod *finished);
    // The cells area, its width shared among the shown items.
    QVCommon::Rect GetCellSlotRect() const;

    // Items shown at once; 0 or less shows all.
    int showCount = -1;
    bool deleteItemsByOne = false;

private:
    CTaskItemQuestMod *ModItem(size_t index) const;
    bool IsShownAndPresent(size_t index) const;
    // The count the scrolling rules measure: the show count, else all items.
    int MeasuredCount() const;
};

} // namespace QVGame
