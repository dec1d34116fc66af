#pragma once
// The inventory panel: a horizontal strip of cells inside a fixed rectangle,
// moved up and down with the HUD's sliding panel, scrolled sideways when it
// holds more cells than fit (timed scrolls, and a drift that follows the
// pointer), drawn with a clip, with the pointer's input routed to the cells;
// and what goes in and out of it: adding (flying in from the scene object or
// the item window), removing, taking to the pointer and sending back, the
// queries of the container, the hint system and the robot, and the save
// node "Inventory" (reloaded sorted by cell name, nothing taken).
#include "framework/common/graphics/geometry.h"
#include "framework/game/play/inventory/CInventoryBase.h"

#include <string>
#include <vector>

namespace QVGame {

class CGameContainer;

class CInventory : public CInventoryBase {
public:
    static constexpr int kScrollTime = 1000;
    static constexpr int kScrollByTime = 250;

    // Reads its settings once (sections "Inventory" and "GetItemWnd").
    explicit CInventory(CGameContainer *container);
    ~CInventory() override;
    CInventory(const CInventory &) = delete;
    CInventory &operator=(const CInventory &) = delete;

    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;
    CInventoryItem *CreateItem(CInventoryCell *cell, const std::wstring &itemName) override;
    CInventoryCell *CreateCell(const std::wstring &name) override;
    bool HitTest(int x, int y) override;
    void SetPanelOffset(float offset) override;
    void SetOpacity(float value) override { opacity = value; }
    // Counted from 1; -1 when none qualifies.
    void GetVisibleRange(int *first, int *last) override;
    bool GetScrollState(bool *canLeft, bool *canRight) override;
    bool CanScroll() override;
    void ScrollToItemNamed(const std::wstring &name) override;
    void ScrollToCell(CInventoryCell *cell) override;
    void ScrollToIndex(int index) override;
    void ScrollToItem(CInventoryItem *item) override;
    void Clear() override;
    void AddItem(const std::wstring &name, CObject *object, bool fromObject) override;
    void AddItemWithoutPanel(const std::wstring &name, CObject *object) override;
    void AddItemByPath(const std::wstring &name, const std::wstring &objectPath, const std::wstring &displayId,
                       const std::wstring &icon) override;
    void RemoveItem(const std::wstring &name, const std::wstring &objectName) override;
    void TakeToCursor(const std::wstring &name, const std::wstring &objectName, bool animate) override;
    bool ReleaseCursorItem(bool animate) override;
    int GetItemCount(const std::wstring &name) override;
    std::wstring GetTopItemName(const std::wstring &name) override;
    std::wstring FindItemNameOfObject(const std::wstring &objectName, bool ordinaryOnly) override;
    // Where the cell's top item will stand once a running scroll ends and the
    // panel is fully shown.
    bool GetItemRect(const std::wstring &name, int *x, int *y, int *w, int *h) override;
    // "empty" when nothing is taken.
    std::wstring GetCursorItemName() override;
    std::vector<std::wstring> GetItemNames() override;
    bool GetHintItems(std::vector<HintItem> &items) override;
    void DrawOverlay(QVCommon::Graphics *g) override;
    void DrawCursorItems(QVCommon::Graphics *g) override;
    // Nothing while an item is taken.
    void ScrollBy(int cells) override;
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void Load(QVCommon::CDataContainer *node) override;
    void Save(QVCommon::CDataContainer *node) override;

    // Deletes empty cells and places the others left to right.
    void Layout();
    // The widths of the first n cells' top items, each with the gap after it.
    int Extent(int n) const;
    int TotalExtent() const { return Extent(static_cast<int>(cells.size())); }
    int ClampOffset(int value);
    void SetOffset(int value);
    // A running scroll keeps its time and only changes its ends.
    void ScrollToIndexTimed(int index, int ms);
    CInventoryCell *FindCell(const std::wstring &name) const;
    CInventoryItem *GetHeldItem() const { return taken.empty() ? nullptr : taken.back(); }
    void SetTaken(CInventoryItem *item, bool add);
    // The object's "CursorIconSize" ("-1,-1": its picture's own size), else the default.
    QVCommon::Point GetCursorIconSize(CObject *object);

    CGameContainer *GetContainer() const { return container; }
    // The pointer: the application's mouse when there is an application,
    // else the last point the panel was told.
    QVCommon::Point GetPointer() const;
    void SetPointer(QVCommon::Point point) { pointer = point; }
    const std::vector<CInventoryCell *> &GetCells() const { return cells; }
    const std::vector<CInventoryItem *> &GetTaken() const { return taken; }

    int scrolling = 0;
    int scrollLeft = 0;
    int scrollTotal = 0;
    bool wide = false;
    int scrollFrom = 0;
    int scrollTo = 0;
    bool couldScroll = false;
    bool pointerInside = false;
    float panelOffset = 0.0f;
    QVCommon::Rect cellsArea;
    QVCommon::Point cellSize;
    int cellSpace = 0;
    int offset = 0;
    QVCommon::Point clipMargins;
    QVCommon::Point lastPointer;
    QVCommon::Rect iconRect;
    QVCommon::Point cursorIconSize;
    float opacity = 1.0f;
    bool pointerDown = false;

protected:
    // Steps 1 to 6 of adding: the cell, the object out of the scene, the
    // hint targets of a travel item's scene, the item made and pushed; null
    // without an object.
    CInventoryItem *PutObject(const std::wstring &name, CObject *object);
    // An item arrived: the targets that take the object to the panel or use
    // it from there hear of its path, then the cache of the cell's name.
    void TellItemAdded(CObject *object, const std::wstring &objectPath, const std::wstring &name);
    // A cell's items went: the targets that use them wait for them again.
    void TellItemRemoved(const std::wstring &name);
    int IndexOf(const CInventoryCell *cell) const;
    bool InsideCellsArea(int x, int y) const;
    void DriftScroll(int x);

    CGameContainer *container;
    std::vector<CInventoryItem *> taken; // not owned; the last is the held item
    std::vector<CInventoryCell *> cells;  // owned, left to right
    QVCommon::Point pointer;
};

} // namespace QVGame
