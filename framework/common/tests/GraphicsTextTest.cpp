// The drawing context's text operations with the real faces: the generated
// bitmap font and DejaVu Sans through FreeType, over a real OpenGL window.
// Expectations come from the fonts' own metrics; the picture is read back.
#include "engine/image/image_codecs.h"
#include "engine/tests/image_test_support.h"
#include "engine/text/KText.h"
#include "engine/text/KTrueText.h"
#include "engine/text/text_encoding.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/QvFontDidor.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/SampleFacesOnGL.h"
#include "framework/common/util/string_helpers.h"

#include <cstdlib>
#include <optional>

using namespace QVCommon;

namespace {

// Red is the low byte. Opaque red 0xFF0000FF passes, white fails on its green and blue, and a
// smoothed edge at half strength or less over black does not count, so the ink found is the solid
// part of the glyphs.
bool RedInk(uint32_t p)
{
    return (p & 0xFF) > 128 && ((p >> 8) & 0xFF) < 64 && ((p >> 16) & 0xFF) < 64;
}
bool GreenInk(uint32_t p)
{
    return ((p >> 8) & 0xFF) > 128 && (p & 0xFF) < 64 && ((p >> 16) & 0xFF) < 64;
}
bool BlueInk(uint32_t p)
{
    return ((p >> 16) & 0xFF) > 128 && (p & 0xFF) < 64 && ((p >> 8) & 0xFF) < 64;
}

// Holds one font of each kind, so that a test can run the same checks on both; expectations are
// computed from the font at hand, not written as fixed pixel counts.
class GraphicsText : public SampleFacesOnGL {
protected:
    void SetUp() override
    {
        // The base comes first because it makes `screen`, which is used below.
        SampleFacesOnGL::SetUp();
        bitmap = std::make_unique<QvFontDidor>(L"fonts/bitmap_sans.xml");
        trueType = std::make_unique<QvFontDidor>(L"fonts/DejaVuSans.ttf");
        trueType->SetPointSize(12);
        ASSERT_TRUE(bitmap->IsValid());
        ASSERT_TRUE(trueType->IsValid());
        screen->SetColor(Color(255, 255, 255, 255));
    }
    void TearDown() override
    {
        // The fonts go before the base takes the window down.
        bitmap.reset();
        trueType.reset();
        SampleFacesOnGL::TearDown();
    }
    // The pointers are borrowed from the fixture and hold until TearDown resets the fonts.
    std::vector<std::pair<const char *, CFontBase *>> fonts()
    {
        return {{"bitmap", bitmap.get()}, {"TrueType", trueType.get()}};
    }

