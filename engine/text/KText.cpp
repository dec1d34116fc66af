/*
 * Turns the caller's glyph table into the glyph views that the shared walks measure and draw.
 * setCharacterTable builds an index from code to record position, glyphFor looks a code up in it
 * and copies the record out, and pageGraphic supplies the texture of the page that view names.
 * Both statics are shared by all KText objects and read at each lookup, so changing
 * s_extendedGlyphs affects existing faces without a new table.
 */
#include "engine/text/KText.h"

#include "engine/core/log.h"
#include "engine/texture/KGraphic.h"

#include <vector>

int KText::s_encoding = 0;
bool KText::s_extendedGlyphs = false;

namespace {
bool isPageIndex(int index)
{
    return index >= 0 && index < KGlyphTextFace::kMaxPages;
}
} // namespace

KText::KText() : KGlyphTextFace(Rules{}) {}

int KText::getEncoding()
{
    return s_encoding;
}

int KText::getHeight()
{
    return m_table ? m_table[0].lineHeight : 0;
}

void KText::setCharacterTable(const KTextGlyph *table)
{
    m_index.clear();
    m_table = table;
    if (!table)
        return;
    std::vector<int32_t> codes;
    int badPages = 0;
    for (const KTextGlyph *record = table; record->code != 0; ++record) {
        // Records with a bad page are indexed too, so that entry n of codes stays record n of the
        // table, as glyphFor expects.
        codes.push_back(record->code);
        badPages += !isPageIndex(record->page);
    }
    if (badPages > 0)
        logMessage("KText: %d glyph records name a page outside 0-7 and are not drawn, WARNING", badPages);
    m_index.build(codes.data(), static_cast<int>(codes.size()));
}

void KText::setPage(KGraphic *graphic, int index)
{
    if (!isPageIndex(index))
        return;
    m_pages[index] = graphic;
    if (graphic) {
        applyStyle(graphic);
        // Lets pageGraphic report the page again if it is later set to null.
        m_missingPagesLogged &= ~(1u << index);
    }
    ensureSharedBatch();
}

void KText::setPageAdvance(int index, float advance)
{
    if (isPageIndex(index))
        m_pageAdvance[index] = advance;
}

int KText::findGlyph(int code) const
{
    if (!m_table)
        return -1;
    return m_index.find(code);
}

bool KText::glyphFor(int code, KGlyphView &glyph)
{
    const int index = findGlyph(code);
    if (index < 0)
        return false;
    const KTextGlyph &record = m_table[index];
    // Without extended glyphs a record naming page 9 still draws from page 0; with them it counts
    // as no glyph.
    const int page = s_extendedGlyphs ? record.page : 0;
    if (!isPageIndex(page))
        return false;
    glyph.sx1 = record.sx1;
    glyph.sy1 = record.sy1;
    glyph.sx2 = record.sx2;
    glyph.sy2 = record.sy2;
    glyph.advance = record.advance;
    glyph.pageAdvance = m_pageAdvance[page];
    glyph.kerning = s_extendedGlyphs ? static_cast<float>(record.xOffset) : 0.0f;
    glyph.offsetX = 0.0f;
    glyph.offsetY = s_extendedGlyphs ? static_cast<float>(record.yOffset) : 0.0f;
    // Both edge columns count: sx1 10 and sx2 14 give a width of 5.
    glyph.boxWidth = glyph.sx2 + 1 - glyph.sx1;
    glyph.page = page;
    return true;
}

KGraphic *KText::pageGraphic(int page)
{
    KGraphic *graphic = m_pages[page];
    if (!graphic && !(m_missingPagesLogged & (1u << page))) {
        m_missingPagesLogged |= 1u << page;
        logMessage("KText: glyph page %d has no texture, its glyphs are not drawn, WARNING", page);
    }
    return graphic;
}

bool KText::hasGlyphs()
{
    return m_table && m_index.blockCount() > 0;
}

void KText::applyStyleToPages()
{
    for (KGraphic *page : m_pages)
        applyStyle(page);
}
