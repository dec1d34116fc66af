/*
 * Draws through a renderer's textures onto a scripted device and checks what reached it: vertices,
 * bound textures, the world matrix and state calls. The fixture loads a small picture held in one
 * texture and an 800 x 600 tiled one, then clears the record, so a test sees just the calls of its
 * own draws. A typical test sets a mode, draws, and decodes the vertices of a recorded draw. The
 * renderer's caches outlive the record, so tests that count state calls depend on the order of the
 * draws before them. Screen y runs down and vertex y runs up, so expected y values have their sign
 * turned.
 */
#include "ScriptedD3DTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using platform::d3d::RecordedCall;

namespace {

// Drawing with either Direct3D texture: one protocol, the renderer's own call forms.
template <class Renderer> class D3DTextureDrawing : public ScriptedD3DTest<Renderer> {
protected:
    void SetUp() override
    {
        // The two sides differ and are powers of two, so the texture has the picture's own size
        // and a test can tell u = x / 64 from v = y / 32.
        const std::vector<uint32_t> pixels(64 * 32, 0xFF204080u);
        ASSERT_TRUE(picture->loadPixels(pixels.data(), 64, 32, true, true));
        // With the last flag set this size is cut into tiles over two textures, which the tile
        // tests below count on.
        const std::vector<uint32_t> large(800 * 600, 0xFF808080u);
        ASSERT_TRUE(tiled->loadPixels(large.data(), 800, 600, true, false, true));
        // Creating the textures is recorded too, so without this the tests that expect an empty
        // record would fail.
        forget();
    }
    void TearDown() override
    {
        // Both graphics are released here because members are otherwise destroyed after TearDown,
        // when the base fixture has already done its own teardown.
        picture.reset();
        tiled.reset();
        ScriptedD3DTest<Renderer>::TearDown();
    }
    // Starts the call record and the kept draws afresh.
    void forget()
    {
        // Just the two records are emptied. The device's transforms and the renderer's idea of the
        // current states stay, so a draw after this sends only what changed since the draw before
        // it.
        this->d3d->calls.clear();
        this->d3d->draws.clear();
    }
    // The values the device got for a render state, in order.
    std::vector<int64_t> renderStates(D3DRENDERSTATETYPE state) const
    {
        // A SetRenderState call is recorded as {state, value}. An empty result means the state was
        // not sent since the last forget(), which the tests use to show that a cached value was
        // not repeated.
        std::vector<int64_t> values;
        for (const RecordedCall &call : this->calls("SetRenderState"))
            if (call.args[0] == state)
                values.push_back(call.args[1]);
        return values;
    }
    // This is the matrix the device holds now, not one kept with a draw, so it has to be read
    // before a later draw replaces it.
    D3DMATRIX world() { return this->d3d->transforms[D3DTS_WORLD]; }

    // Google Test builds a new fixture for each test, so modes and colours set on these two do not
    // carry over from one test to the next.
    std::unique_ptr<typename Renderer::Graphic> picture = std::make_unique<typename Renderer::Graphic>();
    std::unique_ptr<typename Renderer::Graphic> tiled = std::make_unique<typename Renderer::Graphic>();
};

// Every TYPED_TEST below runs once for each renderer in the list. The base class depends on the
// template parameter, which is why inherited members need "this->" there.
TYPED_TEST_SUITE(D3DTextureDrawing, ScriptedD3DRenderers);

// Direct3D 9 binds textures for other users of the device; Direct3D 8 binds none.
using D3D9TextureDrawing = D3DTextureDrawing<ScriptedD3D9Renderer>;

// A point of local vertex space through a row-vector matrix.
std::pair<float, float> placedByWorld(const D3DMATRIX &m, float x, float y)
{
    // The translation sits in the fourth row and z is ignored. For a quarter turn, with m[0][1] =
    // 1 and m[1][0] = -1, the point (-5, 5) goes to (-5, -5) before the translation is added.
    return {x * m.m[0][0] + y * m.m[1][0] + m.m[3][0], x * m.m[0][1] + y * m.m[1][1] + m.m[3][1]};
}

TYPED_TEST(D3DTextureDrawing, PutsVerticesHalfAPixelOffAndPrimitivesOnPixels)
{
    // The source is 10 x 10 and its top-left corner goes to (5, 7). Direct3D 8 and 9 put pixel
    // centres on whole coordinates, so textured corners move by half a pixel to line texels up
    // with pixels: x = 5 - 0.5 = 4.5 and y = -(7 - 0.5) = -6.5.
    this->picture->drawImage(0, 0, 10, 10, 5, 7, false, false);
    this->picture->fillRect(5, 7, 15, 17, 1.0f, 0.0f, 0.0f, 0.5f);
    ASSERT_EQ(this->d3d->draws.size(), 2u);
    const auto image = drawnVertices(this->d3d->draws[0]);
    ASSERT_EQ(image.size(), 4u);
    EXPECT_EQ(this->d3d->draws[0].type, D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(this->d3d->draws[0].fvf, D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    // Vertex 0 is the top-left corner and vertex 3 the bottom-right one, so these two fix the
    // whole rectangle.
    EXPECT_FLOAT_EQ(image[0].x, 4.5f);
    EXPECT_FLOAT_EQ(image[0].y, -6.5f);
    EXPECT_FLOAT_EQ(image[3].x, 14.5f);
    EXPECT_FLOAT_EQ(image[3].y, -16.5f);
    EXPECT_FLOAT_EQ(image[3].u, 10.0f / 64.0f);
    EXPECT_FLOAT_EQ(image[3].v, 10.0f / 32.0f);
    EXPECT_EQ(image[0].colour, 0xFFFFFFFFu);

    const auto rect = drawnVertices(this->d3d->draws[1]);
    ASSERT_EQ(rect.size(), 4u);
    // The filled rectangle samples no texture and gets whole coordinates, without the half pixel
    // of the image above.
    EXPECT_FLOAT_EQ(rect[0].x, 5.0f);
    EXPECT_FLOAT_EQ(rect[0].y, -7.0f);
    EXPECT_FLOAT_EQ(rect[3].x, 15.0f);
    EXPECT_FLOAT_EQ(rect[3].y, -17.0f);
    // Alpha 0.5 gives 0.5 * 255 = 127.5, cut to 127 = 0x7F rather than rounded up to 0x80.
    EXPECT_EQ(rect[0].colour, 0x7FFF0000u);
    EXPECT_EQ(this->d3d->draws[1].textureId, 0) << "untextured";
}

TYPED_TEST(D3DTextureDrawing, ClampsTheBlitColour)
{
    // Red lies above the range and green below it, so both ends of the clamp are used. Without the
    // clamp such values would not fit the eight bits a channel has in the vertex colour.
    this->picture->setBlitColor(2.0f, -1.0f, 0.5f, 1.0f);
    EXPECT_EQ(this->picture->blitRed(), 1.0f);
    EXPECT_EQ(this->picture->blitGreen(), 0.0f);
    EXPECT_EQ(this->picture->blitBlue(), 0.5f);
    EXPECT_EQ(this->picture->blitAlpha(), 1.0f);
    // The third float is the draw's own alpha: 1.0 * 0.5 * 255 is cut to 0x7F. Blue 0.5 becomes
    // 0x7F in the same way, giving 0x7FFF007F.
    this->picture->drawImageBlendedTransformed(0, 0, 10, 10, 0, 0, 0.0f, 1.0f, 0.5f, false, false, 0.0f, 0.0f);
    ASSERT_EQ(this->d3d->draws.size(), 1u);
    EXPECT_EQ(drawnVertices(this->d3d->draws[0])[0].colour, 0x7FFF007Fu) << "alpha times the draw's alpha";
    // The first plain blended draw shows that the alpha 0.5 above belonged to that one draw and
    // was not stored in the blit colour.
    this->picture->drawImageBlended(0, 0, 10, 10, 0, 0, false, false);
    this->picture->setBlitColor(0.0f, 1.0f, 0.0f, 0.5f);
    this->picture->drawImageBlended(0, 0, 10, 10, 0, 0, false, false);
    ASSERT_EQ(this->d3d->draws.size(), 3u);
    EXPECT_EQ(drawnVertices(this->d3d->draws[1])[0].colour, 0xFFFF007Fu) << "the colour as set";
    EXPECT_EQ(drawnVertices(this->d3d->draws[2])[0].colour, 0x7F00FF00u) << "the colour set next";
}

TYPED_TEST(D3DTextureDrawing, SendsTheBlendFactorsOfEachModeAndCode)
{
    struct Case {
        const char *what;
        void (*set)(KGraphic &);
        int64_t source, destination;
    };
    // The order of the rows matters. Mode 6 has no factors of its own and is expected to show
    // those mode 5 left, so a row put between the two would change its result.
    const Case cases[] = {
        {"mode 0", [](KGraphic &g) { g.setAlphaMode(0); }, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
        {"mode 1", [](KGraphic &g) { g.setAlphaMode(1); }, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
        {"mode 2", [](KGraphic &g) { g.setAlphaMode(2); }, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA},
        {"mode 3", [](KGraphic &g) { g.setAlphaMode(3); }, D3DBLEND_ZERO, D3DBLEND_INVSRCALPHA},
        {"mode 4", [](KGraphic &g) { g.setAlphaMode(4); }, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
        {"mode 5", [](KGraphic &g) { g.setAlphaMode(5); }, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR},
        {"mode 6 keeps mode 5's, sent again", [](KGraphic &g) { g.setAlphaMode(6); }, D3DBLEND_ZERO,
         D3DBLEND_SRCCOLOR},
        {"codes 2, 3", [](KGraphic &g) { g.setBlendFactors(2, 3); }, D3DBLEND_DESTCOLOR, D3DBLEND_INVDESTCOLOR},
        {"codes 8, 10", [](KGraphic &g) { g.setBlendFactors(8, 10); }, D3DBLEND_SRCALPHASAT, D3DBLEND_INVSRCCOLOR},
        {"unknown codes", [](KGraphic &g) { g.setBlendFactors(11, 11); }, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
        {"negative codes", [](KGraphic &g) { g.setBlendFactors(-1, -1); }, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
    };
    for (const Case &c : cases) {
        c.set(*this->picture);
        // Cleared after the setter and before the draw, so the lists below hold what this draw
        // sent. Exactly one value is expected even where the factors equal the previous row's, as
        // with the negative codes: a setter makes the next draw send them again.
        this->forget();
        this->picture->drawImageBlended(0, 0, 4, 4, 0, 0, false, false);
        EXPECT_EQ(this->renderStates(D3DRS_SRCBLEND), std::vector<int64_t>{c.source}) << c.what;
        EXPECT_EQ(this->renderStates(D3DRS_DESTBLEND), std::vector<int64_t>{c.destination}) << c.what;
    }
    // No setter ran since the last draw, so neither the mode nor the factors are new and the cache
    // holds the call back.
    this->forget();
    this->picture->drawImageBlended(0, 0, 4, 4, 0, 0, false, false);
    EXPECT_TRUE(this->renderStates(D3DRS_SRCBLEND).empty()) << "the same factors again are not sent";
}

TYPED_TEST(D3DTextureDrawing, SetsEachStateOncePerRunOfOneTexture)
{
    this->picture->setSmoothFiltering(true);
    this->picture->setTextureWrap(1);
    // Three draws of one texture at x 0, 10 and 20 form one run. The binding and the five sampler
    // values go out with the first and are left alone by the other two.
    for (int i = 0; i < 3; ++i)
        this->picture->drawImage(0, 0, 4, 4, static_cast<short>(10 * i), 0, false, false);
    EXPECT_EQ(this->calls("SetTexture").size(), 1u);
    EXPECT_EQ(TypeParam::samplingCalls(this->d3d.stateConst()),
              (std::vector<RecordedCall>{{"SetSamplerState", {0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR}},
                                         {"SetSamplerState", {0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR}},
                                         {"SetSamplerState", {0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR}},
                                         {"SetSamplerState", {0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP}},
                                         {"SetSamplerState", {0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP}}}));
    EXPECT_TRUE(this->renderStates(D3DRS_ALPHABLENDENABLE).empty()) << "blending was already off";
    EXPECT_EQ(this->d3d->draws.size(), 3u);

    // A transformed draw leaves its world; the next plain draw puts back the identity, once.
    this->forget();
    // Turned by 30 degrees at zoom 2, this draw leaves 2 * cos 30 = 1.73 in m[0][0], so the 1.0
    // checked below can only come from a matrix sent later.
    this->picture->drawImageTransformed(0, 0, 4, 4, 0, 0, 30.0f, 2.0f, false, false, 0.0f, 0.0f);
    this->picture->drawImageBlended(0, 0, 4, 4, 0, 0, false, false);
    this->picture->drawImageBlended(0, 0, 4, 4, 0, 0, false, false);
    // One call for the transformed draw and one for the first plain draw; the second plain draw
    // finds the identity in place. Blending is switched on once for the same reason.
    EXPECT_EQ(this->calls("SetTransform").size(), 2u);
    EXPECT_FLOAT_EQ(this->world().m[0][0], 1.0f);
    EXPECT_EQ(this->renderStates(D3DRS_ALPHABLENDENABLE), std::vector<int64_t>{1});
}

TYPED_TEST(D3DTextureDrawing, TurnsAboutTheCentreAndDrawsNothingAtZoomZero)
{
    // The square's centre in vertex space is (9.5, -11.5). Its top-left corner lies (-5, 5) from
    // there, a quarter turn makes that (-5, -5), and the corner ends at (4.5, -16.5).
    this->picture->drawImageTransformed(0, 0, 10, 10, 5, 7, 90.0f, 1.0f, false, false, 0.0f, 0.0f);
    ASSERT_EQ(this->d3d->draws.size(), 1u);
    const auto local = drawnVertices(this->d3d->draws[0]);
    const D3DMATRIX m = this->world();
    // The corners of the 10 x 10 square at (5, 7) are where the untransformed draw puts them.
    const auto [x0, y0] = placedByWorld(m, local[0].x, local[0].y);
    const auto [x3, y3] = placedByWorld(m, local[3].x, local[3].y);
    EXPECT_NEAR(x0, 4.5f, 1e-4f) << "counter-clockwise, the top-left corner turned to the bottom-left";
    EXPECT_NEAR(y0, -16.5f, 1e-4f);
    EXPECT_NEAR(x3, 14.5f, 1e-4f);
    EXPECT_NEAR(y3, -6.5f, 1e-4f);

    this->forget();
    // Zoom 0 gives a picture without area, and the third call below is one with alpha 0. They have
    // to return before the world matrix is sent, not just before the draw.
    this->picture->drawImageTransformed(0, 0, 10, 10, 5, 7, 0.0f, 0.0f, false, false, 0.0f, 0.0f);
    this->tiled->drawImageTransformed(0, 0, 10, 10, 5, 7, 0.0f, 0.0f, false, false, 0.0f, 0.0f);
    this->picture->drawImageBlendedTransformed(0, 0, 10, 10, 5, 7, 0.0f, 1.0f, 0.0f, false, false, 0.0f, 0.0f);
    EXPECT_TRUE(this->d3d->draws.empty());
    EXPECT_TRUE(this->calls("SetTransform").empty());
}

TYPED_TEST(D3DTextureDrawing, StretchesThroughTheFirstTextureTurnedInDegrees)
{
    // The angle is the second float here, whereas drawImageTransformed takes it first. Just one
    // draw is expected although the picture lies in two textures.
    this->tiled->drawImageStretched(0, 0, 800, 600, 0, 0, 400, 300, 1.0f, 90.0f, false, false, 0.0f, 0.0f);
    ASSERT_EQ(this->d3d->draws.size(), 1u);
    EXPECT_EQ(this->d3d->draws[0].textureId, this->calls("SetTexture")[0].args[1]);
    const D3DMATRIX m = this->world();
    EXPECT_NEAR(m.m[0][0], 0.0f, 1e-6f);
    EXPECT_NEAR(m.m[0][1], 1.0f, 1e-6f) << "a quarter turn";
    const auto local = drawnVertices(this->d3d->draws[0]);
    const auto [x, y] = placedByWorld(m, local[0].x, local[0].y);
    // The centre is (199.5, -149.5) in vertex space. The corner lies (-200, 150) from it, which
    // turns to (-150, -200), so it lands at (49.5, -349.5).
    EXPECT_NEAR(x, 49.5f, 1e-3f) << "the top-left corner turned about the centre (200, 150)";
    EXPECT_NEAR(y, -349.5f, 1e-3f);
}

TYPED_TEST(D3DTextureDrawing, WalksTilesFromASourceLeftOfThePicture)
{
    // The source starts ten columns left of the picture, where there is nothing to draw. The
    // missing part is cut off and not squeezed: column 0 keeps its place ten pixels in, at 10 -
    // 0.5 = 9.5.
    this->tiled->drawTiledImageF(-10, 0, 100, 50, 0, 0, 0.0f, 1.0f, false, false, 0.0f, 0.0f);
    ASSERT_EQ(this->d3d->draws.size(), 1u);
    const auto local = drawnVertices(this->d3d->draws[0]);
    const auto [left, top] = placedByWorld(this->world(), local[0].x, local[0].y);
    EXPECT_FLOAT_EQ(left, 9.5f) << "source column 0 lands at screen x 10";
    EXPECT_FLOAT_EQ(top, 0.5f);
    EXPECT_FLOAT_EQ(local[0].u, 0.0f);
    // The divisor is the width of the tile's texture, 512, and not the picture's 800.
    EXPECT_FLOAT_EQ(local[3].u, 100.0f / 512.0f);

    // The whole picture: each of its seven records at most once, over both textures.
    this->forget();
    this->tiled->drawImage(0, 0, 800, 600, 0, 0, false, false);
    EXPECT_GE(this->d3d->draws.size(), 2u);
    EXPECT_LE(this->d3d->draws.size(), 7u);
    // A set drops repeated ids, so its size is the number of different textures used, however many
    // draws each of them took.
    std::set<int> textures;
    for (const auto &draw : this->d3d->draws)
        textures.insert(draw.textureId);
    EXPECT_EQ(textures.size(), 2u);
}

TYPED_TEST(D3DTextureDrawing, DrawsQuadsInStripOrderAndTiledOnesAsClippedTriangles)
{
    // The corners are passed round the outline, but a triangle strip needs them in a Z. The last
    // two therefore change places: the strip runs (100, 100), (120, 100), (100, 130), (120, 130).
    this->picture->drawImageQuad(0, 0, 10, 0, 10, 10, 0, 10, 100, 100, 120, 100, 120, 130, 100, 130);
    ASSERT_EQ(this->d3d->draws.size(), 1u);
    const auto strip = drawnVertices(this->d3d->draws[0]);
    const float expected[4][2] = {{99.5f, -99.5f}, {119.5f, -99.5f}, {99.5f, -129.5f}, {119.5f, -129.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(strip[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(strip[i].y, expected[i][1]) << i;
    }

    this->forget();
    this->tiled->drawImageQuad(0, 0, 800, 0, 800, 600, 0, 600, 0, 0, 800, 0, 800, 600, 0, 600);
    ASSERT_FALSE(this->d3d->draws.empty());
    // The number of triangles is left open. What must hold is that clipping leaves no vertex
    // outside the picture or outside its texture, where neighbouring tiles would overlap.
    for (const auto &draw : this->d3d->draws) {
        EXPECT_EQ(draw.type, D3DPT_TRIANGLELIST);
        for (const auto &vertex : drawnVertices(draw)) {
            EXPECT_GE(vertex.x, -0.5f);
            EXPECT_LE(vertex.x, 799.5f);
            EXPECT_GE(vertex.u, 0.0f);
            EXPECT_LE(vertex.u, 1.0f);
        }
    }

    this->forget();
    // The flag is set on the window alone, without losing the device, so the draw must ask the
    // window before it submits.
    this->window->deviceLost = true;
    this->tiled->drawImageQuad(0, 0, 800, 0, 800, 600, 0, 600, 0, 0, 800, 0, 800, 600, 0, 600);
    EXPECT_TRUE(this->d3d->draws.empty());
}

TYPED_TEST(D3DTextureDrawing, MirrorsTheMaskWithThePicture)
{
    typename TypeParam::Graphic mask;
    const std::vector<uint32_t> maskPixels(16 * 16, 0xFF00FF00u);
    ASSERT_TRUE(mask.loadPixels(maskPixels.data(), 16, 16, true, true));
    // The mask's upload comes before this, so the empty record below shows that a null mask stops
    // the draw before any state is touched.
    this->forget();
    this->picture->drawImageMasked(0, 0, 8, 8, nullptr, 0, 0, 4, 4, 10, 20, 30, 40, true, false);
    EXPECT_TRUE(this->d3d->calls.empty()) << "no mask, nothing";

    this->picture->drawImageMasked(0, 0, 8, 8, &mask, 0, 0, 4, 4, 10, 20, 30, 40, true, false);
    ASSERT_EQ(this->d3d->draws.size(), 1u);
    EXPECT_EQ(this->d3d->draws[0].fvf, D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2);
    const auto vertices = drawnVertices(this->d3d->draws[0]);
    // Mirroring swaps the x positions and leaves the texture coordinates in place: u 0 sits at the
    // right edge, 30 - 0.5. The mask's coordinates belong to the same vertices and so turn with
    // them.
    EXPECT_FLOAT_EQ(vertices[0].x, 29.5f) << "mirrored";
    EXPECT_FLOAT_EQ(vertices[0].u, 0.0f);
    EXPECT_FLOAT_EQ(vertices[0].maskU, 0.0f) << "the mask's left edge goes with the picture's";
    EXPECT_FLOAT_EQ(vertices[1].x, 9.5f);
    EXPECT_FLOAT_EQ(vertices[1].u, 8.0f / 64.0f);
    EXPECT_FLOAT_EQ(vertices[1].maskU, 4.0f / 16.0f);
    // Stage 1 passes the colour through and multiplies the alpha by the mask's. The last two calls
    // switch it off, and its texture is unbound at the end; left on, it would mask later draws
    // that have one texture.
    EXPECT_EQ(TypeParam::stageOperations(this->d3d.stateConst()),
              (std::vector<RecordedCall>{{"SetTextureStageState", {1, D3DTSS_COLORARG1, D3DTA_CURRENT}},
                                         {"SetTextureStageState", {1, D3DTSS_COLOROP, D3DTOP_SELECTARG1}},
                                         {"SetTextureStageState", {1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE}},
                                         {"SetTextureStageState", {1, D3DTSS_ALPHAARG2, D3DTA_CURRENT}},
                                         {"SetTextureStageState", {1, D3DTSS_ALPHAOP, D3DTOP_MODULATE}},
                                         {"SetTextureStageState", {1, D3DTSS_COLOROP, D3DTOP_DISABLE}},
                                         {"SetTextureStageState", {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE}}}));
    EXPECT_EQ(this->calls("SetTexture").back(), (RecordedCall{"SetTexture", {1, 0}}));
}

TEST_F(D3D9TextureDrawing, BindsTexturesForOthersWithoutTheCaches)
{
    // With the second argument false, texture 0 is set on the stage, which unbinds it, and no
    // other call is made.
    picture->bindTexture(0, false, true);
    EXPECT_EQ(d3d->calls, (std::vector<RecordedCall>{{"SetTexture", {0, 0}}})) << "nothing presented";

    forget();
    picture->bindTexture(1, true, true);
    EXPECT_EQ(d3d->callNames(), (std::vector<std::string>{"Present", "SetTexture", "SetSamplerState",
                                                          "SetSamplerState", "SetSamplerState",
                                                          "SetSamplerState"}));
    // Stage 0's cache did not learn of it: the next draw still binds.
    forget();
    // One SetTexture comes from here and one from the draw, though both concern the same picture.
    // If this call filled the cache, the draw would skip its own and the count would be 1.
    picture->bindTexture(0, true, false);
    picture->drawImage(0, 0, 4, 4, 0, 0, false, false);
    EXPECT_EQ(calls("SetTexture").size(), 2u);
}

TYPED_TEST(D3DTextureDrawing, SubmitsNothingToALostDeviceOrAWindowThatDiscards)
{
    // The draw finds the loss itself, since the window's flag was not set beforehand. The window
    // is then reset and the flag cleared, so the second half starts from a working device.
    this->d3d.loseDevice(1);
    this->picture->drawImage(0, 0, 4, 4, 0, 0, false, false);
    EXPECT_TRUE(this->d3d->draws.empty());
    EXPECT_TRUE(this->window->deviceLost) << "the draw told the window";
    this->window->resetDevice();
    this->window->deviceLost = false;

    this->forget();
    this->window->discarding = true;
    this->picture->fillRect(0, 0, 4, 4, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(this->d3d->draws.empty());
    typename TypeParam::Graphic target;
    ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false));
    target.beginRenderToTarget();
    this->picture->fillRect(0, 0, 4, 4, 1.0f, 1.0f, 1.0f, 1.0f);
    target.endRenderToTarget();
    EXPECT_TRUE(this->d3d->draws.empty()) << "drawing into a target is discarded as well";
    this->window->discarding = false;
    // The same calls with discarding off give one draw, which shows that the empty records above
    // come from the flag and not from the target.
    target.beginRenderToTarget();
    this->picture->fillRect(0, 0, 4, 4, 1.0f, 1.0f, 1.0f, 1.0f);
    target.endRenderToTarget();
    EXPECT_EQ(this->d3d->draws.size(), 1u);
}

TYPED_TEST(D3DTextureDrawing, FillsScreenRectanglesInPlainAlphaBlending)
{
    // Mode 5 would send ZERO and SRCCOLOR. The rectangle is drawn by a static function and must
    // not take over the factors of a picture used before it.
    this->picture->setAlphaMode(5);
    // Alpha 0 would change no pixel in this blending, so not even a state call is made. The empty
    // record also shows that setAlphaMode waits for a draw before it sends anything.
    TypeParam::Graphic::fillScreenRect(0, 0, 10, 10, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(this->d3d->calls.empty());
    TypeParam::Graphic::fillScreenRect(0, 0, 10, 10, 0.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_EQ(this->d3d->draws.size(), 1u);
    EXPECT_EQ(this->renderStates(D3DRS_SRCBLEND), std::vector<int64_t>{D3DBLEND_SRCALPHA});
    EXPECT_EQ(this->renderStates(D3DRS_DESTBLEND), std::vector<int64_t>{D3DBLEND_INVSRCALPHA});
    EXPECT_EQ(drawnVertices(this->d3d->draws[0])[0].colour, 0xFF000000u);
}

} // namespace
