/*
 * Checks a Direct3D 9 device built on OpenGL by drawing small shapes and comparing single pixels,
 * and checks the conversion between Direct3D texel formats and RGBA bytes. The fixture creates
 * window, runtime and device in that order and opens a scene. Test bodies then set state, draw,
 * and read the result through backBufferTexels or readBack, which copy a surface into system
 * memory and return an empty vector on failure. Device state carries over from one draw to the
 * next, helpers included, so the order of calls within a test matters. References held in the
 * fixture's members count against a device Reset.
 */
#include "platform/d3d/d3d_pixel_conversion.h"
#include "platform/d3d/gl_d3d9.h"
#include "platform/tests/D3DBackBufferPlace.h"
#include "platform/tests/D3DPresentParameters.h"
#include "platform/tests/D3DScreenVertex.h"
#include "platform/video/gl_window.h"

#include <GL/gl.h>
#include <SDL.h>
#include <GL/glext.h>
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform::d3d;

namespace {

// A device on a hidden GL window, and the back buffer read back as colour words.
class GLDirect3D9 : public ::testing::TestWithParam<BackBufferPlace> {
protected:
    // This is the back buffer's size. The window can have another one, as windowSide works it out
    // from the parameter.
    static constexpr UINT kWidth = 64;
    static constexpr UINT kHeight = 48;

    void SetUp() override
    {
        // The window's size settles where the back buffer is kept: drawn straight in the window,
        // or in a framebuffer of its own that is copied onto it.
        ASSERT_TRUE(window.create(windowSide(kWidth, GetParam()), windowSide(kHeight, GetParam()), 32, true, "d3d"));
        runtime = createGLDirect3D9(D3D_SDK_VERSION);
        ASSERT_NE(runtime, nullptr);
        D3DPRESENT_PARAMETERS parameters = windowedPresentParameters(kWidth, kHeight);
        ASSERT_EQ(runtime->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window.handle(),
                                        D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device),
                  D3D_OK);
        // Direct3D's defaults are lighting on and counter-clockwise faces culled. Turning both off
        // lets vertex colours through and makes winding irrelevant, until a test asks for either.
        device->SetRenderState(D3DRS_LIGHTING, 0);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->BeginScene();
    }
    void TearDown() override
    {
        // Surfaces and textures go before the device, and the device before the runtime. Members a
        // test has already released are null by now and are passed over.
        release(targetSurface);
        release(target);
        release(backBuffer);
        if (device)
            device->Release();
        if (runtime)
            runtime->Release();
    }
    // Taking the pointer by reference lets it be set to null, so a second call, such as the one in
    // TearDown, does nothing.
    template <class Object> static void release(Object *&object)
    {
        if (object)
            object->Release();
        object = nullptr;
    }
    // A 16 x 16 render target of that format with its level-0 surface, and the back buffer.
    void makeTarget(D3DFORMAT format)
    {
        // A failed assertion here returns from this helper only, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well. The three references stay in the members until
        // a test or TearDown releases them.
        ASSERT_EQ(device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT, &target), D3D_OK);
        ASSERT_EQ(target->GetSurfaceLevel(0, &targetSurface), D3D_OK);
        ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    }
    // The surface's texels through a system-memory copy, rows top first.
    std::vector<uint32_t> readBack(IDirect3DSurface9 *surface)
    {
        // GetRenderTargetData copies without stretching or converting, so the system-memory copy
        // takes its size and format from the surface itself.
        D3DSURFACE_DESC desc{};
        surface->GetDesc(&desc);
        IDirect3DTexture9 *copy = nullptr;
        IDirect3DSurface9 *copySurface = nullptr;
        std::vector<uint32_t> texels;
        if (device->CreateTexture(desc.Width, desc.Height, 1, 0, desc.Format, D3DPOOL_SYSTEMMEM, &copy) != D3D_OK)
            return texels;
        copy->GetSurfaceLevel(0, &copySurface);
        D3DLOCKED_RECT locked{};
        // The lock is tried only after the copy has worked. If either fails, texels stays empty
        // and the caller's size assertion stops the test before any index is used.
        if (device->GetRenderTargetData(surface, copySurface) == D3D_OK &&
            copySurface->LockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
            texels = lockedWords(locked, desc.Width, desc.Height);
            copySurface->UnlockRect();
        }
        copySurface->Release();
        copy->Release();
        return texels;
    }
    // The reference to the back buffer is dropped again before returning, so reading the pixels
    // does not stand in the way of a later Reset.
    std::vector<uint32_t> backBufferTexels()
    {
        IDirect3DSurface9 *surface = nullptr;
        device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &surface);
        std::vector<uint32_t> texels = readBack(surface);
        surface->Release();
        return texels;
    }
    // A 1 x 1 managed texture of that colour word.
    IDirect3DTexture9 *solidTexture(uint32_t colour)
    {
        IDirect3DTexture9 *made = nullptr;
        // The ASSERT macros return without a value and so cannot be used in a function that
        // returns one; EXPECT records the failure instead.
        EXPECT_EQ(device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &made), D3D_OK);
        paint(made, colour);
        return made;
    }
    static void paint(IDirect3DTexture9 *texture, uint32_t colour)
    {
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        // One texel is four bytes on a single row, so the row pitch plays no part. A larger
        // texture would need a copy for each row.
        std::memcpy(locked.pBits, &colour, sizeof(colour));
        texture->UnlockRect(0);
    }
    // A filled, untextured rectangle covering pixels [x1, x2) x [y1, y2).
    void fillRect(float x1, float y1, float x2, float y2, DWORD colour)
    {
        const auto quad = screenRectangle(x1, y1, x2, y2, colour);
        // This leaves stage 0 without a texture and the screen vertex format selected. A test that
        // draws a textured shape afterwards has to set its texture again.
        device->SetTexture(0, nullptr);
        device->SetFVF(kScreenFVF);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.data(), sizeof(ScreenVertex)), D3D_OK);
    }

    platform::GLWindow window;
    IDirect3D9 *runtime = nullptr;
    IDirect3DDevice9 *device = nullptr;
    IDirect3DTexture9 *target = nullptr;
    IDirect3DSurface9 *targetSurface = nullptr;
    IDirect3DSurface9 *backBuffer = nullptr;
};

// The viewport covers columns 0 to 7 and rows 0 to 3. Index 3 * 64 + 7 is its last pixel, 3 * 64 +
// 8 lies just right of it, and 4 * 64 just below.
TEST_P(GLDirect3D9, ClearsTheViewportOnlyWithRowZeroAtTheTop)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    const D3DVIEWPORT9 topLeft{0, 0, 8, 4, 0.0f, 1.0f};
    ASSERT_EQ(device->SetViewport(&topLeft), D3D_OK);
    // With no rectangles given, Clear stops at the viewport's edges, so the black of the first
    // clear remains outside.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1.0f, 0);
    const std::vector<uint32_t> texels = backBufferTexels();
    ASSERT_EQ(texels.size(), kWidth * kHeight);
    EXPECT_EQ(rgb(texels[0]), 0x336699u);
    EXPECT_EQ(rgb(texels[3 * kWidth + 7]), 0x336699u);
    EXPECT_EQ(rgb(texels[3 * kWidth + 8]), 0u) << "beyond the viewport";
    EXPECT_EQ(rgb(texels[4 * kWidth]), 0u) << "beyond the viewport";
}

