#pragma once
// The bitmap text face: glyphs cut from up to eight texture pages by a glyph
// table that the caller supplies and keeps alive. Table and pages stay the
// caller's; the face only indexes the table and draws from the pages.
#include "engine/text/KGlyphIndex.h"
#include "engine/text/KGlyphTextFace.h"

#include <cstdint>

// One glyph record; a table is an array of them ended by a record whose code is 0.
struct KTextGlyph {
    int32_t code = 0;       // code point
    int16_t sx1 = 0;        // glyph rectangle in its page, in texels; sx2 and sy2 inclusive
    int16_t sy1 = 0;
    int16_t sx2 = 0;
    int16_t sy2 = 0;
    int16_t advance = 0;    // horizontal advance in pixels
    int16_t lineHeight = 0; // the face's line height, read from the first record only
    // Honoured only with KText::s_extendedGlyphs set:
    int32_t page = 0;       // page index 0-7
    int32_t xOffset = 0;    // added to the pen before every glyph but a string's first
    int32_t yOffset = 0;    // added to the glyph's top
};

class KText : public KGlyphTextFace {
public:
    KText();
    ~KText() override = default;
    KText(const KText &) = delete;
    KText &operator=(const KText &) = delete;

    int getEncoding() override;
    // lineHeight of the first record, 0 without table.
    int getHeight() override;

    // Indexes a new table (null clears the glyphs); the table stays the caller's.
    void setCharacterTable(const KTextGlyph *table);
    // Sets page 0-7 (null allowed; other indexes are ignored) and gives it the
    // face's colour and alpha mode.
    void setPage(KGraphic *graphic, int index);
    // Extra advance after every glyph of that page (the font's kerning).
    void setPageAdvance(int index, float advance);
    // The index of code's record, or -1.
    int findGlyph(int code) const;

    // Encoding of every operation without one (or given -1).
    static int s_encoding;
    // Whether the page, xOffset and yOffset fields of the records are used.
    static bool s_extendedGlyphs;

protected:
    bool glyphFor(int code, KGlyphView &glyph) override;
    KGraphic *pageGraphic(int page) override;
    bool hasGlyphs() override;
    void applyStyleToPages() override;

private:
    const KTextGlyph *m_table = nullptr;
    KGlyphIndex m_index;
    KGraphic *m_pages[kMaxPages] = {};
    float m_pageAdvance[kMaxPages] = {};
    // Pages already reported as missing, one bit each, so that a frame loop
    // does not repeat the line.
    unsigned m_missingPagesLogged = 0;
};
