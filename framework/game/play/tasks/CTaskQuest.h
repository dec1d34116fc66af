#pragma once
// The quest panel: a horizontal strip of picture cells in the HUD, one per
// quest item. Found objects fly into their cells; ready items are picked
// up from the strip onto the cursor and used in the scene. The strip
// scrolls when the cells do not fit: it follows the pointer across the
// panel, brings the cell of a found object into view and, when the pointer
// leaves, a cell that is of use. Its layout comes from the "Taskquest"
// settings; the cells are measured on the first update (they need their
// pictures).
#include "framework/common/graphics/geometry.h"
#include "framework/game/play/tasks/CTaskBase.h"
#include "framework/game/play/tasks/QuestStripFields.h"
#include "framework/game/play/tasks/WrongClickEffect.h"

namespace QVGame {

class CTaskItemQuest;

class CTaskQuest : public CTaskBase, public QuestStripFields {
public:
    static constexpr int kScrollTime = 1000;
    // Touch gestures: a tap stays within this many pixels of its press, a
    // drag starts beyond the other.
    static constexpr int kTapRadius = 32;
    static constexpr int kDragThreshold = 12;

    CTaskQuest(const std::wstring &path, CEntryBase *scene, CSceneDatabase *database);
    ~CTaskQuest() override;

    // The cells are measured again on the next update.
    void LoadSettings() override;
    // True when every item is removed, or all but one that is ready.
    bool AreAllItemsCompleted() override;
    void DrawOverlay(QVCommon::Graphics *g) override;
    void DrawCursorItems(QVCommon::Graphics *g) override;
    void OnWrongClick(int x, int y) override;
    // The cell; during a scroll, where it will be when the scroll ends.
    bool GetItemRect(const std::wstring &name, int &x, int &y, int &w, int &h) override;
    void ScrollToItemNamed(const std::wstring &name) override;
    void GetVisibleRange(int &first, int &last) override;
    bool GetScrollState(bool &canLeft, bool &canRight) override;
    bool CanScroll() override;
    std::wstring GetItemNameForObject(const std::wstring &name) override;
    int GetItemState(const std::wstring &name) override;
    bool OnObjectFound(CObject *object) override;
    void RemoveItem(const std::wstring &name) override;
    bool ReleaseCursorItem(bool animated) override;
    std::wstring GetCursorItemName() override;
    void ScrollItems(int cells) override;

    virtual void SetScrolling(bool on, int ms);
    // Width of the first n cells that are still on the panel, with their gaps.
    virtual int GetItemsWidth(int n);
    virtual int GetItemsWidthBetween(int first, int last);
    virtual void ScrollToIndex(int n);
    virtual void ScrollToCell(CTaskItemQuest *item);
    virtual void SetScrollOffset(int x);
    virtual int ClampScrollOffset(int x);
    virtual void EnsureUsefulItemVisible();
    virtual bool IsCellVisible(CTaskItemQuest *item);
    virtual void ArrangeCells();
    virtual void LayoutCells();
    virtual void OnPanelMouseMove(int x, int y);
    virtual void OnPanelMouseDown(int x, int y, int button, int clicks);
    virtual void OnPanelMouseUp(int x, int y, int button, int clicks);
    virtual void OnPanelMouseDrag(int x, int y);
    virtual bool IsPointInCellsArea(int x, int y);
    virtual CTaskItemQuest *GetCursorItemForName();
    // The last item taken to the cursor that is held there now; null.
    virtual CTaskItemQuest *GetCursorItem();
    virtual void UpdateCursorList(CTaskItemQuest *item, bool held);

    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int x, int y) override;

    // The item at a position of the list when it is a quest cell; null.
    CTaskItemQuest *QuestItem(size_t index) const;
    // The list as quest cells, null where an item is none.
    std::vector<CTaskItemQuest *> QuestCells() const;

    WrongClickEffect wrongClick;
    bool buttonDown = false;

private:
    bool IsTouchPlatform() const;
    bool IsRemoved(size_t index) const;
    void FollowMouse(int x, int rx);
    void TouchDown(int x, int y);
    void TouchUp(int x, int y);
    void TouchDrag(int x, int y);

    int m_touchX = 0;
    int m_touchY = 0;
    int m_touchLastX = 0;
    bool m_touchPressed = false;
    bool m_touchDragging = false;
};

// The direction from one point to another in radians, 0..2π: 0 up the
// screen, π/2 left, π down, 3π/2 right.
float SwipeAngle(int x1, int y1, int x2, int y2);

} // namespace QVGame