// The right and bottom edges are exclusive: a rectangle from (5, 7) to (15, 17) fills columns 5 to
// 14 and rows 7 to 16. Two opposite corner pixels are checked inside, and next to them one pixel
// beyond each side, so a shift by one pixel in any direction shows.
TEST_P(GLDirect3D9, LandsPreTransformedEdgesOnPixelBoundaries)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    fillRect(5, 7, 15, 17, 0xFFFF0000);
    const std::vector<uint32_t> texels = backBufferTexels();
    ASSERT_EQ(texels.size(), kWidth * kHeight);
    auto at = [&](int x, int y) { return rgb(texels[static_cast<size_t>(y) * kWidth + x]); };
    EXPECT_EQ(at(5, 7), 0xFF0000u);
    EXPECT_EQ(at(14, 16), 0xFF0000u);
    EXPECT_EQ(at(4, 7), 0u);
    EXPECT_EQ(at(15, 16), 0u);
    EXPECT_EQ(at(5, 6), 0u);
    EXPECT_EQ(at(14, 17), 0u);
}

TEST_P(GLDirect3D9, SamplesTexelsThroughTheStageAndBlends)
{
    IDirect3DTexture9 *texture = nullptr;
    ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    // Two tiles, one lock each: the second lock keeps the first tile.
    const RECT top{0, 0, 2, 1};
    const RECT bottom{0, 1, 2, 2};
    D3DLOCKED_RECT locked{};
    const uint32_t topTexels[2] = {0xFFFF0000, 0xFF00FF00};
    const uint32_t bottomTexels[2] = {0xFF0000FF, 0x80FFFFFF};
    // The lock covers one row, and pBits points at that row's first texel, so a plain copy of two
    // words fills it. The second lock does the same for the lower row.
    ASSERT_EQ(texture->LockRect(0, &locked, &top, D3DLOCK_DISCARD), D3D_OK);
    std::memcpy(locked.pBits, topTexels, sizeof(topTexels));
    texture->UnlockRect(0);
    ASSERT_EQ(texture->LockRect(0, &locked, &bottom, D3DLOCK_DISCARD), D3D_OK);
    std::memcpy(locked.pBits, bottomTexels, sizeof(bottomTexels));
    texture->UnlockRect(0);

    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    // 2 x 2 texels over 8 x 8 pixels, sampled at the nearest texel.
    const ScreenVertex quad[4] = {{-0.5f, -0.5f, 0, 1, 0xFFFFFFFF, 0, 0},
                                  {7.5f, -0.5f, 0, 1, 0xFFFFFFFF, 1, 0},
                                  {-0.5f, 7.5f, 0, 1, 0xFFFFFFFF, 0, 1},
                                  {7.5f, 7.5f, 0, 1, 0xFFFFFFFF, 1, 1}};
    // Direct3D 9 has its pixel centres at whole coordinates, so the quad from -0.5 to 7.5 covers
    // pixels 0 to 7. Pixel 0 samples u = 0.5 / 8 and pixel 7 samples u = 7.5 / 8, one in the left
    // texel and one in the right.
    device->SetTexture(0, texture);
    // Alpha becomes texture alpha times vertex alpha. The vertices are opaque white, so the
    // texture's own alpha reaches the blend.
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetFVF(kScreenFVF);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ScreenVertex)), D3D_OK);
    const std::vector<uint32_t> texels = backBufferTexels();
    ASSERT_EQ(texels.size(), kWidth * kHeight);
    EXPECT_EQ(rgb(texels[0]), 0xFF0000u);
    EXPECT_EQ(rgb(texels[7]), 0x00FF00u);
    EXPECT_EQ(rgb(texels[7 * kWidth]), 0x0000FFu);
    // The last texel is white with alpha 0x80. Blended over black it gives 255 * 128 / 255 = 128,
    // with a little room left for rounding.
    const uint32_t halfWhite = rgb(texels[7 * kWidth + 7]);
    EXPECT_NEAR(static_cast<int>(halfWhite & 0xFF), 0x80, 2) << "half alpha over black";
    EXPECT_EQ(rgb(texels[8]), 0u);
    texture->Release();
}

// Covers two rules of render targets: they read back with row 0 at the top, like the back buffer,
// and Reset is refused as long as a reference to a target or to the back buffer is held.
TEST_P(GLDirect3D9, DrawsIntoARenderTargetTopRowFirstAndIsReadBack)
{
    ASSERT_NO_FATAL_FAILURE(makeTarget(D3DFMT_A8R8G8B8));
    ASSERT_EQ(device->SetRenderTarget(0, targetSurface), D3D_OK);
    // Setting a render target also makes the viewport cover it, so this clear reaches the whole 16
    // by 16 surface.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    fillRect(0, 0, 16, 4, 0xFF00FF00);
    const std::vector<uint32_t> texels = readBack(targetSurface);
    ASSERT_EQ(texels.size(), 16u * 16u);
    EXPECT_EQ(rgb(texels[0]), 0x00FF00u);
    // Rows 0 to 3 are green: index 3 * 16 + 15 = 63 is the last green texel, and 64 is the first
    // black one.
    EXPECT_EQ(rgb(texels[3 * 16 + 15]), 0x00FF00u);
    EXPECT_EQ(rgb(texels[4 * 16]), 0u);

    D3DPRESENT_PARAMETERS parameters = windowedPresentParameters(kWidth, kHeight);
    // The device goes back to its own back buffer before the target's references are given up, so
    // that the target is no longer being drawn into.
    device->SetRenderTarget(0, backBuffer);
    device->EndScene();
    EXPECT_EQ(device->Reset(&parameters), D3DERR_INVALIDCALL) << "a render target is still held";
    // The references are given up in two steps with a Reset after each, so the two refusals have
    // separate causes: first the render target, then the back buffer alone.
    release(targetSurface);
    release(target);
    EXPECT_EQ(device->Reset(&parameters), D3DERR_INVALIDCALL) << "the back buffer is still referenced";
    release(backBuffer);
    EXPECT_EQ(device->Reset(&parameters), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    // The scene was ended for Reset and is opened again, as SetUp left it.
    device->BeginScene();
}

// A format without alpha reads as opaque whatever was written into it: a
// target drawn over with blending and then blended onto the screen keeps its
// full brightness, and the back buffer's alpha is one for DESTALPHA.
TEST_P(GLDirect3D9, FormatsWithoutAlphaReadOpaque)
{
    ASSERT_NO_FATAL_FAILURE(makeTarget(D3DFMT_X8R8G8B8));
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    ASSERT_EQ(device->SetRenderTarget(0, targetSurface), D3D_OK);
    // The clear writes white with an alpha of 0, which a format without alpha must not let anyone
    // see.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00FFFFFF, 1.0f, 0);
    // Black at alpha 0x80 over white leaves 255 * (1 - 128 / 255) = 127, the 0x7F expected at the
    // end.
    fillRect(0, 0, 16, 16, 0x80000000);

    ASSERT_EQ(device->SetRenderTarget(0, backBuffer), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00000000, 1.0f, 0);
    // Blending by source alpha is still on. Read as opaque, the target lands on the back buffer at
    // its full 127; had its stored alpha of about a quarter counted, only about 32 would be left.
    const auto quad = screenRectangle(0, 0, 16, 16, 0xFFFFFFFF);
    // The texture is set only now, when the device draws into the back buffer again, because a
    // texture cannot be sampled while it is the render target. The vertex format is the one
    // fillRect selected.
    device->SetTexture(0, target);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.data(), sizeof(ScreenVertex)), D3D_OK);
    // The result is now source times the back buffer's alpha, with nothing of the old colour.
    // White comes out as white only if that alpha reads as one, although the clear wrote 0.
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_DESTALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
    fillRect(16, 0, 24, 8, 0xFFFFFFFF);
    const std::vector<uint32_t> texels = backBufferTexels();
    ASSERT_EQ(texels.size(), kWidth * kHeight);
    EXPECT_NEAR(static_cast<int>(texels[5 * kWidth + 5] & 0xFF), 0x7F, 1) << "the half-dimmed white target";
    EXPECT_EQ(rgb(texels[5 * kWidth + 20]), 0xFFFFFFu) << "the back buffer's alpha";
    device->SetTexture(0, nullptr);
}

