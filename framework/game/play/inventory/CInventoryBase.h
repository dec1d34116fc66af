/*
 * Sets the contract between the play screen and the inventory strip. Input, updates and drawing
 * arrive through its bases; the calls added here change the stacks, move items to and from the
 * cursor, scroll the strip and answer queries. Cells and items hold a CInventory instead, because
 * they need calls such as SetTaken and GetPointer that are not declared here.
 */
#pragma once
// The inventory panel as the play screen reaches it: every operation pure.
// CInventory implements it; the game derives its own inventory from that.
#include "framework/common/ui/IDrawable.h"
#include "framework/common/ui/IUpdateable.h"
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/common/xml/CProgressKeeper.h"

#include <string>
#include <vector>

namespace QVGame {

class CInventoryCell;
class CInventoryItem;
class CObject;

// A panel item offered to the hint system: kind 1 an ordinary item, 2 an
// item that names a scene (a travel item).
struct HintItem {
    // Stays 0 until it is filled in, which matches neither of the two kinds.
    int kind = 0;
    std::wstring name;
    std::wstring object;
};

class CInventoryBase : public QVCommon::IMouseTarget,
                       public QVCommon::IUpdateable,
                       public QVCommon::IDrawable,
                       public QVCommon::CProgressKeeper {
public:
    // Virtual, so deleting an inventory through this type also runs the destructor of the derived
    // class.
    virtual ~CInventoryBase() = default;

    // CInventoryCell::Load pushes the result onto its stack itself and skips a null. An
    // implementation that also pushed it would leave the item in the stack twice, to be deleted
    // twice.
    virtual CInventoryItem *CreateItem(CInventoryCell *cell, const std::wstring &itemName) = 0;
    virtual CInventoryCell *CreateCell(const std::wstring &name) = 0;
    // An item asks this as well as its own rectangle before it starts to hover.
    virtual bool HitTest(int x, int y) = 0;
    virtual void SetPanelOffset(float offset) = 0;
    virtual void SetOpacity(float opacity) = 0;
    virtual void GetVisibleRange(int *first, int *last) = 0;
    virtual bool GetScrollState(bool *canLeft, bool *canRight) = 0;
    virtual bool CanScroll() = 0;
    virtual void ScrollToItemNamed(const std::wstring &name) = 0;
    virtual void ScrollToCell(CInventoryCell *cell) = 0;
    virtual void ScrollToIndex(int index) = 0;
    virtual void ScrollToItem(CInventoryItem *item) = 0;
    virtual void Clear() = 0;
    virtual void AddItem(const std::wstring &name, CObject *object, bool fromObject) = 0;
    virtual void AddItemWithoutPanel(const std::wstring &name, CObject *object) = 0;
    virtual void AddItemByPath(const std::wstring &name, const std::wstring &objectPath,
                               const std::wstring &displayId, const std::wstring &icon) = 0;
    virtual void RemoveItem(const std::wstring &name, const std::wstring &objectName) = 0;
    virtual void TakeToCursor(const std::wstring &name, const std::wstring &objectName, bool animate) = 0;
    virtual bool ReleaseCursorItem(bool animate) = 0;
    virtual int GetItemCount(const std::wstring &name) = 0;
    virtual std::wstring GetTopItemName(const std::wstring &name) = 0;
    virtual std::wstring FindItemNameOfObject(const std::wstring &objectName, bool ordinaryOnly) = 0;
    virtual bool GetItemRect(const std::wstring &name, int *x, int *y, int *w, int *h) = 0;
    virtual std::wstring GetCursorItemName() = 0;
    virtual std::vector<std::wstring> GetItemNames() = 0;
    virtual bool GetHintItems(std::vector<HintItem> &items) = 0;
    virtual void DrawOverlay(QVCommon::Graphics *g) = 0;
    virtual void DrawCursorItems(QVCommon::Graphics *g) = 0;
    virtual void ScrollBy(int cells) = 0;
};

} // namespace QVGame
