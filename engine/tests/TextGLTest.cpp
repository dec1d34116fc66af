// Text drawn by both faces into a real headless window and read back.
#include "FreeTypeReference.h"
#include "testsupport/PixelColours.h"
#include "GLTestWindow.h"

#include "engine/text/KText.h"
#include "engine/text/KTrueText.h"
#include "engine/text/text_encoding.h"
#include "platform/fs/PathResolver.h"

#include <cmath>
#include <cstdlib>

namespace {


class TextGL : public GLTestWindow {
protected:
    void TearDown() override
    {
        GLTestWindow::TearDown();
        KText::s_extendedGlyphs = false;
    }
};

TEST_F(TextGL, BitmapFaceDrawsItsGlyphCellsInTheFaceColour)
{
    // Page of two 8 x 8 glyphs: "a" is solid, "b" a frame around a clear middle.
    std::vector<uint32_t> pixels(16 * 8, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            if (x < 8 || x == 8 || x == 15 || y == 0 || y == 7)
                pixels[y * 16 + x] = kWhite;
    std::unique_ptr<KGraphic> page = makeTexture(pixels, 16, 8);
    KTextGlyph table[3] = {};
    table[0] = {'a', 0, 0, 7, 7, 10, 8, 0, 0, 0};
    table[1] = {'b', 8, 0, 15, 7, 10, 8, 0, 0, 3};
    KText::s_extendedGlyphs = true;

    KText face;
    face.setCharacterTable(table);
    face.setPage(page.get(), 0);
    face.setColor(1, 0, 0, 1);
    clearTo(kBlack);
    face.drawString("ab", 100, 50, 0, K_ENCODING_8BIT);

    EXPECT_TRUE(sameColour(pixelAt(100, 50), kRed));
    EXPECT_TRUE(sameColour(pixelAt(107, 57), kRed));
    EXPECT_TRUE(sameColour(pixelAt(108, 52), kBlack)) << "the gap between the cells";
    EXPECT_TRUE(sameColour(pixelAt(110, 52), kBlack)) << "b sits 3 pixels lower";
    EXPECT_TRUE(sameColour(pixelAt(110, 53), kRed));
    EXPECT_TRUE(sameColour(pixelAt(113, 56), kBlack)) << "the clear middle of b";
    EXPECT_TRUE(sameColour(pixelAt(117, 60), kRed));
    EXPECT_TRUE(sameColour(pixelAt(118, 60), kBlack));
}

TEST_F(TextGL, OutlineFaceDrawsTheGlyphsFreeTypeRenders)
{
    platform::fs::dataPathResolver().addRoot(kFontFolder);
    FreeTypeReference reference(24);
    KTrueText face(kSans.c_str());
    face.setSize(24);
    face.setColor(1, 1, 1, 1);
    clearTo(kBlack);
    face.drawString("Hi", 200, 100, 0, K_ENCODING_8BIT);

    const int top = 100 + reference.ascender() + reference.extraTop(KTrueText::getCharacterSet());
    const FreeTypeReference::Glyph h = reference.glyph('H');
    const FreeTypeReference::Glyph i = reference.glyph('i');
    struct Placed {
        const FreeTypeReference::Glyph &glyph;
        int x;
    } placed[] = {{h, 200 + h.left}, {i, 200 + h.advance + i.left}};
    for (const Placed &p : placed) {
        ASSERT_GT(p.glyph.width * p.glyph.rows, 0);
        const int y = top - p.glyph.top;
        const std::vector<uint32_t> drawn = readBack(p.x, y, p.glyph.width, p.glyph.rows);
        int mismatches = 0;
        for (size_t k = 0; k < drawn.size(); ++k) {
            const int coverage = p.glyph.coverage[k];
            const uint32_t expected = 0xFF000000u | (coverage * 0x010101u);
            mismatches += !sameColour(drawn[k], expected, 3);
        }
        EXPECT_EQ(mismatches, 0) << "of " << drawn.size() << " pixels at x " << p.x;
        // Nothing spills to the left of the glyph box.
        EXPECT_TRUE(sameColour(pixelAt(p.x - 1, y + p.glyph.rows / 2), kBlack));
    }
}

} // namespace