// Sends untransformed vertices through the fixed pipeline, with the view transform left at its
// default identity. The square should land on columns 10 to 13 and rows 14 to 17; the other two
// pixels read lie below it and to its right.
TEST_P(GLDirect3D9, TransformsRowVectorsThroughWorldViewAndProjection)
{
    // The fields follow the order the vertex format prescribes: position, colour, texture
    // coordinates. The format set below must describe exactly this layout.
    struct LitVertex {
        float x, y, z;
        DWORD colour;
        float u, v;
    };
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    // The projection maps x 0..64 and y 0..48 (y up) onto the viewport; the
    // world moves the unit square by (10, 30) in a row vector's last row.
    D3DMATRIX projection{};
    // A coordinate x becomes x * 2 / 64 - 1, so 10 maps to -0.6875, which is pixel column 10. The
    // -1 sits in the last row, like the world's offset.
    projection.m[0][0] = 2.0f / kWidth;
    projection.m[1][1] = 2.0f / kHeight;
    projection.m[2][2] = 1.0f;
    projection.m[3][0] = -1.0f;
    projection.m[3][1] = -1.0f;
    projection.m[3][3] = 1.0f;
    D3DMATRIX world{};
    for (int i = 0; i < 4; ++i)
        world.m[i][i] = 1.0f;
    // With row vectors the offset belongs in row 3. Put in column 3 of a matrix, it would change w
    // instead of moving the square.
    world.m[3][0] = 10.0f;
    world.m[3][1] = 30.0f;
    device->SetTransform(D3DTS_PROJECTION, &projection);
    device->SetTransform(D3DTS_WORLD, &world);
    const LitVertex square[4] = {{0, 0, 0.5f, 0xFF0000FF, 0, 0},
                                 {4, 0, 0.5f, 0xFF0000FF, 0, 0},
                                 {0, 4, 0.5f, 0xFF0000FF, 0, 0},
                                 {4, 4, 0.5f, 0xFF0000FF, 0, 0}};
    device->SetTexture(0, nullptr);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, square, sizeof(LitVertex)), D3D_OK);
    const std::vector<uint32_t> texels = backBufferTexels();
    ASSERT_EQ(texels.size(), kWidth * kHeight);
    // y 30..34 up from the bottom is rows 14..17 from the top.
    auto at = [&](int x, int y) { return rgb(texels[static_cast<size_t>(y) * kWidth + x]); };
    EXPECT_EQ(at(11, 15), 0x0000FFu);
    EXPECT_EQ(at(11, 20), 0u);
    EXPECT_EQ(at(20, 15), 0u);
}

// Draws the same square twice, first lit from the front in the left half and then from behind in
// the right half. Comparing the two separates the directional light, which is red, from the
// ambient colour, which is green.
TEST_P(GLDirect3D9, LightsNormalsWithWorldSpaceLightsAndTheAmbientColour)
{
    struct StaticVertex {
        float x, y, z, nx, ny, nz, u, v;
    };
    // Identity transforms: the square covers the left half of the viewport in
    // clip space; its normals face the viewer (negative z, left-handed).
    const StaticVertex square[4] = {{-1, 1, 0.5f, 0, 0, -1, 0, 0},
                                    {0, 1, 0.5f, 0, 0, -1, 0, 0},
                                    {-1, -1, 0.5f, 0, 0, -1, 0, 0},
                                    {0, -1, 0.5f, 0, 0, -1, 0, 0}};
    // The vertices carry no colour, so the lighting takes its diffuse and ambient colours from
    // this material. The fields left at zero add neither specular nor emissive light.
    D3DMATERIAL9 white{};
    white.Diffuse = {1, 1, 1, 1};
    white.Ambient = {1, 1, 1, 1};
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 0, 0, 1};
    // The light's strength is the normal's dot product with the reversed direction: (0, 0, -1)
    // with (0, 0, -1) is 1, which gives full red.
    light.Direction = {0, 0, 1}; // shining away from the viewer, onto the square
    device->SetMaterial(&white);
    device->SetLight(0, &light);
    device->LightEnable(0, 1);
    device->SetRenderState(D3DRS_LIGHTING, 1);
    // The ambient colour is 0x20 in green only. It is added to red for the front-lit square,
    // giving 0xFF2000, and stays alone on the other.
    device->SetRenderState(D3DRS_AMBIENT, 0xFF002000);
    device->SetTexture(0, nullptr);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, square, sizeof(StaticVertex)), D3D_OK);

    light.Direction = {0, 0, -1}; // from behind: only the ambient colour is left
    // The new direction replaces light 0's settings while the light stays enabled. The dot product
    // is now -1 and counts as zero.
    device->SetLight(0, &light);
    StaticVertex right[4];
    std::memcpy(right, square, sizeof(right));
    // Clip space is two units wide, so adding 1 moves the square from the left half of the
    // viewport to the right half.
    for (StaticVertex &v : right)
        v.x += 1.0f;
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, right, sizeof(StaticVertex)), D3D_OK);

    const std::vector<uint32_t> texels = backBufferTexels();
    ASSERT_EQ(texels.size(), kWidth * kHeight);
    // The halves meet at column 32, so columns 10 and 50 lie well inside the first and the second
    // square.
    const uint32_t lit = rgb(texels[20 * kWidth + 10]);
    const uint32_t behind = rgb(texels[20 * kWidth + 50]);
    EXPECT_EQ(lit >> 16, 0xFFu) << std::hex << lit;
    EXPECT_NEAR(static_cast<int>((lit >> 8) & 0xFF), 0x20, 1) << std::hex << lit;
    EXPECT_EQ(behind >> 16, 0u) << std::hex << behind;
    EXPECT_NEAR(static_cast<int>((behind >> 8) & 0xFF), 0x20, 1) << std::hex << behind;
}

