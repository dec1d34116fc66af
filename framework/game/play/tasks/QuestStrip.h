#pragma once
// The arithmetic of a quest strip: a row of picture cells inside a panel's
// cells area, packed from the left with a gap after each cell and shifted
// by a scroll offset (never right of one gap, negative when scrolled) when
// it is wider than the area. The quest panel and the main-object panel keep
// their own fields and items; both take their layout, limits, scroll
// animation, pointer following and the choice of a useful cell to bring
// into view from here, so that the two strips keep one rule.
//
// A strip is a view of a panel's fields at one moment: make one, ask it,
// and store what it answers back in the panel.
#include "framework/common/graphics/geometry.h"

#include <functional>
#include <optional>
#include <vector>

namespace QVGame {

class CTaskItemQuest;

class QuestStrip {
public:
    // Within this distance of its target the strip snaps to the pointer.
    static constexpr int kFollowSnap = 16;

    // The width of the first n cells still on the strip, their gaps included.
    using WidthOfFirst = std::function<int(int n)>;
    // A cell placed by PackCells, with the left edge of its cell.
    using OnPlaced = std::function<void(CTaskItemQuest *cell, int left)>;

    // A pointer move over the area: where it is now and was before (0, 0
    // when it came from outside), and how much of the strip lies beyond
    // the view on either side measured from the pointer (0 when the panel
    // reports no visible range).
    struct PointerMove {
        int x = 0;
        int lastX = 0;
        int lastY = 0;
        int leftSpan = 0;
        int rightSpan = 0;
    };

    QuestStrip(const QVCommon::Rect &area, int cellSpace, int offset);

    // x limited to [area width - gap - total width, gap]; the upper bound
    // wins when they cross.
    int ClampOffset(int x, int totalWidth) const;
    // The point lies in the cells area, edges included.
    bool Contains(int x, int y) const;
    // The pointer has left the area; it may pass the right edge by rightSlack.
    bool IsPointerAway(int x, int y, int rightSlack) const;
    // A cell whose left edge lies `left` pixels along the strip is in view.
    bool IsInView(int left) const;
    // Whether cells lie hidden left and right of the view.
    void ScrollState(int totalWidth, bool &canLeft, bool &canRight) const;

    // The offset the strip takes as the pointer moves across the area: it
    // aims at the place where the pointer's share of the area shows the same
    // share of the strip, snapping when close and otherwise stepping by the
    // pointer's movement scaled by the span beyond the view. None when the
    // strip stays: the pointer just came in, moved one pixel or less, or the
    // area has no width. `clamp` is the panel's own limit of the offset.
    std::optional<int> FollowPointer(const PointerMove &move, int totalWidth,
                                     const std::function<int(int)> &clamp) const;
    // Once the pointer left: the index of the cell to scroll to so that
    // something of use (ready, flying in, or with an object to find) is in
    // view, the first cell when nothing is. None when something of use is in
    // view already, or when a used-up cell (or a gap in the list) comes
    // before the view: then the strip stays where it is.
    std::optional<int> UsefulCellToShow(const std::vector<CTaskItemQuest *> &cells,
                                        const WidthOfFirst &widthOfFirst) const;
    // Places the cells that are not used up side by side from the area's
    // left edge shifted by the offset, each centred in its cell and its text
    // refreshed; null entries are skipped. The number placed.
    int PackCells(const std::vector<CTaskItemQuest *> &cells, const OnPlaced &placed = {}) const;

private:
    QVCommon::Rect m_area;
    int m_cellSpace = 0;
    int m_offset = 0;
};

// The offset of a scroll animation from `from` to `to` with `remaining` of
// `duration` ms left; the end at once when the duration is not positive.
int ScrollAnimationOffset(int from, int to, int remaining, int duration);

} // namespace QVGame
