/*
 * Computes where a row of cells stands and how far it may shift, from an area, a gap and an offset
 * copied in at construction. The methods are const and change no offset: they answer with a new
 * offset or a cell index, and the caller stores it and asks again through a fresh strip. Positions
 * along the strip start at its first cell; adding the offset turns them into positions in the
 * area.
 */
#include "framework/game/play/tasks/QuestStrip.h"

#include "framework/common/fx/fx_math.h"
#include "framework/game/play/tasks/CTaskItemQuest.h"

#include <algorithm>
#include <cstdlib>

namespace QVGame {

namespace {

bool IsGone(const CTaskItemQuest *cell)
{
    return !cell || cell->state == CTaskItemQuest::kRemoved;
}

// Reads the cell without a null test, so IsGone has to be asked first.
bool IsOfUse(CTaskItemQuest *cell)
{
    return cell->IsReady() || cell->IsFlyingIn() || cell->HasEnabledObject();
}

} // namespace

QuestStrip::QuestStrip(const QVCommon::Rect &area, int cellSpace, int offset)
    : m_area(area), m_cellSpace(cellSpace), m_offset(offset)
{
}

int QuestStrip::ClampOffset(int x, int totalWidth) const
{
    // In an area 500 wide with a gap of 10 and 800 of cells, the lowest offset is -310. With 300
    // of cells it would be 190, above the upper bound; max before min then yields 10, where
    // std::clamp would be undefined.
    const int lowest = m_area.width - m_cellSpace - totalWidth;
    return std::min(std::max(x, lowest), m_cellSpace);
}

bool QuestStrip::Contains(int x, int y) const
{
    return x >= m_area.x && x <= m_area.x + m_area.width && y >= m_area.y && y <= m_area.y + m_area.height;
}

bool QuestStrip::IsPointerAway(int x, int y, int rightSlack) const
{
    const int rx = x - m_area.x, ry = y - m_area.y;
    return rx < 0 || rx > m_area.width + rightSlack || ry < 0 || ry > m_area.height;
}

bool QuestStrip::IsInView(int left) const
{
    return left > -m_offset && left <= m_area.width - m_cellSpace - m_offset;
}

// Both ends allow two gaps of tolerance. With width 500, gap 10 and 800 of cells, offsets run from
// 10 to -310; left turns true below -10 and right turns false from -290 down.
void QuestStrip::ScrollState(int totalWidth, bool &canLeft, bool &canRight) const
{
    canLeft = m_offset + m_cellSpace < 0;
    canRight = m_area.width + m_cellSpace - m_offset < totalWidth;
}

std::optional<int> QuestStrip::FollowPointer(const PointerMove &move, int totalWidth,
                                             const std::function<int(int)> &clamp) const
{
    // Without a width of the cells there is nothing to follow.
    if (m_area.width <= 0)
        return std::nullopt;
    const int rx = move.x - m_area.x;
    const float share = static_cast<float>(rx) / static_cast<float>(m_area.width);
    // With the pointer halfway across a 500 wide area, gap 10 and 800 of cells, the target is 10 -
    // 310 * 0.5 = -145.
    const int target = clamp(
        m_cellSpace - QVCommon::TruncateToInt(static_cast<float>(m_cellSpace - m_area.width + totalWidth) * share));
    // A fast move counts as two pixels, so the step depends on the spans and not on the pointer's
    // speed.
    const int dx = std::clamp(move.x - move.lastX, -2, 2);
    if ((move.lastX == 0 && move.lastY == 0) || std::abs(dx) <= 1)
        return std::nullopt;
    if (std::abs(m_offset - target) <= kFollowSnap)
        return target;
    // Multiplying before the integer division keeps the fraction: dx -2, span 250 and rx 100 give
    // a step of -5, so the offset grows by 5. On the very edge the divisor would be 0 and the
    // plain dx is used.
    int step = dx;
    if (dx < 0 && rx != 0)
        step = dx * move.leftSpan / rx;
    else if (dx > 0 && m_area.width - rx != 0)
        step = dx * move.rightSpan / (m_area.width - rx);
    return m_offset - step;
}

// Walks from the left and stops at the first cell reaching past the right edge, so useful cells
// farther right are not considered. Of those before the view the last, nearest one is remembered.
// A gone cell inside the view also ends the search with none.
std::optional<int> QuestStrip::UsefulCellToShow(const std::vector<CTaskItemQuest *> &cells,
                                                const WidthOfFirst &widthOfFirst) const
{
    std::optional<int> remembered;
    for (size_t i = 0; i < cells.size(); ++i) {
        // A used-up cell before the view keeps the strip where it is.
        if (IsGone(cells[i]))
            return std::nullopt;
        const int right = widthOfFirst(static_cast<int>(i) + 1);
        if (right >= -m_offset) {
            if (right > m_area.width - m_cellSpace - m_offset)
                break;
            if (IsOfUse(cells[i]))
                return std::nullopt;
        } else if (IsOfUse(cells[i])) {
            remembered = static_cast<int>(i);
        }
    }
    if (!remembered)
        return 0;
    if (IsInView(widthOfFirst(*remembered)))
        return std::nullopt;
    return remembered;
}

// Gone cells take no room, so the rest close up. With the area at x 100, offset 10, gap 10 and
// cells 80 wide, left edges fall at 110 and 200, centres at 150 and 240.
int QuestStrip::PackCells(const std::vector<CTaskItemQuest *> &cells, const OnPlaced &placed) const
{
    int accumulated = 0, count = 0;
    for (CTaskItemQuest *cell : cells) {
        if (IsGone(cell))
            continue;
        int w = 0, h = 0;
        cell->GetCellSize(w, h);
        const int left = m_area.x + m_offset + accumulated;
        cell->SetCellCenter(left + w / 2, m_area.y + h / 2);
        if (placed)
            placed(cell, left);
        accumulated += w + m_cellSpace;
        cell->UpdateDisplayText();
        ++count;
    }
    return count;
}

// Linear in time: from 10 to -310 with 250 of 1000 ms left, t is 0.75 and the offset -230.
int ScrollAnimationOffset(int from, int to, int remaining, int duration)
{
    const float t = duration <= 0 ? 1.0f : 1.0f - static_cast<float>(remaining) / static_cast<float>(duration);
    return QVCommon::TruncateToInt(static_cast<float>(from) * (1.0f - t) + static_cast<float>(to) * t);
}

} // namespace QVGame