// Uses two texture stages: the first supplies the colour, the second only scales its alpha, and
// blending over black then shows or hides the result.
TEST_P(GLDirect3D9, MasksTheFirstStageWithTheSecondStagesAlpha)
{
    struct MaskedVertex {
        float x, y, z;
        DWORD colour;
        float u0, v0, u1, v1;
    };
    // Makes a 2 by 1 texture from a left and a right texel. The caller owns the returned reference
    // and releases it at the end of the test.
    auto texture = [&](uint32_t left, uint32_t right) {
        IDirect3DTexture9 *made = nullptr;
        EXPECT_EQ(device->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &made), D3D_OK);
        D3DLOCKED_RECT locked{};
        made->LockRect(0, &locked, nullptr, 0);
        const uint32_t texels[2] = {left, right};
        std::memcpy(locked.pBits, texels, sizeof(texels));
        made->UnlockRect(0);
        return made;
    };
    // The image is opaque red throughout. The mask is white in both texels and differs only in
    // alpha, so a mask that leaked into the colour could not pass for a working one.
    IDirect3DTexture9 *image = texture(0xFFFF0000, 0xFFFF0000);
    IDirect3DTexture9 *mask = texture(0x00FFFFFF, 0xFFFFFFFF);
    // Clip space over the whole viewport; the mask's texels split it in halves.
    const MaskedVertex quad[4] = {{-1, 1, 0, 0xFFFFFFFF, 0, 0, 0, 0},
                                  {1, 1, 0, 0xFFFFFFFF, 1, 0, 1, 0},
                                  {-1, -1, 0, 0xFFFFFFFF, 0, 1, 0, 1},
                                  {1, -1, 0, 0xFFFFFFFF, 1, 1, 1, 1}};
    device->SetTexture(0, image);
    device->SetTexture(1, mask);
    // The second stage is disabled by default. Selecting the current colour switches it on and
    // passes the first stage's red through, while its alpha operation multiplies the mask's alpha
    // with the alpha so far.
    device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    // The second stage reads the second coordinate pair of the vertex. Both pairs have the same
    // values here, so the picture does not depend on which one is used.
    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(MaskedVertex)), D3D_OK);
    const std::vector<uint32_t> texels = backBufferTexels();
    ASSERT_EQ(texels.size(), kWidth * kHeight);
    EXPECT_EQ(rgb(texels[10 * kWidth + 5]), 0u) << "under the mask's clear half";
    EXPECT_EQ(rgb(texels[10 * kWidth + 60]), 0xFF0000u) << "under the mask's opaque half";
    image->Release();
    mask->Release();
}

// Runs a shader that ignores its input and returns one constant register, so the pixel colour
// tells whether shader and register both arrived. A second rectangle, drawn after the shader is
// removed, must show its own vertex colour.
TEST_P(GLDirect3D9, RunsPixelShadersWithDeviceRegisters)
{
    // Code as a shader file is read: whole words with no terminator after the text.
    const std::string text = "!!ARBfp1.0\nMOV result.color, program.local[2]; \nEND\n";
    // The text is 52 bytes, or 13 words; the blank after the semicolon pads it to a multiple of
    // four. Without it the division below would cut off the end of the program.
    ASSERT_EQ(text.size() % sizeof(DWORD), 0u);
    // The array has exactly the size of the text, so the length passed along is the only thing
    // that tells where the program ends.
    const std::unique_ptr<DWORD[]> code(new DWORD[text.size() / sizeof(DWORD)]);
    std::memcpy(code.get(), text.data(), text.size());
    IDirect3DPixelShader9 *shader = nullptr;
    ASSERT_EQ(device->CreatePixelShader(code.get(), static_cast<UINT>(text.size()), &shader), D3D_OK);
    const std::string wrong = "!!ARBfp1.0\nNOT_AN_OPCODE result.color;\nEND\n";
    IDirect3DPixelShader9 *rejected = nullptr;
    EXPECT_EQ(device->CreatePixelShader(reinterpret_cast<const DWORD *>(wrong.data()),
                                        static_cast<UINT>(wrong.size()), &rejected),
              D3DERR_INVALIDCALL);
    const float yellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    // Register 2 is what program.local[2] reads. The value is set before the shader is selected
    // and must still be there when it draws.
    device->SetPixelShaderConstantF(2, yellow, 1);
    device->SetPixelShader(shader);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    fillRect(0, 0, 4, 4, 0xFF0000FF);
    device->SetPixelShader(nullptr);
    fillRect(4, 0, 8, 4, 0xFF0000FF);
    const std::vector<uint32_t> texels = backBufferTexels();
    ASSERT_EQ(texels.size(), kWidth * kHeight);
    EXPECT_EQ(rgb(texels[0]), 0xFFFF00u);
    EXPECT_EQ(rgb(texels[5]), 0x0000FFu);
    shader->Release();
}

