// The Direct3D 9 texture on the device that draws through OpenGL: what its
// uploads, blits and render targets put on the screen, pixel for pixel.
#include "engine/texture/d3d/KGraphicD3D9.h"

#include "ScriptedD3D9Window.h"
#include "platform/d3d/gl_d3d9.h"
#include "platform/tests/D3DPresentParameters.h"
#include "platform/video/gl_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The device on a hidden GL window (which outlives it), drawing the
// texture's vertex space onto its pixels as the Direct3D 9 window's view does
// without bars.
class GLDeviceWindowLink : public D3D9TestWindowLink {
public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    // The link's sizes and format fields are filled in before attachWindow hands it to the texture
    // class, and setViewTransform has to follow them because it divides by drawingWidth and
    // drawingHeight. On a false return the link was never attached, so a caller must not go on to
    // draw.
    bool open(platform::GLWindow &glWindow)
    {
        if (!glWindow.create(kWidth, kHeight, 32, true, "d3d9 texture"))
            return false;
        m_runtime = platform::d3d::createGLDirect3D9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS parameters = windowedPresentParameters(kWidth, kHeight);
        if (!m_runtime || m_runtime->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, glWindow.handle(),
                                                  D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device) != D3D_OK)
            return false;
        nonSquareTextures = true;
        maxTextureWidth = maxTextureHeight = 2048;
        textureFormats = renderTargetFormats = KD3DFormatSupport{true, true, true, true, true, true, true};
        drawingWidth = surfaceWidth = kWidth;
        drawingHeight = surfaceHeight = kHeight;
        device->SetRenderState(D3DRS_LIGHTING, 0);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        // Direct3D 9 wants draw calls inside a scene, so one is opened here, ahead of the tests'
        // draws.
        device->BeginScene();
        KGraphicD3D9::attachWindow(this);
        setViewTransform(0.0f, 0.0f, 0.0f, 1.0f, false);
        return true;
    }
    D3DVIEWPORT9 gameViewport() const override { return {0, 0, kWidth, kHeight, 0.0f, 1.0f}; }
    KD3D9ScreenMapping screenMapping() const override { return {}; }
    bool pixelsDiscarded() const override { return false; }
    void waitForDeviceRound() override {}
    bool waitsAbandoned() override { return true; }
    bool getBackBufferAsImage(KImageData &, int, int) override { return false; }
    // (x - 0.5, 0.5 - y) lands on the left and top edges of pixel (x, y) of the drawing size.
    void setViewTransform(float, float, float, float, bool clear) override
    {
        // Direct3D multiplies row vectors, so m[3][0] and m[3][1] are the offsets. With w = 64,
        // the left edge of pixel 10 is x = 9.5, giving 19/64 + 1/64 - 1 = 20/64 - 1, exactly 10
        // pixels in from the left of clip space. With h = 48, the top edge of pixel 5 is y = -4.5,
        // giving 1 - 10/48, since clip space has y pointing up.
        D3DMATRIX projection{};
        const float w = static_cast<float>(drawingWidth), h = static_cast<float>(drawingHeight);
        projection.m[0][0] = 2.0f / w;
        projection.m[1][1] = 2.0f / h;
        projection.m[2][2] = 1.0f;
        projection.m[3][0] = 1.0f / w - 1.0f;
        projection.m[3][1] = 1.0f - 1.0f / h;
        projection.m[3][3] = 1.0f;
        D3DMATRIX identity{};
        for (int i = 0; i < 4; ++i)
            identity.m[i][i] = 1.0f;
        device->SetTransform(D3DTS_VIEW, &identity);
        device->SetTransform(D3DTS_PROJECTION, &projection);
        if (clear)
            device->Clear(0, nullptr, D3DCLEAR_TARGET, clearColour, 1.0f, 0);
    }
    int getWindowWidth() override { return kWidth; }
    int getWindowHeight() override { return kHeight; }

    // The back buffer's colours as 0x00RRGGBB, rows top first.
    std::vector<uint32_t> screen()
    {
        // The back buffer is copied into a system memory texture, because GetRenderTargetData only
        // writes to surfaces in that pool. If the texture, the copy or the lock fails, the result
        // is empty, so tests check its size before indexing.
        std::vector<uint32_t> colours;
        IDirect3DSurface9 *backBuffer = nullptr, *copySurface = nullptr;
        IDirect3DTexture9 *copy = nullptr;
        device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
        if (device->CreateTexture(kWidth, kHeight, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy) == D3D_OK) {
            copy->GetSurfaceLevel(0, &copySurface);
            D3DLOCKED_RECT locked{};
            if (device->GetRenderTargetData(backBuffer, copySurface) == D3D_OK &&
                copySurface->LockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
                colours.resize(static_cast<size_t>(kWidth) * kHeight);
                // Rows are copied one at a time because Pitch may be larger than the 256 bytes of
                // a 64-pixel row.
                for (int row = 0; row < kHeight; ++row)
                    std::memcpy(&colours[static_cast<size_t>(row) * kWidth],
                                static_cast<const uint8_t *>(locked.pBits) + row * locked.Pitch, kWidth * 4);
                copySurface->UnlockRect();
            }
            // GetSurfaceLevel took its own reference, so the surface is released as well as the
            // texture that holds it.
            copySurface->Release();
            copy->Release();
        }
        backBuffer->Release();
        // The top byte of X8R8G8B8 has no defined value; masking it off lets colours be compared
        // for equality.
        for (uint32_t &colour : colours)
            colour &= 0xFFFFFFu;
        return colours;
    }
};

