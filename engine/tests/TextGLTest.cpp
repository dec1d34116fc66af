// Text drawn by both faces into a real headless window and read back.
#include "FreeTypeReference.h"
#include "testsupport/PixelColours.h"
#include "GLTestWindow.h"

#include "engine/text/KText.h"
#include "engine/text/KTrueText.h"
#include "engine/text/text_encoding.h"
#include "platform/fs/PathResolver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {


class TextGL : public GLTestWindow {
protected:
    // The flag is static and would carry over into later tests. TearDown also runs after a failed
    // assertion, so the reset belongs here and not at the end of a test.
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
    // Columns 0 to 7 are filled whole for "a". Of columns 8 to 15 only the border is set: x 8, x
    // 15, row 0 and row 7.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            if (x < 8 || x == 8 || x == 15 || y == 0 || y == 7)
                pixels[y * 16 + x] = kWhite;
    std::unique_ptr<KGraphic> page = makeTexture(pixels, 16, 8);
    KTextGlyph table[3] = {};
    // Cell corners are inclusive, so 0 to 7 is eight pixels. The 10 is the step to the next glyph,
    // which puts "b" at x 110, and the last field lowers it by 3.
    table[0] = {'a', 0, 0, 7, 7, 10, 8, 0, 0, 0};
    table[1] = {'b', 8, 0, 15, 7, 10, 8, 0, 0, 3};
    KText::s_extendedGlyphs = true;

    KText face;
    face.setCharacterTable(table);
    face.setPage(page.get(), 0);
    face.setColor(1, 0, 0, 1);
    clearTo(kBlack);
    face.drawString("ab", 100, 50, 0, K_ENCODING_8BIT);

    // "a" covers 100 to 107 across and 50 to 57 down. "b" covers 110 to 117 across and, 3 lower,
    // 53 to 60 down, so 113, 56 is its column 3, row 3, inside the frame.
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

    // The y given to drawString is the top of the line, while a glyph's top counts upwards from
    // the baseline. This is therefore the baseline row, and subtracting glyph.top gives the
    // glyph's first row.
    const int top = 100 + reference.ascender() + reference.extraTop(KTrueText::getCharacterSet());
    const FreeTypeReference::Glyph h = reference.glyph('H');
    const FreeTypeReference::Glyph i = reference.glyph('i');
    struct Placed {
        const FreeTypeReference::Glyph &glyph;
        int x;
    } placed[] = {{h, 200 + h.left}, {i, 200 + h.advance + i.left}};
    for (const Placed &p : placed) {
        // A glyph without pixels would leave the loop below nothing to compare and pass unnoticed.
        ASSERT_GT(p.glyph.width * p.glyph.rows, 0);
        const int y = top - p.glyph.top;
        const std::vector<uint32_t> drawn = readBack(p.x, y, p.glyph.width, p.glyph.rows);
        int mismatches = 0;
        for (size_t k = 0; k < drawn.size(); ++k) {
            const int coverage = p.glyph.coverage[k];
            // White over black leaves the coverage in each colour channel, and the multiplication
            // copies it there: 0x80 becomes 0xFF808080. The tolerance of 3 allows for rounding in
            // the blend.
            const uint32_t expected = 0xFF000000u | (coverage * 0x010101u);
            mismatches += !sameColour(drawn[k], expected, 3);
        }
        EXPECT_EQ(mismatches, 0) << "of " << drawn.size() << " pixels at x " << p.x;
        // Nothing spills to the left of the glyph box.
        EXPECT_TRUE(sameColour(pixelAt(p.x - 1, y + p.glyph.rows / 2), kBlack));
    }
}

// A line of capitals and full stops in the serif face, at two sizes, whole
// and scaled: read back column by column, every glyph is a run of lit columns
// whose lowest lit row is the line's baseline.
TEST_F(TextGL, OutlineTextStandsOnOneBaselineWithEveryFullStopAtAnyScale)
{
    platform::fs::dataPathResolver().addRoot(kFontFolder);
    const std::string serif = kFontFolder + "/DejaVuSerif.ttf";
    constexpr int kLeft = 40, kTop = 40, kWidth = 400, kHeight = 80;
    constexpr int kGlyphs = 10;
    // The threshold skips faint antialiased edges, which could otherwise lower a glyph's bottom
    // row or join two neighbours into one run.
    const auto lit = [](uint32_t pixel) { return channel(pixel, 0) > 100; };
    for (const int points : {12, 18}) {
        for (const float scale : {1.0f, 0.8f}) {
            SCOPED_TRACE(std::to_string(points) + " points at scale " + std::to_string(scale));
            KTrueText face(serif.c_str());
            face.setSize(points);
            face.setColor(1, 1, 1, 1);
            clearTo(kBlack);
            // Spacing keeps each full stop apart from the capital before it.
            face.drawStringF("H.H.H.H.H.", kLeft, kTop + 10, 4.0f, scale, K_ENCODING_8BIT);
            // The strip starts 10 pixels left of the text, so the scan meets dark columns before
            // the first glyph.
            const std::vector<uint32_t> picture = readBack(kLeft - 10, kTop, kWidth, kHeight);
            std::vector<int> bottoms;
            bool inGlyph = false;
            for (int x = 0; x < kWidth; ++x) {
                int lowest = -1;
                for (int y = 0; y < kHeight; ++y)
                    if (lit(picture[static_cast<size_t>(y * kWidth + x)]))
                        lowest = y;
                // A lit column after a dark one opens a new glyph, and further lit columns can
                // only lower its bottom: columns ending at 30, 30 and 31 give one entry of 31. The
                // entry read by back() exists because inGlyph is set only after a push.
                if (lowest >= 0 && !inGlyph)
                    bottoms.push_back(lowest);
                else if (lowest >= 0)
                    bottoms.back() = std::max(bottoms.back(), lowest);
                inGlyph = lowest >= 0;
            }
            // Five capitals and five full stops make ten runs. This has to be an ASSERT because
            // the loop below indexes all ten entries.
            ASSERT_EQ(bottoms.size(), static_cast<size_t>(kGlyphs)) << "a glyph is missing or two ran together";
            for (int k = 1; k < kGlyphs; ++k)
                EXPECT_EQ(bottoms[static_cast<size_t>(k)], bottoms[0]) << "glyph " << k;
        }
    }
}

} // namespace
