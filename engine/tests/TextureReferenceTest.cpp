// The blit family against a slow, obviously right CPU model of the same
// draws: each destination pixel centre is mapped back into the source, the
// texel found by nearest sampling is tinted and blended with the GL's blend
// equation, and the result must match the GL's picture within rounding.
#include "GLTestWindow.h"

#include "engine/texture/tile_plan.h"

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// Small sizes that the 3 x 4 tiles do not divide evenly: the columns are 3, 3 and 2 wide, the rows
// 4 and 2 high.
constexpr int kImageW = 8;
constexpr int kImageH = 6;
constexpr int kArea = 400; // every case draws inside (0, 0)-(400, 400)
// Red is the lowest byte and alpha the highest, so this is red 40, green 80, blue 120, opaque. No
// channel is 0 or 255, which lets both darkening and brightening show.
constexpr uint32_t kBackground = 0xFF785028u;
constexpr int kTolerance = 3;

// No texel is wholly transparent, so that edge bleeding changes nothing the model must know.
std::vector<uint32_t> testImage()
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kImageH; ++y)
        for (int x = 0; x < kImageW; ++x) {
            // Red rises by 30 per column and green by 40 per row, so a texel taken from the wrong
            // place differs by far more than kTolerance before blending. The largest values, 220
            // and 205, still fit in a byte.
            const uint32_t r = 30 * x + 10, g = 40 * y + 5, b = (x * y * 13) % 256;
            // Alpha steps through 255, 195, 135 and 75. At (1, 1) the remainder is 3, which gives
            // 75.
            const uint32_t a = 255 - ((x + 2 * y) % 4) * 60;
            pixels.push_back(r | (g << 8) | (b << 16) | (a << 24));
        }
    return pixels;
}

enum class Op { Plain, Blended, Transformed, BlendedTransformed, Stretched };

// One draw, given both to GL and to the model. The defaults draw the whole image, unscaled and
// opaque. Cases name their fields, and those names must follow the order of declaration here.
struct Case {
    const char *name;
    Op op;
    float sx1 = 0, sy1 = 0, sx2 = kImageW, sy2 = kImageH;
    float dx = 0, dy = 0;
    float angle = 0, zoom = 1, alpha = 1;
    bool flipX = false, flipY = false;
    // Moves the pivot away from the middle of the rectangle: in source pixels, or in destination
    // pixels when stretched.
    float centreX = 0, centreY = 0;
    float dx2 = 0, dy2 = 0; // Stretched: the destination's bottom-right corner
    std::function<void(KGraphic &)> setup = nullptr;
    GLenum source = GL_SRC_ALPHA, destination = GL_ONE_MINUS_SRC_ALPHA; // the pair the setup leaves
    float tint[4] = {1, 1, 1, 1};                                      // the blit colour the setup leaves
    bool untiledOnly = false;
};

// Passes on only what each method takes, while the model reads angle, zoom and centre for every op
// but Stretched, and alpha for every blended one. A Plain or Blended case must therefore leave
// those fields at their defaults, or the two pictures would differ for no fault of the blit.
void draw(KGraphic &texture, const Case &c)
{
    switch (c.op) {
    case Op::Plain:
        texture.drawImageF(c.sx1, c.sy1, c.sx2, c.sy2, c.dx, c.dy, c.flipX, c.flipY);
        break;
    case Op::Blended:
        texture.drawImageBlendedF(c.sx1, c.sy1, c.sx2, c.sy2, c.dx, c.dy, c.flipX, c.flipY);
        break;
    case Op::Transformed:
        texture.drawImageTransformedF(c.sx1, c.sy1, c.sx2, c.sy2, c.dx, c.dy, c.angle, c.zoom, c.flipX, c.flipY,
                                      c.centreX, c.centreY);
        break;
    case Op::BlendedTransformed:
        texture.drawImageBlendedTransformedF(c.sx1, c.sy1, c.sx2, c.sy2, c.dx, c.dy, c.angle, c.zoom, c.alpha,
                                             c.flipX, c.flipY, c.centreX, c.centreY);
        break;
    case Op::Stretched:
        texture.drawImageStretched(c.sx1, c.sy1, c.sx2, c.sy2, c.dx, c.dy, c.dx2, c.dy2, c.alpha, c.angle, c.flipX,
                                   c.flipY, c.centreX, c.centreY);
        break;
    }
}

