#pragma once
// A synthetic glyph table for face tests: every glyph is advance pixels wide
// and lineHeight tall, placed side by side in its page, so that a recorded
// quad's source left edge tells which glyph it was.
#include "engine/text/KText.h"

#include <string>
#include <vector>

class GlyphTable {
public:
    static constexpr int kLineHeight = 20;
    static constexpr int kCell = 64;

    GlyphTable &add(int code, int advance, int page = 0, int xOffset = 0, int yOffset = 0);
    // The table with its ending record.
    const KTextGlyph *records();
    // The code of the glyph whose cell holds sx1, or 0.
    int codeAt(float sx1) const;

private:
    std::vector<KTextGlyph> m_records;
    std::vector<KTextGlyph> m_terminated;
};

// Letters a-z 10 wide, space 5, digits and "-" 8, "W" 40, U+4E00 20.
GlyphTable standardGlyphs();
