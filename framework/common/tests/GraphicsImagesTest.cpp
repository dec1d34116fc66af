// The drawing context's image operations over a real OpenGL window: a
// picture of four coloured quarters drawn whole, in parts, by cel, stretched,
// mirrored, rotated, through matrices and as textured triangles and meshes,
// read back from the window.
#include "framework/common/graphics/Graphics.h"
#include "framework/common/graphics/QvTransform.h"
#include "framework/common/media/QvImageDidor.h"
#include "framework/common/tests/GraphicsOnGL.h"

#include <functional>
#include <numbers>

using namespace QVCommon;

namespace {

constexpr int kSide = 20; // quarters of 10 x 10
constexpr float kPi = std::numbers::pi_v<float>;

// Red, green / blue, white.
std::unique_ptr<CImageBase> quarters()
{
    auto image = std::make_unique<QvImageDidor>();
    std::vector<uint32_t> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            pixels[y * kSide + x] = y < 10 ? (x < 10 ? kRed : kGreen) : (x < 10 ? kBlue : kWhite);
    image->SetBits(pixels.data(), kSide, kSide);
    // Without filtering, pixels along the borders between quarters are not blended when the
    // picture is stretched, so probes read pure colours.
    image->SetNoFiltering(true);
    return image;
}

// The quarters' centres of a picture drawn with its top-left at (x, y) and
// quarters of `quarter` pixels, in the order red, green, blue, white as drawn.
std::vector<Probe> quartersAt(int x, int y, uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, int quarter = 10)
{
    // Besides the four centres, two probes just outside the left and right edges must stay black,
    // which catches a picture drawn too large or shifted. At x = 10 with quarters of 10, the
    // centres are at 15 and 25 and the outside probes at 8 and 31.
    const int h = quarter / 2;
    return {{x + h, y + h, tl},           {x + quarter + h, y + h, tr},
            {x + h, y + quarter + h, bl}, {x + quarter + h, y + quarter + h, br},
            {x - 2, y + h, kBlack},       {x + 2 * quarter + 1, y + quarter + h, kBlack}};
}

// The default colour, opaque white, leaves the texture's own colours unchanged. Colours are packed
// as 0xAARRGGBB.
TexturedVertex vertex(float x, float y, float u, float v, uint32_t colour = 0xFFFFFFFFu)
{
    return TexturedVertex{x, y, u, v, colour};
}

} // namespace