    std::unique_ptr<QvFontDidor> bitmap;
    std::unique_ptr<QvFontDidor> trueType;
};

// Tags switch the colour where the face says the tagged text begins;
// "^oldclr^" goes back; disabled tags are removed but change nothing.
TEST_F(GraphicsText, ColourTagsSwitchTheColourBetweenSegments)
{
    for (auto [name, font] : fonts()) {
        SCOPED_TRACE(name);
        screen->SetFont(font);
        const int ab = font->StringWidth(L"ab");
        const int cd = font->StringWidth(L"cd");
        ASSERT_GT(ab, 0);
        clearTo(kBlack);
        screen->SetColor(Color(0, 255, 0, 255));
        // The tag takes no width: the result is that of "ab" and "cd" alone.
        EXPECT_EQ(screen->DrawStringColored(L"ab^FF0000^cd", 10, 5, -1), ab + cd);
        EXPECT_EQ(*screen->GetColor(), Color(255, 0, 0, 255)); // the tag's colour stays
        Ink green = inkIn(Rect(0, 0, kWidth, 35), GreenInk);
        Ink red = inkIn(Rect(0, 0, kWidth, 35), RedInk);
        ASSERT_TRUE(green.found() && red.found());
        EXPECT_GE(green.left, 10);
        // One pixel of slack on either side of the border between the words allows for smoothed
        // glyph edges.
        EXPECT_LE(green.right, 10 + ab + 1);
        EXPECT_GE(red.left, 10 + ab - 1);
        EXPECT_LE(red.right, 10 + ab + cd + 1);

        // The text starts blue, turns red at the tag and returns to blue, so "ab" is red and "cd"
        // blue. The ink is sought in rows 35 to 69 only, which keeps the first line out of it.
        screen->SetColor(Color(0, 0, 255, 255));
        screen->DrawStringColored(L"^FF0000^ab^oldclr^cd", 10, 40, -1);
        EXPECT_GE(inkIn(Rect(0, 35, kWidth, 35), BlueInk).left, 10 + ab - 1);
        EXPECT_GE(inkIn(Rect(0, 35, kWidth, 35), RedInk).left, 10);

        screen->SetColor(Color(0, 255, 0, 255));
        // Colour tags are off in the state here, unlike in DrawStringColored: the width is the
        // same, but no red is drawn and the current colour stays green.
        EXPECT_EQ(screen->WriteString(L"ab^FF0000^cd", 10, 80, 0, -1, true, 0, -1, -1, 1.0f), ab + cd);
        EXPECT_FALSE(inkIn(Rect(0, 75, kWidth, 40), RedInk).found());
        EXPECT_EQ(*screen->GetColor(), Color(0, 255, 0, 255));

        // "^^" is one caret; a tag cut short by the end drops the rest.
        EXPECT_EQ(screen->WriteString(L"a^^b", 0, 0, 0, -1, false, 0, -1, -1, 1.0f), font->StringWidth(L"a^b"));
        EXPECT_EQ(screen->WriteString(L"ab^FF00", 0, 0, 0, -1, false, 0, -1, -1, 1.0f), ab);
        // Starting at character 2 skips "xx", and the 4 after it ends the run before "cd", so only
        // "ab" counts.
        EXPECT_EQ(screen->WriteString(L"xxab^FF0000^cd", 0, 0, 0, -1, false, 2, 4, -1, 1.0f), ab);
    }
}

// Too wide a line shrinks to width / (text width + 8), right-aligned here,
// and moves down by 0.75 x (1 - ratio) x the font's ascent.
TEST_F(GraphicsText, FittedLinesShrinkIntoTheirWidth)
{
    for (auto [name, font] : fonts()) {
        SCOPED_TRACE(name);
        screen->SetFont(font);
        const std::wstring text = L"Hamburg"; // narrower than the window
        const int full = font->StringWidth(text);
        // Half the natural width forces the shrinking. With a full width of 60, the line gets 30
        // pixels and the ratio is 30 / 68, about 0.44.
        const int width = full / 2;
        const float ratio = static_cast<float>(width) / static_cast<float>(full + 8);
        clearTo(kBlack);
        // The unshrunk line is measured first; its ink, scaled by the ratio, predicts the fitted
        // one. The window is cleared in between so that the two pictures do not add up.
        screen->DrawString(text, 10, 10, 1.0f);
        const Ink natural = inkIn(kWindow, AnyInk);
        clearTo(kBlack);
        screen->DrawStringFitted(text, 10, 10, width, 1);
        const Ink fitted = inkIn(kWindow, AnyInk);
        ASSERT_TRUE(natural.found() && fitted.found());
        EXPECT_GE(natural.left, 10);
        EXPECT_LE(fitted.right, 10 + width + 1);
        // The upper bound alone would also pass for a left-aligned line; this one demands that the
        // ink reaches the right edge.
        EXPECT_GE(fitted.right, 10 + width - 3);
        EXPECT_NEAR(fitted.right - fitted.left, (natural.right - natural.left) * ratio, 3.0);
        // The drop is cut to whole pixels: a baseline of 12 at a ratio of 0.44 gives 12 x 0.56 x
        // 0.75 = 5.04, so 5.
        const float drop = static_cast<float>(static_cast<int>(font->GetBaseline() * (1.0f - ratio) * 0.75f));
        // The gap between the drawing position and the top of the ink shrinks with the glyphs, so
        // it is scaled before the drop is added.
        EXPECT_NEAR(fitted.top, 10 + drop + (natural.top - 10) * ratio, 2.0);
    }
}

// Lines break at the last space that fits, a newline always breaks, and a
// character wider than the rectangle stands alone on its line.
TEST_F(GraphicsText, ColouredWrappingBreaksAtSpacesAndNewlines)
{
    for (auto [name, font] : fonts()) {
        SCOPED_TRACE(name);
        screen->SetFont(font);
        const int line = font->GetLineSpacing();
        const int descent = font->GetDescent();
        // Two words fit with 2 pixels to spare, so "ccc" must go to a second line. The height of 0
        // does not limit the text here.
        const Rect rect(10, 10, font->StringWidth(L"aaa bbb") + 2, 0);
        screen->SetColorTagsEnabled(true);
        clearTo(kBlack);
        EXPECT_EQ(screen->WriteWordWrappedColored(rect, L"aaa bbb ^FF0000^ccc", -1, -1, true, 1.0f, false),
                  2 * line + descent);
        const Ink first = inkIn(Rect(0, 0, kWidth, 10 + line), AnyInk);
        // Only red is sought, so white descenders reaching down from the first line are not taken
        // for the second.
        const Ink second = inkIn(Rect(0, 10 + line, kWidth, line), RedInk);
        ASSERT_TRUE(first.found() && second.found());
        EXPECT_LE(first.right, rect.x + rect.width);
        EXPECT_LE(second.left, 10 + 2);
        EXPECT_LE(second.right, 10 + font->StringWidth(L"ccc") + 1);
        EXPECT_EQ(*screen->GetColor(), Color(255, 255, 255, 255)); // the block's colour comes back

        // Each "W" is wider than 2 pixels and takes its own line, and a newline at the end opens
        // an empty one. Empty text has no lines, yet the descent is still returned.
        struct Case {
            std::wstring text;
            int width;
            int lines;
        } cases[] = {{L"WW", 2, 2}, {L"a\nb", 100, 2}, {L"a\n", 100, 2}, {L"a b", 100, 1}, {L"", 100, 0}};
        for (const Case &c : cases)
            EXPECT_EQ(screen->WriteWordWrappedColored(Rect(0, 0, c.width, 0), c.text, -1, -1, false, 1.0f, false),
                      c.lines * line + descent)
                << WStringToString(c.text);
        // A line height of 7 replaces the font's own spacing. With the last argument true the
        // result is one line's height, although a width of 1 would otherwise break the text.
        EXPECT_EQ(screen->WriteWordWrappedColored(Rect(0, 0, 1, 0), L"a b c", 7, -1, false, 1.0f, true), 7 + descent);
    }
}

// The face's layout places lines left, right or centred in the width;
// trailing words go until the text fits the rectangle's height.
TEST_F(GraphicsText, LaidOutTextFollowsItsAlignment)
{
    for (auto [name, font] : fonts()) {
        SCOPED_TRACE(name);
        screen->SetFont(font);
        // For a text 20 pixels wide in the 140 from x = 10, the left edge is expected at 10
        // (left), 130 (right) or 70 (centred).
        const int hi = font->StringWidth(L"Hi");
        struct Case {
            int align;
            int expectedLeft;
        } cases[] = {{-1, 10}, {1, 10 + 140 - hi}, {0, 10 + (140 - hi) / 2}};
        for (const Case &c : cases) {
            clearTo(kBlack);
            screen->DrawStringInRect(L"Hi", 10, 10, 140, -1, c.align, true);
            const Ink ink = inkIn(kWindow, AnyInk);
            ASSERT_TRUE(ink.found());
            // A glyph's ink may begin slightly beside its drawing position, hence the tolerance.
            EXPECT_NEAR(ink.left, c.expectedLeft, 2.0) << c.align;
            EXPECT_LE(ink.right, c.expectedLeft + hi + 1) << c.align;
        }

        // Wide enough for the longest word, but too narrow for all three on one line.
        const Rect narrow(0, 0, font->StringWidth(L"three") + 4, 0);
        const int oneLine = screen->MeasureStringInRectR(L"one", narrow, -1, -1);
        const int threeLines = screen->MeasureStringInRectXY(L"one two three", narrow.width, -1, -1);
        EXPECT_GT(threeLines, oneLine);
        // The rectangle is exactly one line high, so words are dropped from the end until the
        // height returned is that of "one".
        const int kept = screen->WriteWordWrapped(Rect(0, 0, narrow.width, oneLine), L"one two three", -1, -1, false);
        EXPECT_EQ(kept, oneLine);
        EXPECT_EQ(screen->WriteWordWrapped(Rect(0, 0, 0, 50), L"one", -1, -1, false), 0);
    }
}

TEST_F(GraphicsText, ClippedLinesStopAtTheClipsRightEdge)
{
    for (auto [name, font] : fonts()) {
        SCOPED_TRACE(name);
        screen->SetFont(font);
        const int ab = font->StringWidth(L"ab");
        clearTo(kBlack);
        // The clip ends where "b" does, so "cd" lies wholly beyond it.
        screen->SetClipRect(0, 0, 10 + ab, kHeight);
        screen->DrawStringClipped(L"abcd", 10, 10);
        screen->ClearClipRect();
        const Ink ink = inkIn(kWindow, AnyInk);
        ASSERT_TRUE(ink.found());
        EXPECT_LE(ink.right, 10 + ab + 1);
    }
    // Without a font, both calls return 0 instead of failing.
    screen->SetFont(nullptr);
    EXPECT_EQ(screen->WriteString(L"ab", 0, 0, 0, -1, true, 0, -1, -1, 1.0f), 0);
    EXPECT_EQ(screen->DrawStringInRect(L"ab", 0, 0, 50, -1, -1, true), 0);
}

// A text sample of both faces with tags and wrapping, drawn into a render
// buffer and read back, against the picture this renderer made of it.
// ADVENTURE_UPDATE_READBACK=1 writes the picture anew.
TEST_F(GraphicsText, TextSampleReadback)
{
    auto buffer = makeTarget(kWidth, kHeight);
    {
        // The context lives only in this block; when it goes, it ends the buffer's open target,
        // and the buffer can then be shown as an image.
        std::unique_ptr<Graphics> graphics(CreateGraphics(buffer.get()));
        graphics->SetColor(Color(255, 255, 255, 255));
        graphics->SetFont(bitmap.get());
        graphics->DrawString(L"Bitmap: Quick fox", 4, 2, 1.0f);
        // Wrapped text follows the state's tag setting, so it must be on before the tagged line is
        // written.
        graphics->SetColorTagsEnabled(true);
        graphics->WriteWordWrappedColored(
            Rect(4, 24, 150, 0), L"Tags ^FF4040^red^oldclr^ and ^40FF40^green^oldclr^ wrap", -1, -1, true, 1.0f, false);
        graphics->SetFont(trueType.get());
        graphics->SetColor(Color(255, 220, 120, 255));
        graphics->DrawStringInRect(L"TrueType: centred text laid out by the face", 4, 76, 150, -1, 0, true);
    }
    clearTo(kBlack);
    showOnScreen(buffer.get(), 0, 0);
    const std::vector<uint32_t> actual = readWindow();

    const std::string reference = std::string(ADVENTURE_TESTS_DIR) + "/data/graphics/text_sample.png";
    KImageData picture;
    // Only the exact value "1" rewrites the picture. The new file is then read and compared like
    // any other, so an updating run also tests the encoding and decoding.
    if (const char *update = std::getenv("ADVENTURE_UPDATE_READBACK"); update && std::string(update) == "1") {
        const imagetest::Bytes written =
            imagetest::encodePixels(actual, kWidth, kHeight, false, getImageFormat(reference.c_str()));
        ASSERT_FALSE(written.empty());
        testsupport::writeFile(reference, std::string(written.begin(), written.end()));
    }
    const std::string bytes = testsupport::readFile(reference);
    ASSERT_TRUE(decodeImageData(picture, getImageFormat(reference.c_str()),
                                reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()));
    // The size is checked before the loop, which uses one index for both pictures.
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    int inked = 0, differing = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
        // Ink is counted in the reference, so a blank reference cannot pass by matching a blank
        // drawing.
        inked += AnyInk(picture.pixels[i]) ? 1 : 0;
        differing += sameColour(actual[i], picture.pixels[i], 48) ? 0 : 1;
    }
    EXPECT_GT(inked, 500); // the sample is there to compare
    // Up to one pixel in 200 may be off by more than 48 in some channel: 96 of the 19200 in a
    // window of 160 by 120.
    EXPECT_LE(differing, static_cast<int>(actual.size()) / 200);
}

} // namespace