// The device sends GL only what differs from its last draw: each change
// between two draws, and a change undone before the next one, must show.
TEST_P(GLDirect3D9, EveryStateChangeBetweenDrawsReachesTheNextDraw)
{
    IDirect3DTexture9 *red = solidTexture(0xFFFF0000);
    IDirect3DTexture9 *green = solidTexture(0xFF00FF00);
    // This shader too returns only a constant, register 1, so the vertex colour and the texture
    // have no influence on what it draws.
    const std::string text = "!!ARBfp1.0\nMOV result.color, program.local[1]; \nEND\n";
    IDirect3DPixelShader9 *shader = nullptr;
    ASSERT_EQ(device->CreatePixelShader(reinterpret_cast<const DWORD *>(text.data()), static_cast<UINT>(text.size()),
                                        &shader),
              D3D_OK);
    // Drawn at cells 8 pixels apart; the projection maps x 0..64, y 0..48 (y up).
    auto screenDraw = [&](int cell) {
        // The half-bright red, 0x80 in one channel, makes a modulated, an added and a replaced
        // colour come out as different values.
        const auto quad = screenRectangle(cell * 8.0f, 0, cell * 8.0f + 4, 4, 0xFF800000);
        device->SetFVF(kScreenFVF);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.data(), sizeof(ScreenVertex)), D3D_OK);
    };
    auto transformedDraw = [&](int cell) {
        struct Vertex {
            float x, y, z;
            DWORD colour;
        };
        D3DMATRIX projection{};
        projection.m[0][0] = 2.0f / kWidth;
        projection.m[1][1] = 2.0f / kHeight;
        projection.m[2][2] = projection.m[3][3] = 1.0f;
        projection.m[3][0] = projection.m[3][1] = -1.0f;
        D3DMATRIX world{};
        for (int i = 0; i < 4; ++i)
            world.m[i][i] = 1.0f;
        // With y counting up, 44 to 48 are the top four rows of the picture, so these squares lie
        // on the same pixels as the ones screenDraw makes.
        world.m[3][0] = cell * 8.0f;
        world.m[3][1] = 44.0f;
        device->SetTransform(D3DTS_PROJECTION, &projection);
        device->SetTransform(D3DTS_WORLD, &world);
        const Vertex square[4] = {{0, 0, 0.5f, 0xFF800000}, {4, 0, 0.5f, 0xFF800000},
                                  {0, 4, 0.5f, 0xFF800000}, {4, 4, 0.5f, 0xFF800000}};
        device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, square, sizeof(Vertex)), D3D_OK);
    };
    // Untextured vertices in one of two formats, with and without a colour.
    bool uncoloured = false;
    // Reads uncoloured at the time of the draw, which lets a case change the vertex layout just as
    // the others change device state.
    auto formatDraw = [&](int cell) {
        const auto quad = screenRectangle(cell * 8.0f, 0, cell * 8.0f + 4, 4, 0xFF800000);
        if (!uncoloured) {
            device->SetFVF(kScreenFVF);
            ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.data(), sizeof(ScreenVertex)), D3D_OK);
            return;
        }
        // Only the leading four floats of a screen vertex are kept, its position and rhw. Vertices
        // without a colour count as white, hence the 0xFFFFFF expected for this case.
        float corners[4][4];
        for (int i = 0; i < 4; ++i)
            std::memcpy(corners[i], &quad[static_cast<size_t>(i)], sizeof(corners[i]));
        device->SetFVF(D3DFVF_XYZRHW);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, corners, sizeof(corners[0])), D3D_OK);
    };
    // White vertices with two coordinate sets: the first on the red texel of
    // a 2 x 1 texture, the second on its green one.
    IDirect3DTexture9 *redGreen = nullptr;
    ASSERT_EQ(device->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &redGreen), D3D_OK);
    {
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(redGreen->LockRect(0, &locked, nullptr, 0), D3D_OK);
        const uint32_t texels[2] = {0xFFFF0000, 0xFF00FF00};
        std::memcpy(locked.pBits, texels, sizeof(texels));
        redGreen->UnlockRect(0);
    }
    auto twoSetDraw = [&](int cell) {
        struct Vertex {
            float x, y, z, rhw;
            DWORD colour;
            float u0, v0, u1, v1;
        };
        // The half pixel puts the edges between pixel centres, so that the square covers four
        // whole pixels, starting at the cell's first column.
        const float x1 = cell * 8.0f - 0.5f, x2 = x1 + 4, y1 = -0.5f, y2 = 3.5f;
        const Vertex quad[4] = {{x1, y1, 0, 1, 0xFFFFFFFF, 0.25f, 0.5f, 0.75f, 0.5f},
                                {x2, y1, 0, 1, 0xFFFFFFFF, 0.25f, 0.5f, 0.75f, 0.5f},
                                {x1, y2, 0, 1, 0xFFFFFFFF, 0.25f, 0.5f, 0.75f, 0.5f},
                                {x2, y2, 0, 1, 0xFFFFFFFF, 0.25f, 0.5f, 0.75f, 0.5f}};
        device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX2);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), D3D_OK);
    };
    // Moves the whole view up by that amount. At 8 the transformed square leaves the top of the
    // picture, so the background is expected in its place.
    auto view = [&](float up) {
        D3DMATRIX moved{};
        for (int i = 0; i < 4; ++i)
            moved.m[i][i] = 1.0f;
        moved.m[3][1] = up;
        device->SetTransform(D3DTS_VIEW, &moved);
    };
    const float yellow[4] = {1, 1, 0, 1};
    const float blue[4] = {0, 0, 1, 1};
    // One kind of state with two values. The colour first must appear when set was last called
    // with false, the colour other when it was called with true.
    struct Case {
        const char *name;
        std::function<void(bool)> set; // false: the first value, true: the other
        std::function<void(int)> draw;
        uint32_t first, other;
    };
    // The colours follow from the vertex colour 0x800000 over the background 0x000080. Added
    // together they make 0x800080. Selecting the missing texture gives white. Modulated with red
    // the vertex colour stays, and modulated with green it becomes black.
    const Case cases[] = {
        {"blending",
         [&](bool other) {
             device->SetRenderState(D3DRS_ALPHABLENDENABLE, other);
             device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
             device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
         },
         screenDraw, 0x800000, 0x800080},
        {"stage colour operation",
         [&](bool other) { device->SetTextureStageState(0, D3DTSS_COLOROP, other ? D3DTOP_SELECTARG1 : D3DTOP_MODULATE); },
         screenDraw, 0x800000, 0xFFFFFF},
        {"texture", [&](bool other) { device->SetTexture(0, other ? green : red); }, screenDraw, 0x800000, 0x000000},
        {"vertex format", [&](bool other) { uncoloured = other; }, formatDraw, 0x800000, 0xFFFFFF},
        {"coordinate set",
         [&](bool other) {
             // The loop takes the texture off before each case, so this one puts its own back on
             // every call.
             device->SetTexture(0, redGreen);
             device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, other ? 1 : 0);
         },
         twoSetDraw, 0xFF0000, 0x00FF00},
        {"view transform", [&](bool other) { view(other ? 8.0f : 0.0f); }, transformedDraw, 0x800000, 0x000080},
        {"pixel shader",
         [&](bool other) {
             // The constant has the same value on both sides, so only the choice of shader can
             // change the picture.
             device->SetPixelShaderConstantF(1, yellow, 1);
             device->SetPixelShader(other ? shader : nullptr);
         },
         screenDraw, 0x800000, 0xFFFF00},
        {"shader constant",
         [&](bool other) {
             device->SetPixelShader(shader);
             device->SetPixelShaderConstantF(1, other ? blue : yellow, 1);
         },
         screenDraw, 0xFFFF00, 0x0000FF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the state an earlier case may have left. The coordinate index and the
        // uncoloured flag are missing here because the cases that change them end with the value
        // false.
        device->SetTexture(0, nullptr);
        device->SetPixelShader(nullptr);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
        view(0.0f);
        // The background is dark blue, not black, so that a missing square can be told from one
        // drawn black, as the texture case expects.
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000080, 1.0f, 0);
        // The four draws cover a first value, a change, a change back, and a change undone before
        // the draw. The last would go wrong if the device compared with the latest call and not
        // with what GL was last given.
        c.set(false);
        c.draw(0);
        c.set(true);
        c.draw(1);
        c.set(false);
        c.draw(2);
        c.set(true);
        c.set(false);
        c.draw(3);
        const std::vector<uint32_t> texels = backBufferTexels();
        ASSERT_EQ(texels.size(), kWidth * kHeight);
        // Reads column 1 of the cell in row 1, inside the square: cell 2 is index 64 + 17, pixel
        // (17, 1).
        auto cell = [&](int index) { return rgb(texels[kWidth + index * 8 + 1]); };
        EXPECT_EQ(cell(0), c.first) << std::hex << cell(0);
        EXPECT_EQ(cell(1), c.other) << "changed" << std::hex << cell(1);
        EXPECT_EQ(cell(2), c.first) << "changed back" << std::hex << cell(2);
        EXPECT_EQ(cell(3), c.first) << "changed and back with no draw between" << std::hex << cell(3);
    }
    device->SetPixelShader(nullptr);
    device->SetTexture(0, nullptr);
    shader->Release();
    red->Release();
    green->Release();
    redGreen->Release();
}