TEST_F(GraphicsOnGL, ImagesDrawWholeInPartsAndThroughMatrices)
{
    auto image = quarters();
    // Two rows and two columns make each quarter a cel, counted along the rows: red 0, green 1,
    // blue 2, white 3. Cel 5 is therefore 5 % 4 = 1, green, and column 0 of row 1 is blue. Drawing
    // the picture whole is not affected by this.
    image->SetRows(2);
    image->SetCols(2);
    image->SetCelCount(4);
    QvTransform doubled;
    // Drawn centred on (60, 60), the doubled picture is 40 x 40 and starts at 60 - 20 = 40.
    doubled.Scale(2.0f, 2.0f);
    QvTransform halfTurn;
    halfTurn.RotateRad(kPi);
    const Rect green(10, 0, 10, 10);

    using Steps = std::function<void(Graphics &, CImageBase *)>;
    // Each case draws onto a cleared window and lists the pixels to read back with the colours
    // expected there.
    struct Case {
        const char *name;
        Steps draw;
        std::vector<Probe> probes;
    } cases[] = {
        {"whole", [](Graphics &g, CImageBase *i) { g.DrawImageXY(i, 10, 10); },
         quartersAt(10, 10, kRed, kGreen, kBlue, kWhite)},
        {"translated",
         [](Graphics &g, CImageBase *i) {
             // The translation is added to the position: 10 + 30 = 40 and 10 + 5 = 15.
             g.Translate(30, 5);
             g.DrawImageXY(i, 10, 10);
         },
         quartersAt(40, 15, kRed, kGreen, kBlue, kWhite)},
        {"flipped", [](Graphics &g, CImageBase *i) { g.DrawImage(i, 10, 10, true, true); },
         quartersAt(10, 10, kWhite, kBlue, kGreen, kRed)},
        {"part",
         [&](Graphics &g, CImageBase *i) { g.DrawImageSrcXY(i, 50, 50, green); },
         {{55, 55, kGreen}, {49, 55, kBlack}, {60, 55, kBlack}, {55, 60, kBlack}}},
        {"cel modulo the count",
         [](Graphics &g, CImageBase *i) { g.DrawImageCel(i, 50, 50, 5); },
         {{55, 55, kGreen}, {60, 55, kBlack}}},
        {"cel scaled into a rectangle",
         [](Graphics &g, CImageBase *i) { g.DrawImageCelRect(i, Rect(50, 50, 20, 20), 0, 1); },
         {{51, 51, kBlue}, {68, 68, kBlue}, {70, 60, kBlack}}},
        {"float position",
         [&](Graphics &g, CImageBase *i) { g.DrawImageF(i, 50.0f, 50.0f, green); },
         {{51, 51, kGreen}, {58, 58, kGreen}, {49, 55, kBlack}, {61, 55, kBlack}}},
        {"stretched", [](Graphics &g, CImageBase *i) { g.DrawImageStretched(i, 10, 10, 40, 40); },
         quartersAt(10, 10, kRed, kGreen, kBlue, kWhite, 20)},
        {"stretched part",
         [&](Graphics &g, CImageBase *i) { g.DrawImageStretchedSrc(i, 10, 10, 30, 30, &green); },
         {{12, 12, kGreen}, {37, 37, kGreen}, {41, 20, kBlack}}},
        {"rectangle scaled",
         [](Graphics &g, CImageBase *i) { g.DrawImageRectScaled(i, Rect(10, 10, 40, 40), Rect(0, 0, 20, 20)); },
         quartersAt(10, 10, kRed, kGreen, kBlue, kWhite, 20)},
        {"mirrored", [](Graphics &g, CImageBase *i) { g.DrawImageMirror(i, 10, 10, true); },
         quartersAt(10, 10, kGreen, kRed, kWhite, kBlue)},
        {"mirrored and scaled",
         [](Graphics &g, CImageBase *i) { g.DrawImageMirrorRect(i, Rect(10, 10, 40, 40), Rect(0, 0, 20, 20), true); },
         quartersAt(10, 10, kGreen, kRed, kWhite, kBlue, 20)},
        {"half turn about its own centre, whatever centre is given",
         [](Graphics &g, CImageBase *i) { g.DrawImageRotated(i, 10.0f, 10.0f, kPi, 0.0f, 0.0f, nullptr); },
         quartersAt(10, 10, kWhite, kBlue, kGreen, kRed)},
        {"quarter turn: a positive angle turns against the clock on the screen",
         [](Graphics &g, CImageBase *i) { g.DrawImageRotatedSrc(i, 10.0f, 10.0f, kPi / 2, nullptr); },
         quartersAt(10, 10, kGreen, kWhite, kRed, kBlue)},
        {"transform's matrix, centred on the point",
         [&](Graphics &g, CImageBase *i) { g.DrawImageTransformedWhole(i, &doubled, 60.0f, 60.0f); },
         quartersAt(40, 40, kRed, kGreen, kBlue, kWhite, 20)},
        {"matrix turning a part",
         [&](Graphics &g, CImageBase *i) {
             // The upper half, 20 x 10, is centred on (60, 60) and covers 50 to 70 by 55 to 65.
             // The half turn swaps its ends, so green is on the left and red on the right.
             g.DrawImageMatrixSrc(i, halfTurn.GetMatrix(), Rect(0, 0, 20, 10), 60.0f, 60.0f);
         },
         {{55, 57, kGreen}, {65, 63, kRed}, {60, 67, kBlack}, {72, 60, kBlack}}},
        {"part running off the picture is cut",
         [](Graphics &g, CImageBase *i) {
             // The part asks for 30 x 30 pixels from (10, 10), but the picture ends at 20, which
             // leaves the white 10 x 10 quarter. That remainder is what gets centred on (60, 60),
             // covering 55 to 65.
             g.DrawImageMatrix(i, Matrix3::Identity(), Rect(10, 10, 30, 30), Rect(), 60.0f, 60.0f);
         },
         {{57, 57, kWhite}, {62, 62, kWhite}, {66, 60, kBlack}, {60, 66, kBlack}}},
        {"null image",
         [](Graphics &g, CImageBase *) {
             // A null picture must draw nothing and leave the window black.
             g.DrawImageXY(nullptr, 10, 10);
             g.DrawImageWhole(nullptr, 1, 1);
         },
         {{15, 15, kBlack}}},
        {"empty part",
         [](Graphics &g, CImageBase *i) { g.DrawImageRectScaled(i, Rect(10, 10, 20, 20), Rect(0, 0, 0, 20)); },
         {{15, 15, kBlack}}},
    };
    for (const Case &c : cases) {
        clearTo(kBlack);
        // The saved state keeps one case's changes, such as the translation, from moving the
        // pictures of the next.
        screen->PushState();
        c.draw(*screen, image.get());
        screen->PopState();
        expectPixels(c.probes, c.name);
    }
}

