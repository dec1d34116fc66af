/*
 * Opens one DejaVu Sans face, sized on construction, and answers measurements from it. glyph()
 * renders a character into the face's single glyph slot and copies the result out; extraTop() and
 * width() call it per character. Values in FreeType's 26.6 fixed point become whole pixels by a
 * shift of 6.
 */
#include "FreeTypeReference.h"

#include <gtest/gtest.h>

#include <algorithm>

const std::string kFontFolder = "/usr/share/fonts/truetype/dejavu";
const std::string kSans = kFontFolder + "/DejaVuSans.ttf";

FreeTypeReference::FreeTypeReference(int points)
{
    EXPECT_EQ(FT_Init_FreeType(&m_library), 0);
    EXPECT_EQ(FT_New_Face(m_library, kSans.c_str(), 0, &m_face), 0) << kSans;
    // Sizes are in 64ths of a point: 12 points become 768, which at 96 dpi is 16 pixels per em.
    FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_NOMINAL, points * 64, points * 64, 96, 96};
    EXPECT_EQ(FT_Request_Size(m_face, &request), 0);
}

FreeTypeReference::~FreeTypeReference()
{
    // The face belongs to the library, so it has to go first.
    FT_Done_Face(m_face);
    FT_Done_FreeType(m_library);
}

FreeTypeReference::Glyph FreeTypeReference::glyph(int code) const
{
    Glyph g;
    const FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT;
    EXPECT_EQ(FT_Load_Glyph(m_face, FT_Get_Char_Index(m_face, static_cast<FT_ULong>(code)), flags), 0) << code;
    const FT_GlyphSlot slot = m_face->glyph;
    g.advance = static_cast<int>(slot->advance.x >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(slot->bitmap.width);
    g.rows = static_cast<int>(slot->bitmap.rows);
    // Rows lie pitch bytes apart, which may exceed the width, so they are copied without their
    // padding.
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.width; ++c)
            g.coverage.push_back(slot->bitmap.buffer[r * slot->bitmap.pitch + c]);
    return g;
}

int FreeTypeReference::extraTop(const std::vector<int32_t> &set) const
{
    int extra = 0;
    for (int32_t code : set)
        extra = std::max(extra, glyph(code).top - ascender());
    return extra;
}

float FreeTypeReference::width(const std::string &text, float spacing) const
{
    float w = 0;
    for (char c : text)
        w += static_cast<float>(glyph(c).advance) + spacing;
    return w;
}