// Draws wait to go to GL together: whatever else touches GL between two draws
// must find the first drawn and leave the second to draw with its own states.
TEST_P(GLDirect3D9, DrawsKeepTheirOrderWithWhatElseTouchesGL)
{
    ASSERT_NO_FATAL_FAILURE(makeTarget(D3DFMT_A8R8G8B8));
    // A texture-coloured 4 x 4 square at cell 0, 1 or 2, 8 pixels apart on row 1.
    auto drawAt = [&](int cell) {
        // The square covers rows 1 to 4. It takes whatever texture is bound when it is drawn, so
        // white vertices show the texture's own colour.
        const auto quad = screenRectangle(cell * 8.0f, 1, cell * 8.0f + 4, 5, 0xFFFFFFFF);
        device->SetFVF(kScreenFVF);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.data(), sizeof(ScreenVertex)), D3D_OK);
    };
    // The loop and the cases share these two pointers. A case may replace texture or fill other,
    // and the loop releases whatever they hold afterwards.
    IDirect3DTexture9 *texture = nullptr;
    IDirect3DTexture9 *other = nullptr;
    // The function between runs after the draw at cell 0 and before the one at cell 1. The three
    // colours are what the cells must show at the end; 0x000080 is the background, where nothing
    // was drawn.
    struct Case {
        const char *name;
        std::function<void()> between;
        uint32_t cell0, cell1, cell2;
    };
    const Case cases[] = {
        {"the texture's texels written", [&] { paint(texture, 0xFF00FF00); }, 0xFF0000, 0x00FF00, 0x000080},
        {"a clear over the first",
         [&] {
             // The rectangle gives corners, not a size. It covers cell 0 completely, so blue shows
             // only if the waiting draw reached GL before the clear.
             const D3DRECT first{0, 0, 6, 6};
             device->Clear(1, &first, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
         },
         0x0000FF, 0xFF0000, 0x000080},
        {"the back buffer read",
         [&] {
             // Reading in the middle of the sequence must already find the first square; the check
             // at the end alone would not notice if it arrived late.
             const std::vector<uint32_t> texels = backBufferTexels();
             ASSERT_EQ(texels.size(), kWidth * kHeight);
             EXPECT_EQ(rgb(texels[2 * kWidth + 1]), 0xFF0000u) << "the first draw read back";
         },
         0xFF0000, 0xFF0000, 0x000080},
        {"a viewport without the first",
         [&] {
             // Cell 0 lies left of this viewport. Its square was drawn under the full one and must
             // not be clipped by the new one.
             const D3DVIEWPORT9 right{8, 0, kWidth - 8, kHeight, 0.0f, 1.0f};
             device->SetViewport(&right);
         },
         0xFF0000, 0xFF0000, 0x000080},
        {"another target and back",
         [&] {
             device->SetRenderTarget(0, targetSurface);
             device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
             // This square belongs to the other target, which is read after the loop. Cell 0 of
             // the back buffer keeps the red from before.
             drawAt(0);
             device->SetRenderTarget(0, backBuffer);
         },
         0xFF0000, 0xFF0000, 0x000080},
        // The blue texture may take the red one's name; a texture made binds
        // itself, which the clear finds.
        {"the texture released, another made and a clear",
         [&] {
             // The square at cell 0 may still be waiting when its texture is released here, and it
             // must come out red all the same.
             texture->Release();
             texture = solidTexture(0xFF0000FF);
             device->SetTexture(0, texture);
             drawAt(2);
             other = solidTexture(0xFF00FF00);
             // The clear touches a single pixel in the bottom right corner, far from the cells. It
             // is there only to make the device act between draws.
             const D3DRECT corner{kWidth - 1, kHeight - 1, kWidth, kHeight};
             device->Clear(1, &corner, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
         },
         0xFF0000, 0x0000FF, 0x0000FF},
        // A vertex of another size must not be read at the queued ones' stride.
        {"a draw of two coordinate sets at the third",
         [&] {
             struct TwoSetVertex {
                 float x, y, z, rhw;
                 DWORD colour;
                 float u, v, u2, v2;
             };
             const auto corners = screenRectangle(16, 1, 20, 5, 0xFFFFFFFF);
             TwoSetVertex quad[4];
             for (int i = 0; i < 4; ++i) {
                 const ScreenVertex &c = corners[i];
                 // The second coordinate pair is the first one mirrored. The texture has one
                 // colour throughout, so the square is red whichever pair is read; only a wrong
                 // vertex size would spoil it.
                 quad[i] = {c.x, c.y, c.z, c.rhw, c.colour, c.u, c.v, 1.0f - c.u, 1.0f - c.v};
             }
             device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX2);
             ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(TwoSetVertex)), D3D_OK);
         },
         0xFF0000, 0xFF0000, 0xFF0000},
        {"a point at the third",
         [&] {
             // The point sits on pixel (17, 2), the very one read for cell 2. It relies on the
             // vertex format set by the draw at cell 0.
             const ScreenVertex point{17, 2, 0, 1, 0xFFFFFFFF, 0, 0};
             ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_POINTLIST, 1, &point, sizeof(ScreenVertex)), D3D_OK);
         },
         0xFF0000, 0xFF0000, 0xFF0000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new red texture is made for each case, because some of them repaint or release the one
        // they are given.
        texture = solidTexture(0xFFFF0000);
        // Setting the target again also restores the full viewport, which the viewport case leaves
        // narrowed. Otherwise the clear below would miss the first cell.
        device->SetRenderTarget(0, backBuffer);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000080, 1.0f, 0);
        device->SetTexture(0, texture);
        drawAt(0);
        c.between();
        drawAt(1);
        const std::vector<uint32_t> texels = backBufferTexels();
        ASSERT_EQ(texels.size(), kWidth * kHeight);
        auto cell = [&](int index) { return rgb(texels[2 * kWidth + index * 8 + 1]); };
        EXPECT_EQ(cell(0), c.cell0) << std::hex << cell(0);
        EXPECT_EQ(cell(1), c.cell1) << std::hex << cell(1);
        EXPECT_EQ(cell(2), c.cell2) << std::hex << cell(2);
        // The texture comes off the stage before its reference is released. The release helper
        // also sets both pointers to null and skips other in the cases that never made one.
        device->SetTexture(0, nullptr);
        release(texture);
        release(other);
    }
    // This local vector hides the fixture's member of the same name. Index 2 * 16 + 1 is texel (1,
    // 2), inside the square drawn by the case that switched targets.
    const std::vector<uint32_t> target = readBack(targetSurface);
    ASSERT_EQ(target.size(), 16u * 16u);
    EXPECT_EQ(rgb(target[2 * 16 + 1]), 0xFF0000u) << "the draw into the other target";
}

