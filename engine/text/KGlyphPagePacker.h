#pragma once
// Places rendered glyphs on square texture pages, row by row: glyphs are kept
// 2 pixels apart and 2 pixels from the page's top-left edges, a row is 5
// pixels taller than the tallest glyph seen on its page, and a page is full
// once the next row would start below the page limit.
//
// The side of the pages is taken from every placed glyph, so that the last
// row and glyphs wider than the limit lie inside the page as well.
#include <cstdint>

struct KGlyphPlace {
    int page = 0;
    int x = 0;
    int y = 0;
};

class KGlyphPagePacker {
public:
    // No page side grows past this, whatever the glyphs; what lies beyond is cut.
    static constexpr int kMaxPageSide = 2048;

    KGlyphPagePacker(int limit, int maxPages);

    // Places a glyph of width x rows pixels. False once every page is full:
    // that glyph and all after it get no place.
    bool place(int width, int rows, KGlyphPlace &place);

    int pageCount() const { return m_page + 1; }
    // The smallest power of two, at least 4 and at most kMaxPageSide, that
    // holds every placed glyph with the column and row after it (a glyph quad
    // reaches one texel past the bitmap).
    int pageSide() const;

private:
    const int m_limit;
    const int m_maxPages;
    int m_x = 2;
    int m_y = 2;
    int m_rowHeight = 0;
    int m_page = 0;
    bool m_full = false;
    int64_t m_right = 0;
    int64_t m_bottom = 0;
};
