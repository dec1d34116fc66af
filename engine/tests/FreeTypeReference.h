#pragma once
// DejaVu Sans as FreeType itself measures and renders it, at a nominal size
// in points at 96 dpi and with the load flags of the outline text face: the
// tests of that face take every expectation from here.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

extern const std::string kFontFolder;
extern const std::string kSans;

class FreeTypeReference {
public:
    struct Glyph {
        int advance = 0, left = 0, top = 0, width = 0, rows = 0;
        std::vector<unsigned char> coverage; // rows x width
    };

    explicit FreeTypeReference(int points);
    ~FreeTypeReference();
    FreeTypeReference(const FreeTypeReference &) = delete;
    FreeTypeReference &operator=(const FreeTypeReference &) = delete;

    int height() const { return static_cast<int>(m_face->size->metrics.height >> 6); }
    int ascender() const { return static_cast<int>(m_face->size->metrics.ascender >> 6); }
    Glyph glyph(int code) const;
    // How far the highest glyph of the set rises above the ascender.
    int extraTop(const std::vector<int32_t> &set) const;
    // Sum of the advances plus spacing per character.
    float width(const std::string &text, float spacing) const;

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};