// The window's rows count from the bottom: the clip space, the viewport, the
// scissor of a clear, the cull winding, the fill rule for edges through pixel
// centres and the read-back all turn them over, so that the back buffer reads
// top row first wherever it is kept.
TEST_P(GLDirect3D9, KeepsRowZeroAtTheTopThroughViewportScissorAndCulling)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    // Clear rectangles give the far corner as exclusive, so the band covers columns 2 to 9 and
    // rows 3 to 8.
    const D3DRECT band{2, 3, 10, 9};
    device->Clear(1, &band, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    fillRect(12, 1, 16, 3, 0xFF0000FF);
    // Edges through pixel centres: the top and left ones are inside.
    fillRect(26.5f, 2.5f, 30.5f, 6.5f, 0xFFFFFF00);
    // The viewport covers columns 20 to 35 and rows 30 to 41. Its distance to the top differs from
    // its distance to the bottom, so a picture left upside down cannot pass.
    const D3DVIEWPORT9 lower{20, 30, 16, 12, 0.0f, 1.0f};
    ASSERT_EQ(device->SetViewport(&lower), D3D_OK);
    // Pre-transformed vertices are clipped to the viewport.
    fillRect(0, 0, kWidth, kHeight, 0xFF00FF00);
    // The full viewport has to come back before the triangles are drawn, since they lie outside
    // the lower one.
    const D3DVIEWPORT9 whole{0, 0, kWidth, kHeight, 0.0f, 1.0f};
    ASSERT_EQ(device->SetViewport(&whole), D3D_OK);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    const DWORD white = 0xFFFFFFFF;
    // Seen with y pointing down, right and then back to the lower left is clockwise. The other
    // triangle has its last two corners exchanged, so it is the one culled.
    const ScreenVertex clockwise[3] = {{40, 2, 0, 1, white, 0, 0}, {50, 2, 0, 1, white, 0, 0}, {40, 12, 0, 1, white, 0, 0}};
    const ScreenVertex counterClockwise[3] = {
        {52, 2, 0, 1, white, 0, 0}, {52, 12, 0, 1, white, 0, 0}, {62, 2, 0, 1, white, 0, 0}};
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, clockwise, sizeof(ScreenVertex)), D3D_OK);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, counterClockwise, sizeof(ScreenVertex)), D3D_OK);

    // Framebuffer 0 is the window itself in GL, so the binding tells which of the two places the
    // device is drawing into.
    GLint drawnInto = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawnInto);
    if (GetParam() == BackBufferPlace::InTheWindow) {
        EXPECT_EQ(drawnInto, 0) << "drawn straight into the window";
        // The window shows the top row at its top: GL's last row.
        uint8_t windowPixel[4] = {};
        // GL counts rows from the bottom: row 3 from the top is 48 - 1 - 3 = 44. Pixel (2, 3) is
        // the cleared band's first, so red is expected and no blue.
        glReadPixels(2, static_cast<GLint>(kHeight) - 1 - 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, windowPixel);
        EXPECT_EQ(windowPixel[0], 0xFF);
        EXPECT_EQ(windowPixel[2], 0x00);
    } else {
        EXPECT_NE(drawnInto, 0) << "drawn into the back buffer's own framebuffer";
    }

    const std::vector<uint32_t> texels = backBufferTexels();
    ASSERT_EQ(texels.size(), kWidth * kHeight);
    auto at = [&](int x, int y) { return rgb(texels[static_cast<size_t>(y) * kWidth + x]); };
    struct Expected {
        int x, y;
        uint32_t colour;
        const char *what;
    };
    // The points lie just inside and just outside the edges of each shape, where a picture turned
    // over but off by one row would differ. Both triangle points are two pixels in from the
    // right-angled corner, so only the winding sets them apart.
    const Expected expected[] = {
        {2, 3, 0xFF0000, "the cleared band's first pixel"},   {9, 8, 0xFF0000, "the cleared band's last pixel"},
        {2, 2, 0, "above the band"},                          {9, 9, 0, "below the band"},
        {10, 8, 0, "right of the band"},                      {12, 1, 0x0000FF, "the drawn rectangle's top"},
        {15, 2, 0x0000FF, "the drawn rectangle's bottom"},    {12, 3, 0, "below the drawn rectangle"},
        {20, 30, 0x00FF00, "the viewport's first pixel"},     {35, 41, 0x00FF00, "the viewport's last pixel"},
        {20, 29, 0, "above the viewport"},                    {35, 42, 0, "below the viewport"},
        {19, 30, 0, "left of the viewport"},                  {42, 4, 0xFFFFFF, "the clockwise triangle, kept"},
        {26, 2, 0xFFFF00, "the top left pixel on the edges"}, {29, 5, 0xFFFF00, "the last pixel before the edges"},
        {26, 6, 0, "the bottom edge's pixel"},                {30, 5, 0, "the right edge's pixel"},
        {26, 1, 0, "above the top edge"},
        {54, 4, 0, "the counter-clockwise triangle, culled"},
    };
    for (const Expected &e : expected)
        EXPECT_EQ(at(e.x, e.y), e.colour) << e.what << " at (" << e.x << ", " << e.y << ")";
}