// The current colour tints images only when asked; the draw mode chooses the blending.
TEST_F(GraphicsOnGL, ImagesTakeColourAndDrawMode)
{
    auto white = makeFilledImage(10, 10, kWhite);
    auto grey = makeFilledImage(10, 10, rgba(100, 100, 100));
    clearTo(rgba(50, 50, 50));
    screen->SetColor(Color(255, 0, 0, 255));
    screen->DrawImageXY(white.get(), 10, 10);
    screen->SetColorizeImages(true);
    screen->DrawImageXY(white.get(), 30, 10);
    // Tinting is switched off again before the grey picture; otherwise red would take away its
    // green and blue and the sum would not be grey.
    screen->SetColorizeImages(false);
    // Mode 1 adds the picture to what is already there: 50 + 100 = 150 in each channel.
    screen->SetDrawMode(1);
    screen->DrawImageXY(grey.get(), 50, 10);
    expectPixels({{15, 15, kWhite}, {35, 15, kRed}, {55, 15, rgba(150, 150, 150)}}, "tint and add", 2);
}

// Triangles take their texture coordinates across the picture and their
// vertex colours; the translation does not move them.
TEST_F(GraphicsOnGL, TexturedTrianglesAndMeshes)
{
    auto image = quarters();
    auto white = makeFilledImage(4, 4, kWhite);
    // 3 x 2 vertices: two quads side by side, the left showing the red and
    // blue quarters, the right the green and white ones.
    const TexturedVertex mesh[] = {vertex(10, 10, 0, 0), vertex(30, 10, 0.5f, 0), vertex(50, 10, 1, 0),
                                   vertex(10, 50, 0, 1), vertex(30, 50, 0.5f, 1), vertex(50, 50, 1, 1)};
    const TexturedVertex corners[] = {vertex(60, 10, 0, 0), vertex(100, 10, 1, 0), vertex(60, 50, 0, 1),
                                      vertex(100, 50, 1, 1)};
    // Two triangles that share the diagonal between corners 1 and 2 and together fill the square.
    // The count passed to DrawTrianglesTex is that of triangles, not of indices.
    const int triples[] = {0, 1, 2, 2, 1, 3};
    // This triangle covers just the upper left half of its square. The texture is white, so the
    // green comes from the vertices alone.
    const TexturedTriangle tinted[] = {{{vertex(110, 60, 0, 0, 0xFF00FF00u), vertex(150, 60, 1, 0, 0xFF00FF00u),
                                         vertex(110, 100, 0, 1, 0xFF00FF00u)}}};

    // Set on purpose before the drawing: the probes below use the untranslated coordinates, so a
    // translation that took effect would make them fail.
    screen->Translate(100, 100);
    // 3 and 2 are the vertices per row and the number of rows, so the six vertices make 2 x 1
    // quads.
    screen->DrawMesh(image.get(), mesh, 3, 2, false);
    screen->DrawTrianglesTex(image.get(), corners, 2, triples, false);
    screen->BeginBatch(white.get());
    screen->DrawPolyTex(white.get(), tinted, 1, true);
    screen->EndBatch();
    // The slanted edge runs along x + y = 110: the probe at (12, 62) is inside and red, the one at
    // (48, 98) is beyond it and stays black.
    screen->DrawTriangleTex(white.get(), vertex(10, 60, 0, 0, 0xFFFF0000u), vertex(50, 60, 1, 0, 0xFFFF0000u),
                            vertex(10, 100, 0, 1, 0xFFFF0000u), false);
    expectPixels({{12, 12, kRed},
                  {28, 12, kRed},
                  {32, 12, kGreen},
                  {48, 48, kWhite},
                  {12, 48, kBlue},
                  {62, 12, kRed},
                  {98, 48, kWhite},
                  {112, 62, kGreen},
                  {148, 98, kBlack}, // the far half of the tinted quad is not drawn
                  {12, 62, kRed},
                  {48, 98, kBlack}},
                 "triangles");
}