// An engine pixel's colour as the back buffer holds it.
uint32_t screenColourOf(uint32_t pixel)
{
    // Engine pixels are 0xAABBGGRR, so red and blue change places, green stays and alpha is
    // dropped. For example, blue 0xFFFF0000 becomes 0x0000FF.
    return (pixel & 0xFFu) << 16 | (pixel & 0xFF00u) | (pixel >> 16 & 0xFFu);
}

class D3D9TextureOnGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // device without checking it.
        ASSERT_TRUE(window.open(glWindow)) << "no GL window or device";
        // Opaque black reads back as 0 once screen() has masked it, which is why the tests expect
        // 0 wherever nothing was drawn.
        window.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    }
    uint32_t at(const std::vector<uint32_t> &screen, int x, int y) const
    {
        // Rows lie one after another from the top, so (10, 5) is element 5 * 64 + 10 = 330. The
        // caller must know that the screen was read.
        return screen[static_cast<size_t>(y) * GLDeviceWindowLink::kWidth + x];
    }

    // The order of these two matters: members are destroyed in reverse, so the link goes while the
    // GL window still exists.
    platform::GLWindow glWindow;
    GLDeviceWindowLink window;
};

TEST_F(D3D9TextureOnGL, BlitsTheKeyedPictureUprightOntoItsPixels)
{
    // 3 x 2: red, magenta (the key), green over blue, white, a transparent pixel.
    const std::vector<uint32_t> pixels = {0xFF0000FFu, 0xFFFF00FFu, 0xFF00FF00u,
                                          0xFFFF0000u, 0xFFFFFFFFu, 0x00FFFFFFu};
    KGraphicD3D9 picture;
    // The key's 255, 0, 255 matches the second pixel, 0xFFFF00FF, in its red, green and blue
    // bytes.
    picture.setColorKey(true, 255, 0, 255);
    ASSERT_TRUE(picture.loadPixels(pixels.data(), 3, 2, true, true));
    // The 3 x 2 source rectangle lands at (10, 5) and so covers columns 10 to 12 and rows 5 and 6.
    picture.drawImageBlended(0, 0, 3, 2, 10, 5, false, false);
    const std::vector<uint32_t> screen = window.screen();
    ASSERT_EQ(screen.size(), static_cast<size_t>(GLDeviceWindowLink::kWidth * GLDeviceWindowLink::kHeight));
    EXPECT_EQ(at(screen, 10, 5), screenColourOf(pixels[0]));
    EXPECT_EQ(at(screen, 11, 5), 0u) << "keyed away";
    EXPECT_EQ(at(screen, 12, 5), screenColourOf(pixels[2]));
    EXPECT_EQ(at(screen, 10, 6), screenColourOf(pixels[3]));
    EXPECT_EQ(at(screen, 11, 6), screenColourOf(pixels[4]));
    // This pixel is white with zero alpha, so reading 0 shows that alpha hid it and not its
    // colour.
    EXPECT_EQ(at(screen, 12, 6), 0u) << "transparent";
    // The last four checks look just left of, above, right of and below the picture, so a blit
    // shifted or stretched by one pixel is caught.
    EXPECT_EQ(at(screen, 9, 5), 0u);
    EXPECT_EQ(at(screen, 10, 4), 0u);
    EXPECT_EQ(at(screen, 13, 6), 0u);
    EXPECT_EQ(at(screen, 10, 7), 0u);
}

TEST_F(D3D9TextureOnGL, DrawsIntoARenderTargetAndTheTargetOntoTheScreen)
{
    KGraphicD3D9 target, red;
    const std::vector<uint32_t> pixels(8 * 4, 0xFF0000FFu);
    ASSERT_TRUE(red.loadPixels(pixels.data(), 8, 4, true, false));
    ASSERT_TRUE(target.makeRenderTarget(16, 16, true, true, false));
    target.beginRenderToTarget();
    // The red picture fills only the target's top-left 8 x 4, leaving the rest to show what the
    // target held at its start.
    red.drawImage(0, 0, 8, 4, 0, 0, false, false);
    target.endRenderToTarget();
    // With the target's corner at (30, 20), red should cover columns 30 to 37 and rows 20 to 23.
    // The checks below take the first and last red pixel, then the first one past the right and
    // the bottom edge.
    target.drawImage(0, 0, 16, 16, 30, 20, false, false);
    const std::vector<uint32_t> screen = window.screen();
    ASSERT_FALSE(screen.empty());
    EXPECT_EQ(at(screen, 30, 20), 0xFF0000u) << "the target's top-left, upright";
    EXPECT_EQ(at(screen, 37, 23), 0xFF0000u);
    EXPECT_EQ(at(screen, 38, 20), 0u) << "the rest of the target was cleared";
    EXPECT_EQ(at(screen, 30, 24), 0u);
    // Had beginRenderToTarget not redirected the drawing, the red picture would have landed here.
    EXPECT_EQ(at(screen, 0, 0), 0u) << "the picture went into the target only";
}

} // namespace
