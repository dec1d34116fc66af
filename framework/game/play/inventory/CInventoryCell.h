#pragma once
// One cell of the inventory strip: a stack of items of one item name. Only
// the top item (the last) is shown, updated, hit-tested and animated. A name
// that begins with a number and "_" (3_piece) is collectable: the cell shows
// its count against that number.
//
// Saved as "Max" and one child per item in stack order, named by the index
// as two digits, "_" and the item name. Loading drops the digits up to the
// first "_", so stacks of more than 99 items keep their names.
#include "framework/common/ui/IUpdateable.h"
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/common/xml/CProgressKeeper.h"

#include <string>
#include <vector>

namespace QVGame {

class CInventory;
class CInventoryItem;

class CInventoryCell : public QVCommon::IMouseTarget,
                       public QVCommon::IUpdateable,
                       public QVCommon::IDrawableAlpha,
                       public QVCommon::CProgressKeeper {
public:
    CInventoryCell(CInventory *inventory, const std::wstring &name);
    // Removes every item as Clear does.
    virtual ~CInventoryCell();
    CInventoryCell(const CInventoryCell &) = delete;
    CInventoryCell &operator=(const CInventoryCell &) = delete;

    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    virtual void SetPosition(int x, int y);
    virtual void DrawFlyingIn(QVCommon::Graphics *g);
    virtual void DrawTooltip(QVCommon::Graphics *g);
    // Hands the stack size and the maximum to the top item, then updates it.
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g, float alpha) override;
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    // The first item whose object name or item name is the name; null.
    CInventoryItem *FindItem(const std::wstring &name) const;
    bool Contains(const std::wstring &name) const { return FindItem(name) != nullptr; }
    // The first such item leaves the taken list and the stack and is deleted.
    void RemoveItem(const std::wstring &name);
    void Clear();
    void PushItem(CInventoryItem *item) { items.push_back(item); }

    CInventoryItem *GetTopItem() const { return items.empty() ? nullptr : items.back(); }
    CInventory *GetInventory() const { return inventory; }
    const std::wstring &GetName() const { return name; }
    const std::vector<CInventoryItem *> &GetItems() const { return items; }
    int GetMaxCount() const { return maxCount; }

protected:
    CInventory *inventory;
    std::wstring name;
    std::vector<CInventoryItem *> items; // owned; the last is the top item
    int maxCount = -1;

private:
    void Erase(size_t index);
};

// The N of a collectable name "N_...", else -1.
int CollectableCount(const std::wstring &name);
// A saved item's node name without its index prefix.
std::wstring SavedItemName(const std::wstring &nodeName);

} // namespace QVGame
