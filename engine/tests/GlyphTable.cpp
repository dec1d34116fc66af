/*
 * Builds glyph records whose left edges lie 64 pixels apart in the order of add(), so that
 * codeAt() can turn a source position back into a code, while records() hands out a terminated
 * copy.
 */
#include "GlyphTable.h"

GlyphTable &GlyphTable::add(int code, int advance, int page, int xOffset, int yOffset)
{
    KTextGlyph glyph;
    glyph.code = code;
    // The third record starts at 128 and, with advance 10, ends at 137 inclusive. From the 513th
    // on, the edge no longer fits int16_t.
    glyph.sx1 = static_cast<int16_t>(m_records.size() * kCell);
    glyph.sy1 = 0;
    glyph.sx2 = static_cast<int16_t>(glyph.sx1 + advance - 1);
    glyph.sy2 = kLineHeight - 1;
    glyph.advance = static_cast<int16_t>(advance);
    glyph.lineHeight = kLineHeight;
    glyph.page = page;
    glyph.xOffset = xOffset;
    glyph.yOffset = yOffset;
    m_records.push_back(glyph);
    return *this;
}

const KTextGlyph *GlyphTable::records()
{
    // Rebuilding the copy ends the life of the pointer given out by an earlier call; m_records
    // itself stays unterminated, so add() can go on.
    m_terminated = m_records;
    m_terminated.emplace_back();
    return m_terminated.data();
}

int GlyphTable::codeAt(float sx1) const
{
    for (const KTextGlyph &glyph : m_records)
        if (sx1 >= glyph.sx1 && sx1 < glyph.sx1 + kCell)
            return glyph.code;
    return 0;
}

GlyphTable standardGlyphs()
{
    GlyphTable table;
    for (int c = 'a'; c <= 'z'; ++c)
        table.add(c, 10);
    table.add(' ', 5);
    for (int c = '0'; c <= '9'; ++c)
        table.add(c, 8);
    table.add('-', 8).add('W', 40).add(0x4E00, 20);
    return table;
}
