// The quest panel on screen: pointer input (the strip following the
// pointer, the cells' hover and clicks, the touch gestures) and drawing.
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/play/tasks/CTaskItemQuest.h"
#include "framework/game/play/tasks/CTaskQuest.h"
#include "framework/game/play/tasks/quest_strip_cells.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QVGame {

namespace {

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;
// The pointer may leave the cells this far to the right before the strip
// stops following it (the last cell's gap).
constexpr int kRightSlack = 15;

// SwipeAngle gives 90 degrees for left and 270 for right, so each band reaches 17.5 degrees to
// either side of level. A move of 30 right and 9 down gives about 253 and counts; 30 right and 10
// down gives about 251.6 and does not.
bool IsHorizontalSwipe(float angle)
{
    const float degrees = angle * 180.0f / std::numbers::pi_v<float>;
    return (degrees >= 72.5f && degrees <= 107.5f) || (degrees >= 252.5f && degrees <= 287.5f);
}

int Distance(int x1, int y1, int x2, int y2)
{
    const float dx = static_cast<float>(x2 - x1), dy = static_cast<float>(y2 - y1);
    return QVCommon::TruncateToInt(std::sqrt(dx * dx + dy * dy));
}

} // namespace

// The direction from the first point to the second in radians, counted from straight up through
// left: up is 0, left pi/2, down pi and right 3pi/2. Two equal points fall into the last case and
// read as up.
float SwipeAngle(int x1, int y1, int x2, int y2)
{
    const float dx = static_cast<float>(x2 - x1), dy = static_cast<float>(y2 - y1);
    float a = 0.0f;
    if (dx > 0.0f)
        a = std::atan(dy / dx);
    else if (dx < 0.0f)
        a = std::atan(dy / dx) + std::numbers::pi_v<float>;
    else
        a = dy > 0.0f ? std::numbers::pi_v<float> / 2.0f : 3.0f * std::numbers::pi_v<float> / 2.0f;
    float result = -a - std::numbers::pi_v<float> / 2.0f;
    if (result < 0.0f)
        result += 2.0f * std::numbers::pi_v<float>;
    else if (result > 2.0f * std::numbers::pi_v<float>)
        result -= 2.0f * std::numbers::pi_v<float>;
    return result;
}

bool CTaskQuest::IsTouchPlatform() const
{
    const int code = QVCommon::GetPlatformCode();
    return code == QVCommon::kPlatformIOS || code == QVCommon::kPlatformAndroid;
}

// lastMouseX must still hold the previous move here, because FollowPointer takes the direction
// from the difference; OnPanelMouseMove overwrites it only after this call.
void CTaskQuest::FollowMouse(int x, int rx)
{
    int first = -1, last = -1;
    GetVisibleRange(first, last);
    const int total = GetItemsWidth(static_cast<int>(items.size()));
    QuestStrip::PointerMove move{x, lastMouseX, lastMouseY, 0, 0};
    // If GetItemsWidth(first) is 150 and the pointer is 100 pixels from the left edge, the left
    // span is 250. A first index of 0 or -1 gives 0.
    move.leftSpan = first > 0 ? GetItemsWidth(first) + rx : 0;
    move.rightSpan = last > 0 ? (cellsArea.width - rx) + total - GetItemsWidth(last - 1) : 0;
    const std::optional<int> offset =
        StripView().FollowPointer(move, total, [this](int offset) { return ClampScrollOffset(offset); });
    if (offset)
        SetScrollOffset(*offset);
}

// Two borders apply: mouseOverPanel ends at the edge of the area, while the strip goes on
// following a little past the right one. A pointer 10 pixels out on the right still scrolls but
// counts as off the panel.
void CTaskQuest::OnPanelMouseMove(int x, int y)
{
    mouseOverPanel = IsPointInCellsArea(x, y);
    if (StripView().IsPointerAway(x, y, kRightSlack)) {
        // Forgotten, so that the next move into the panel starts afresh rather than jumping.
        lastMouseX = lastMouseY = 0;
        EnsureUsefulItemVisible();
    } else {
        if (!CanScroll())
            SetScrollOffset(0);
        else if (!scrolling && !IsHintFlyingToPanel(GetDatabase()))
            FollowMouse(x, x - cellsArea.x);
        // Stored even while an animation or a hint holds the strip, so that following resumes from
        // the latest move and not from a stale place.
        lastMouseX = x;
        lastMouseY = y;
    }
    PassPointerToCells(QuestCells(), x, y, mouseOverPanel, shownCount);
}

void CTaskQuest::OnPanelMouseDown(int x, int y, int button, int clicks)
{
    if (!IsPointInCellsArea(x, y))
        return;
    for (CTaskItemBase *item : items)
        item->MouseDown(x, y, button, clicks);
}

void CTaskQuest::OnPanelMouseUp(int x, int y, int button, int clicks)
{
    if (IsPointInCellsArea(x, y)) {
        for (CTaskItemBase *item : items)
            item->MouseUp(x, y, button, clicks);
    }
    // Stands outside the area test: a right-button release anywhere lets go of the cursor item,
    // after the cells have seen the event.
    if (button == kRightButton)
        ReleaseCursorItem(true);
}