struct Colour {
    double r, g, b, a;
};

Colour unpack(uint32_t p)
{
    return {channel(p, 0) / 255.0, channel(p, 1) / 255.0, channel(p, 2) / 255.0, channel(p, 3) / 255.0};
}

// Clamping first makes sums above 1 saturate, as they do in a fixed-point framebuffer. Rounding is
// to the nearest step: 0.5 becomes 127.5 and is stored as 128.
uint32_t pack(const Colour &c)
{
    auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

// Gives one factor per channel, for either side of the blend equation; s is the tinted texel and d
// the pixel already there. A colour factor returns the whole colour, so alpha is multiplied by
// alpha.
Colour factor(GLenum f, const Colour &s, const Colour &d)
{
    switch (f) {
    case GL_ZERO:
        return {0, 0, 0, 0};
    case GL_ONE:
        return {1, 1, 1, 1};
    case GL_SRC_ALPHA:
        return {s.a, s.a, s.a, s.a};
    case GL_ONE_MINUS_SRC_ALPHA:
        return {1 - s.a, 1 - s.a, 1 - s.a, 1 - s.a};
    case GL_SRC_COLOR:
        return s;
    case GL_DST_COLOR:
        return d;
    default:
        // A factor the model lacks fails the test by name instead of turning up as a puzzling
        // difference in pixels.
        ADD_FAILURE() << "the model has no factor " << f;
        return {0, 0, 0, 0};
    }
}

// The model: the picture the case must leave on a canvas of the background colour.
std::vector<uint32_t> model(const Case &c, const std::vector<uint32_t> &image)
{
    std::vector<uint32_t> canvas(kArea * kArea, kBackground);
    const bool blended = c.op != Op::Plain && c.op != Op::Transformed;
    const double w = c.sx2 - c.sx1, h = c.sy2 - c.sy1;
    // These cases must leave the background untouched. Zoom 0 also has to leave here because the
    // scale is a divisor below.
    if (c.zoom <= 0 || (blended && c.alpha <= 0))
        return canvas;
    // Screen = pivot + R * (S * local - o): local is the offset into the source rectangle.
    double sxScale = c.zoom, syScale = c.zoom, ox, oy, px, py;
    // The scale comes from the two rectangles: 8 x 6 pixels stretched to 24 x 12 give 3 and 2. The
    // pivot is measured in destination pixels, so the centre offset is not scaled. In the turned
    // case ox is 18 / 2 + 3 = 12 and the pivot's x is 212.
    if (c.op == Op::Stretched) {
        const double dw = c.dx2 - c.dx, dh = c.dy2 - c.dy;
        sxScale = dw / w;
        syScale = dh / h;
        ox = dw / 2 + c.centreX;
        oy = dh / 2 + c.centreY;
        px = c.dx + ox;
        py = c.dy + oy;
    } else {
        // The pivot's place on screen uses the unscaled offset and the way back to the corner the
        // scaled one, so the picture grows about the pivot. For zoom 2 at (50, 60) the pivot is
        // (54, 63) and ox, oy are 8 and 6, so the picture spans (46, 57) to (62, 69).
        const double sox = w / 2 + c.centreX, soy = h / 2 + c.centreY;
        px = c.dx + sox;
        py = c.dy + soy;
        ox = sox * c.zoom;
        oy = soy * c.zoom;
    }
    // Counter-clockwise on screen, where y grows downward.
    const double radians = c.angle * M_PI / 180.0, cs = std::cos(radians), sn = std::sin(radians);
    // The unblended ops take no alpha, so theirs counts as 1.
    const double vertexAlpha = blended ? c.alpha : 1.0;
    for (int y = 0; y < kArea; ++y) {
        for (int x = 0; x < kArea; ++x) {
            // Half a pixel is added because GL samples at pixel centres.
            const double rx = x + 0.5 - px, ry = y + 0.5 - py;
            // In the quarter turn about (54, 63), pixel (54, 60) has rx 0.5 and ry -2.5. That
            // turns back to ux 2.5, uy 0.5 and lands in texel (6, 3): the image's right side now
            // points up.
            const double ux = cs * rx - sn * ry, uy = sn * rx + cs * ry; // rotation undone
            const double lx = (ux + ox) / sxScale, ly = (uy + oy) / syScale;
            // The left and top edges belong to the rectangle, the right and bottom ones do not. At
            // dx 30.25 pixel 30 gives lx 0.25 and is drawn, while pixel 38 gives 8.25 and is not.
            if (lx < 0 || ly < 0 || lx >= w || ly >= h)
                continue;
            // A flip mirrors inside the source rectangle, not the whole image. With sx2 = 8, an lx
            // of 0.5 reads u = 7.5, which is column 7.
            const double u = c.flipX ? c.sx2 - lx : c.sx1 + lx;
            const double v = c.flipY ? c.sy2 - ly : c.sy1 + ly;
            // The cast alone would round -0.3 up to 0 and read column 0; floor gives -1, which the
            // next test rejects.
            const int tx = static_cast<int>(std::floor(u)), ty = static_cast<int>(std::floor(v));
            if (tx < 0 || ty < 0 || tx >= kImageW || ty >= kImageH)
                continue;
            const Colour t = unpack(image[ty * kImageW + tx]);
            const Colour s{t.r * c.tint[0], t.g * c.tint[1], t.b * c.tint[2], t.a * c.tint[3] * vertexAlpha};
            uint32_t &out = canvas[y * kArea + x];
            // Without blending the texel replaces the pixel, its alpha included.
            if (!blended) {
                out = pack(s);
                continue;
            }
            const Colour d = unpack(out);
            // Both factors are computed from the old pixel before it is overwritten. Alpha goes
            // through the same equation as the colours: in the erase case an opaque texel has
            // factors 0 and 0 and leaves the pixel wholly zero.
            const Colour fs = factor(c.source, s, d), fd = factor(c.destination, s, d);
            out = pack({s.r * fs.r + d.r * fd.r, s.g * fs.g + d.g * fd.g, s.b * fs.b + d.b * fd.b,
                        s.a * fs.a + d.a * fd.a});
        }
    }
    return canvas;
}

std::vector<Case> cases()
{
    // The mode is captured by value because the setup runs long after this call has returned.
    const auto mode = [](int m) { return [m](KGraphic &t) { t.setAlphaMode(m); }; };
    // The model never runs a setup, so source, destination and tint must state by hand what the
    // setup leaves behind. Mode 7 is set after mode 0 because the additive pair differs from the
    // default one, so a mode 7 that reset the pair would be noticed.
    std::vector<Case> all = {
        {.name = "drawImage", .op = Op::Plain, .dx = 10, .dy = 20},
        {.name = "drawImage flip x", .op = Op::Plain, .dx = 10, .dy = 20, .flipX = true},
        {.name = "drawImage flip y", .op = Op::Plain, .dx = 10, .dy = 20, .flipY = true},
        {.name = "drawImage both flips", .op = Op::Plain, .dx = 10, .dy = 20, .flipX = true, .flipY = true},
        {.name = "drawImage part", .op = Op::Plain, .sx1 = 2, .sy1 = 1, .sx2 = 7, .sy2 = 5, .dx = 100, .dy = 50},
        {.name = "drawImageF fractional", .op = Op::Plain, .dx = 30.25f, .dy = 40.75f},
        {.name = "drawImageBlended", .op = Op::Blended, .dx = 10, .dy = 20},
        {.name = "quarter turn", .op = Op::Transformed, .dx = 50, .dy = 60, .angle = 90},
        {.name = "zoom 2", .op = Op::Transformed, .dx = 50, .dy = 60, .zoom = 2},
        {.name = "zoom 3 about a moved centre, half turn, flip x",
         .op = Op::Transformed,
         .dx = 150,
         .dy = 160,
         .angle = 180,
         .zoom = 3,
         .flipX = true,
         .centreX = 2,
         .centreY = 1},
        {.name = "zoom 0 draws nothing", .op = Op::Transformed, .dx = 50, .dy = 60, .zoom = 0},
        {.name = "blended three-quarter turn at half alpha",
         .op = Op::BlendedTransformed,
         .dx = 70,
         .dy = 80,
         .angle = 270,
         .zoom = 2,
         .alpha = 0.5f,
         .flipY = true},
        {.name = "alpha 0 draws nothing", .op = Op::BlendedTransformed, .dx = 70, .dy = 80, .alpha = 0},
        {.name = "mode 0 additive", .op = Op::Blended, .dx = 10, .dy = 20, .setup = mode(0), .destination = GL_ONE},
        {.name = "mode 1 normal", .op = Op::Blended, .dx = 10, .dy = 20, .setup = mode(1)},
        {.name = "mode 2 premultiplied", .op = Op::Blended, .dx = 10, .dy = 20, .setup = mode(2), .source = GL_ONE},
        {.name = "mode 3 erase", .op = Op::Blended, .dx = 10, .dy = 20, .setup = mode(3), .source = GL_ZERO},
        {.name = "mode 4 additive",
         .op = Op::Blended,
         .dx = 10,
         .dy = 20,
         .setup = mode(4),
         .destination = GL_ONE},
        {.name = "mode 5 multiply",
         .op = Op::Blended,
         .dx = 10,
         .dy = 20,
         .setup = mode(5),
         .source = GL_ZERO,
         .destination = GL_SRC_COLOR},
        {.name = "mode 7 keeps the pair",
         .op = Op::Blended,
         .dx = 10,
         .dy = 20,
         .setup = [](KGraphic &t) { t.setAlphaMode(0), t.setAlphaMode(7); },
         .destination = GL_ONE},
        {.name = "unknown blend codes",
         .op = Op::Blended,
         .dx = 10,
         .dy = 20,
         .setup = [](KGraphic &t) { t.setBlendFactors(42, 42); },
         .destination = GL_ONE},
        {.name = "blend codes dst colour, zero",
         .op = Op::Blended,
         .dx = 10,
         .dy = 20,
         .setup = [](KGraphic &t) { t.setBlendFactors(2, 0); },
         .source = GL_DST_COLOR,
         .destination = GL_ZERO},
        {.name = "blit colour, blended at half alpha",
         .op = Op::BlendedTransformed,
         .dx = 10,
         .dy = 20,
         .alpha = 0.5f,
         .setup = [](KGraphic &t) { t.setBlitColor(0.5f, 1, 0.25f, 0.5f); },
         .tint = {0.5f, 1, 0.25f, 0.5f}},
        {.name = "blit colour, unblended",
         .op = Op::Plain,
         .dx = 10,
         .dy = 20,
         .setup = [](KGraphic &t) { t.setBlitColor(0.5f, 1, 0.25f, 1); },
         .tint = {0.5f, 1, 0.25f, 1}},
        {.name = "stretched",
         .op = Op::Stretched,
         .dx = 200,
         .dy = 100,
         .alpha = 0.75f,
         .dx2 = 224,
         .dy2 = 112,
         .untiledOnly = true},
        {.name = "stretched, turned, flipped, moved centre",
         .op = Op::Stretched,
         .sx1 = 1,
         .sy1 = 1,
         .sx2 = 7,
         .sy2 = 5,
         .dx = 200,
         .dy = 200,
         .angle = 90,
         .alpha = 1,
         .flipY = true,
         .centreX = 3,
         .centreY = -2,
         .dx2 = 218,
         .dy2 = 216,
         .untiledOnly = true},
    };
    return all;
}

// How a run makes its textures: whether rectangular sizes may be used, and whether the image is
// cut into tiles.
struct Variant {
    bool rectangles;
    bool tiled;
};

class TextureReference : public GLTestWindow, public ::testing::WithParamInterface<Variant> {};

TEST_P(TextureReference, BlitsMatchTheModel)
{
    const Variant variant = GetParam();
    // Set before the first texture is made, so that every texture of the run is created under the
    // variant's rule.
    forceCapabilities(variant.rectangles, true);
    const std::vector<uint32_t> image = testImage();
    // Tiled: six textures of at most 3 x 4 pixels each.
    KTileRecord plan[kMaxTileRecords];
    // Eight columns in steps of 3 need three tiles and six rows in steps of 4 need two, hence 6.
    ASSERT_EQ(buildTilePlan(kImageW, kImageH, 3, 4, plan), 6);

    for (const Case &c : cases()) {
        if (variant.tiled && c.untiledOnly)
            continue;
        SCOPED_TRACE(c.name);
        clearTo(kBackground);
        // Each case gets a new texture, so a blend pair or blit colour left by one setup cannot
        // reach the next case.
        std::unique_ptr<KGraphic> texture = makeTexture(image, kImageW, kImageH, variant.tiled, plan);
        // Makes sure the variant really runs the path it is named after.
        ASSERT_EQ(texture->isTiled(), variant.tiled);
        if (c.setup)
            c.setup(*texture);
        draw(*texture, c);
        const std::vector<uint32_t> actual = readBack(0, 0, kArea, kArea);
        // Both pictures are kArea wide with the top row first, so the same index means the same
        // pixel in each.
        const std::vector<uint32_t> expected = model(c, image);
        int mismatches = 0;
        for (int i = 0; i < kArea * kArea; ++i) {
            if (sameColour(actual[i], expected[i], kTolerance))
                continue;
            // Only the first three differences are printed, as a misplaced draw could give
            // hundreds. Counting goes on, so the check after the loop reports the full number.
            if (++mismatches <= 3)
                ADD_FAILURE() << "pixel (" << i % kArea << ", " << i / kArea << "): GL " << std::hex << actual[i]
                              << ", model " << expected[i];
        }
        EXPECT_EQ(mismatches, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, TextureReference,
                         ::testing::Values(Variant{true, false}, Variant{false, false}, Variant{true, true},
                                           Variant{false, true}),
                         [](const ::testing::TestParamInfo<Variant> &info) {
                             // GoogleTest wants these names to be unique and free of spaces and
                             // punctuation, for example PowerOfTwoTiled.
                             return std::string(info.param.rectangles ? "Rectangles" : "PowerOfTwo") +
                                    (info.param.tiled ? "Tiled" : "Untiled");
                         });

// A source rectangle that starts left of a tiled image draws the image that
// much further right and nothing for the missing part.
TEST_F(GLTestWindow, TiledSourceStartingLeftOfTheImageShiftsIt)
{
    const std::vector<uint32_t> image = testImage();
    KTileRecord plan[kMaxTileRecords];
    ASSERT_EQ(buildTilePlan(kImageW, kImageH, 3, 4, plan), 6);
    clearTo(kBackground);
    std::unique_ptr<KGraphic> texture = makeTexture(image, kImageW, kImageH, true, plan);
    // The source is 18 wide, from -10 to 8, and its left edge goes to x = 20, so image column 0
    // belongs at x = 30.
    texture->drawImage(-10, 0, kImageW, kImageH, 20, 30, false, false);
    const std::vector<uint32_t> actual = readBack(20, 30, kImageW + 10, kImageH);
    for (int y = 0; y < kImageH; ++y)
        for (int x = 0; x < kImageW + 10; ++x) {
            // Columns 0 to 9 of the strip are the missing part. Column 10 is image column 0, and
            // column 17 is the last one, 7.
            const uint32_t expected = x < 10 ? kBackground : image[y * kImageW + x - 10];
            EXPECT_TRUE(sameColour(actual[y * (kImageW + 10) + x], expected)) << x << ", " << y;
        }
}

} // namespace