// The window may change size between frames (full screen and back): the back
// buffer then moves in or out of it at the next present, and a surface held
// across reads the same back buffer.
TEST_P(GLDirect3D9, MovesTheBackBufferWhenTheWindowChangesSize)
{
    const bool wasInWindow = GetParam() == BackBufferPlace::InTheWindow;
    const BackBufferPlace other = wasInWindow ? BackBufferPlace::BlittedOntoTheWindow : BackBufferPlace::InTheWindow;
    // Only the window changes here. The back buffer keeps its size, and the device takes notice at
    // the next present.
    SDL_SetWindowSize(window.handle(), windowSide(kWidth, other), windowSide(kHeight, other));
    // The reference is taken before the move and read after it, which shows that the surface
    // follows the back buffer to its new place.
    IDirect3DSurface9 *held = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &held), D3D_OK);
    device->EndScene();
    ASSERT_EQ(device->Present(), D3D_OK);
    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    fillRect(3, 2, 6, 4, 0xFF00FF00);
    GLint drawnInto = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawnInto);
    // Framebuffer 0 must be bound exactly when the back buffer started outside the window, because
    // it has changed places since.
    EXPECT_EQ(drawnInto == 0, !wasInWindow);
    const std::vector<uint32_t> texels = readBack(held);
    held->Release();
    ASSERT_EQ(texels.size(), kWidth * kHeight);
    // The rectangle covers columns 3 to 5 and rows 2 to 3. Its first and last pixels are read,
    // then the one below its first column.
    EXPECT_EQ(rgb(texels[2 * kWidth + 3]), 0x00FF00u);
    EXPECT_EQ(rgb(texels[3 * kWidth + 5]), 0x00FF00u);
    EXPECT_EQ(rgb(texels[4 * kWidth + 3]), 0u);
}

// The window's depth buffer serves only the automatic depth surface: with
// another one the frame goes on in a framebuffer of the back buffer's own,
// keeping what was drawn into the window.
TEST_P(GLDirect3D9, KeepsTheFrameWhenTheBackBufferGetsAnotherDepthSurface)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    fillRect(0, 0, 8, 8, 0xFFFF0000);
    IDirect3DSurface9 *depth = nullptr;
    // The depth surface has the size of the back buffer it is going to be used with.
    ASSERT_EQ(device->CreateDepthStencilSurface(kWidth, kHeight, D3DFMT_D24X8, D3DMULTISAMPLE_NONE, &depth), D3D_OK);
    ASSERT_EQ(device->SetDepthStencilSurface(depth), D3D_OK);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    // Only the depth is cleared, to 0.5. The colours drawn so far must survive both this clear and
    // the change of framebuffer.
    device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 0.5f, 0);
    auto drawAtDepth = [&](float x1, float x2, float z, DWORD colour) {
        auto quad = screenRectangle(x1, 0, x2, 8, colour);
        for (ScreenVertex &corner : quad)
            corner.z = z;
        device->SetFVF(kScreenFVF);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.data(), sizeof(ScreenVertex)), D3D_OK);
    };
    // At 0.9 this rectangle is behind the cleared depth and must not appear. It spans the red
    // square's edge, so column 5 has to stay red and column 10 black. The one at 0.1 is nearer and
    // passes.
    drawAtDepth(4, 12, 0.9f, 0xFF00FF00);
    drawAtDepth(20, 24, 0.1f, 0xFF0000FF);
    // The device lets go of the surface before the test gives up its own reference.
    device->SetDepthStencilSurface(nullptr);
    depth->Release();
    const std::vector<uint32_t> texels = backBufferTexels();
    ASSERT_EQ(texels.size(), kWidth * kHeight);
    EXPECT_EQ(rgb(texels[2 * kWidth + 1]), 0xFF0000u) << "drawn before the depth surface came";
    EXPECT_EQ(rgb(texels[2 * kWidth + 5]), 0xFF0000u) << "behind the cleared depth";
    EXPECT_EQ(rgb(texels[2 * kWidth + 10]), 0u) << "behind the cleared depth";
    EXPECT_EQ(rgb(texels[2 * kWidth + 21]), 0x0000FFu) << "in front of the cleared depth";
}

// Checks what a program asks before it chooses its settings: the adapter's name, the largest
// texture, and whether a format can be drawn into.
TEST_P(GLDirect3D9, PresentsAndReportsTheContextsAdapter)
{
    device->EndScene();
    EXPECT_EQ(device->Present(), D3D_OK);
    D3DADAPTER_IDENTIFIER9 identifier;
    ASSERT_EQ(runtime->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &identifier), D3D_OK);
    EXPECT_STRNE(identifier.Description, "");
    D3DCAPS9 caps{};
    ASSERT_EQ(device->GetDeviceCaps(&caps), D3D_OK);
    EXPECT_GE(caps.MaxTextureWidth, 2048u);
    // The bit set would mean that textures must be square; clear, it allows any proportion.
    EXPECT_EQ(caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY, 0u);
    EXPECT_EQ(runtime->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET,
                                         D3DRTYPE_TEXTURE, D3DFMT_A4R4G4B4),
              D3D_OK);
    device->BeginScene();
}

// Converts one pixel to each format and back, then checks the order of the channels on a single
// known word.
TEST(D3DPixelConversion, RoundTripsEveryColourFormat)
{
    // A full, a middle and an empty channel are used. Alpha is full because the formats without
    // alpha give back 0xFF whatever went in.
    const uint8_t rgba[4] = {0xFF, 0x80, 0x00, 0xFF};
    const struct {
        D3DFORMAT format;
        int tolerance;
    } formats[] = {{D3DFMT_A8R8G8B8, 0}, {D3DFMT_X8R8G8B8, 0}, {D3DFMT_R8G8B8, 0}, {D3DFMT_R5G6B5, 8},
                   {D3DFMT_X1R5G5B5, 8}, {D3DFMT_A1R5G5B5, 8}, {D3DFMT_A4R4G4B4, 17}};
    for (const auto &f : formats) {
        uint8_t texel[4] = {};
        uint8_t back[4] = {};
        rgbaToD3DTexels(f.format, rgba, texel, 1);
        d3dTexelsToRGBA(f.format, texel, back, 1);
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(back[channel], rgba[channel], f.tolerance) << f.format << " channel " << channel;
    }
    // On a little-endian machine the word lies in memory as 33 22 11 80, so red, 0x11, has to be
    // picked from the third byte and blue, 0x33, from the first.
    const uint32_t word = 0x80112233; // A8R8G8B8: alpha on top
    uint8_t out[4];
    d3dTexelsToRGBA(D3DFMT_A8R8G8B8, reinterpret_cast<const uint8_t *>(&word), out, 1);
    EXPECT_EQ(out[0], 0x11);
    EXPECT_EQ(out[2], 0x33);
    EXPECT_EQ(out[3], 0x80);
    // The same word read without an alpha channel must ignore the 0x80 on top.
    d3dTexelsToRGBA(D3DFMT_X8R8G8B8, reinterpret_cast<const uint8_t *>(&word), out, 1);
    EXPECT_EQ(out[3], 0xFF) << "no alpha channel reads as opaque";
}

// This gives the TEST_P bodies their parameter. The conversion test above is a plain TEST and runs
// once, without a window or a device.
INSTANTIATE_OVER_BACK_BUFFER_PLACES(GLDirect3D9);

} // namespace