void CTaskQuest::OnPanelMouseDrag(int x, int y)
{
    if (!IsPointInCellsArea(x, y))
        return;
    for (CTaskItemBase *item : items)
        item->MouseDrag(x, y);
}

void CTaskQuest::MouseMove(int x, int y)
{
    if (IsTouchPlatform())
        TouchDrag(x, y);
    else
        OnPanelMouseMove(x, y);
}

void CTaskQuest::MouseDown(int x, int y, int button, int clicks)
{
    buttonDown = true;
    if (IsTouchPlatform())
        TouchDown(x, y);
    else
        OnPanelMouseDown(x, y, button, clicks);
}

void CTaskQuest::MouseUp(int x, int y, int button, int clicks)
{
    buttonDown = false;
    if (IsTouchPlatform())
        TouchUp(x, y);
    else
        OnPanelMouseUp(x, y, button, clicks);
}

void CTaskQuest::MouseDrag(int x, int y)
{
    if (IsTouchPlatform())
        TouchDrag(x, y);
    else
        OnPanelMouseDrag(x, y);
}

// Only notes the press. Whether it becomes a tap, a swipe or a pull-out shows later, so no cell
// hears of it until TouchUp or TouchDrag decides.
void CTaskQuest::TouchDown(int x, int y)
{
    m_touchPressed = true;
    m_touchDragging = false;
    m_touchX = m_touchLastX = x;
    m_touchY = y;
}

void CTaskQuest::TouchUp(int x, int y)
{
    if (m_touchPressed && !m_touchDragging) {
        // A tap is replayed as a left click at the place of the press, not of the release, so a
        // finger that slid a little still hits the cell it touched.
        if (Distance(m_touchX, m_touchY, x, y) <= kTapRadius) {
            OnPanelMouseDown(m_touchX, m_touchY, kLeftButton, 1);
            OnPanelMouseUp(m_touchX, m_touchY, kLeftButton, 1);
        } else if (IsPointInCellsArea(x, y)) {
            // A longer slide that ends on the strip arrives as a right-button release, which lets
            // go of the cursor item.
            OnPanelMouseUp(x, y, kRightButton, 1);
        }
    }
    m_touchPressed = false;
    m_touchDragging = false;
}

void CTaskQuest::TouchDrag(int x, int y)
{
    // MouseMove leads here as well, so moves without a press are dropped.
    if (!m_touchPressed)
        return;
    // Distance and direction are measured from the press, not from the last event, so a swipe that
    // began level can still turn into a pick-up.
    if (!m_touchDragging && Distance(m_touchX, m_touchY, x, y) > kDragThreshold &&
        !IsHorizontalSwipe(SwipeAngle(m_touchX, m_touchY, x, y))) {
        // Pulled up or down out of the strip: the cell under the press is picked up.
        m_touchDragging = true;
        OnPanelMouseDown(m_touchX, m_touchY, kLeftButton, 1);
    }
    // Until a cell is picked up the strip moves by the step since the last event: x going 200,
    // 212, 205 shifts it by 12, then by -7. It stays put while there is a cursor item.
    if (m_touchDragging)
        OnPanelMouseMove(x, y);
    else if (!GetCursorItem())
        SetScrollOffset(scrollOffset + x - m_touchLastX);
    m_touchLastX = x;
}

void CTaskQuest::Draw(QVCommon::Graphics *g)
{
    if (!laidOut || !g)
        return;
    // The margins widen the clip on both sides, hence twice in the size: an area at x 100, 400
    // wide, with a margin of 5 clips from 95 to 505.
    g->SetClipRect(cellsArea.x - clipMargins.x, cellsArea.y - clipMargins.y, cellsArea.width + 2 * clipMargins.x,
                   cellsArea.height + 2 * clipMargins.y);
    for (size_t i = 0; i < items.size(); ++i) {
        CTaskItemQuest *item = QuestItem(i);
        // Cells in their hover animation are left to DrawOverlay, which sets no clip, so they are
        // not cut off at the strip's border.
        if (item && item->state != CTaskItemQuest::kRemoved && !item->IsHoverAnimating())
            item->Draw(g);
    }
    // The wrong-click effect can lie outside the strip, so the clip must end first.
    g->ClearClipRect();
    wrongClick.Draw(g);
}

// The order of the loops sets what covers what: hovering cells lowest, then objects flying in,
// then tooltips.
void CTaskQuest::DrawOverlay(QVCommon::Graphics *g)
{
    if (!g)
        return;
    for (size_t i = 0; i < items.size(); ++i) {
        CTaskItemQuest *item = QuestItem(i);
        if (item && item->IsHoverAnimating())
            item->Draw(g);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        CTaskItemQuest *item = QuestItem(i);
        if (item && item->IsFlyingIn())
            item->DrawFlight(g);
    }
    if (!mouseOverPanel)
        return;
    for (size_t i = 0; i < items.size(); ++i) {
        if (CTaskItemQuest *item = QuestItem(i))
            item->DrawTooltip(g);
    }
}

void CTaskQuest::DrawCursorItems(QVCommon::Graphics *g)
{
    for (CTaskItemQuest *item : cursorList)
        item->DrawOnCursor(g);
}

} // namespace QVGame
