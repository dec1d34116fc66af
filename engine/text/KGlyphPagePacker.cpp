/*
 * Moves a cursor along rows, down the page and on to the next page, and records the farthest
 * extent reached, so pageSide() is final only after the last place().
 */
#include "engine/text/KGlyphPagePacker.h"

#include <algorithm>

KGlyphPagePacker::KGlyphPagePacker(int limit, int maxPages) : m_limit(limit), m_maxPages(maxPages) {}

bool KGlyphPagePacker::place(int width, int rows, KGlyphPlace &place)
{
    if (m_full)
        return false;
    if (m_x + width + 2 > m_limit) {
        m_x = 2;
        m_y += m_rowHeight + 2;
    }
    // This tests the row height from earlier glyphs, not rows, so a tall glyph can pass the limit;
    // m_bottom records that for pageSide().
    if (m_y + m_rowHeight > m_limit) {
        if (m_page + 1 >= m_maxPages) {
            m_full = true;
            return false;
        }
        ++m_page;
        m_x = 2;
        m_y = 2;
        m_rowHeight = 0;
    }
    place = {m_page, m_x, m_y};
    if (rows > m_rowHeight)
        m_rowHeight = rows + 5;
    m_right = std::max<int64_t>(m_right, int64_t{m_x} + width + 1);
    m_bottom = std::max<int64_t>(m_bottom, int64_t{m_y} + rows + 1);
    m_x += width + 2;
    return true;
}

int KGlyphPagePacker::pageSide() const
{
    const int64_t needed = std::max(m_right, m_bottom);
    int side = 4;
    while (side < needed && side < kMaxPageSide)
        side *= 2;
    return side;
}
