/*
 * Draws and clears through the Direct3D 8 interface on top of OpenGL and compares single pixels of
 * the locked back buffer with expected colours. The fixture makes the window, then the runtime,
 * then the device, and leaves a scene open for the test body. A test sets device state, draws with
 * drawQuad and reads through lockedBackBuffer, whose result is empty when the lock fails, so its
 * size is checked before it is indexed. The same bodies run for the places a back buffer can be
 * kept in, given as the test parameter.
 */
#include "platform/d3d/gl_d3d8.h"
#include "platform/tests/D3DBackBufferPlace.h"
#include "platform/tests/D3DPresentParameters.h"
#include "platform/tests/D3DScreenVertex.h"
#include "platform/video/gl_window.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

using namespace platform::d3d;

namespace {

// A Direct3D 8 device on a hidden GL window, its back buffer lockable.
class GLDirect3D8 : public ::testing::TestWithParam<BackBufferPlace> {
protected:
    static constexpr UINT kWidth = 64;
    static constexpr UINT kHeight = 48;

    void SetUp() override
    {
        // The window's size depends on the parameter while the back buffer stays 64 by 48, which
        // is how one body covers the different places.
        ASSERT_TRUE(window.create(windowSide(kWidth, GetParam()), windowSide(kHeight, GetParam()), 32, true, "d3d8"));
        EXPECT_EQ(createGLDirect3D8(D3D_SDK_VERSION), nullptr) << "only the Direct3D 8 SDK version";
        runtime = createGLDirect3D8(D3D8_SDK_VERSION);
        ASSERT_NE(runtime, nullptr);
        D3DPRESENT_PARAMETERS8 parameters = windowedPresentParameters8(kWidth, kHeight, D3DPRESENTFLAG_LOCKABLE_BACKBUFFER);
        ASSERT_EQ(runtime->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window.handle(),
                                        D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device),
                  D3D_OK);
        // Direct3D starts with lighting on and counter-clockwise faces culled. With both off, a
        // vertex colour arrives unchanged and either winding is drawn.
        device->SetRenderState(D3DRS_LIGHTING, 0);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        // The scene stays open for the test body; a test that presents or resets ends it first.
        device->BeginScene();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when either pointer may still be
        // null. The device goes before the runtime that made it.
        if (device)
            device->Release();
        if (runtime)
            runtime->Release();
    }
    // The back buffer through its own lock, as the Direct3D 8 window reads it.
    std::vector<uint32_t> lockedBackBuffer(const RECT *rect = nullptr)
    {
        IDirect3DSurface8 *backBuffer = nullptr;
        std::vector<uint32_t> texels;
        if (device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer) != D3D_OK)
            return texels;
        // A locked rectangle gives its own rows and columns, so the result is indexed by the
        // rectangle's width and not by the back buffer's.
        const UINT width = rect ? static_cast<UINT>(rect->right - rect->left) : kWidth;
        const UINT height = rect ? static_cast<UINT>(rect->bottom - rect->top) : kHeight;
        D3DLOCKED_RECT locked{};
        if (backBuffer->LockRect(&locked, rect, D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE) == D3D_OK) {
            texels = lockedWords(locked, width, height);
            EXPECT_EQ(backBuffer->UnlockRect(), D3D_OK);
        }
        // GetBackBuffer added a reference. Keeping it would make a later Reset fail.
        backBuffer->Release();
        return texels;
    }
    // The texture's u runs from 0 at the left edge to uRight at the right one, so a uRight of 2
    // asks for the texture twice.
    void drawQuad(float x1, float y1, float x2, float y2, float uRight, DWORD colour)
    {
        const auto quad = screenRectangle(x1, y1, x2, y2, colour, uRight);
        ASSERT_EQ(device->SetVertexShader(kScreenFVF), D3D_OK);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.data(), sizeof(ScreenVertex)), D3D_OK);
    }

    platform::GLWindow window;
    IDirect3D8 *runtime = nullptr;
    IDirect3DDevice8 *device = nullptr;
};

TEST_P(GLDirect3D8, LocksTheLockableBackBufferTopRowFirst)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    const D3DVIEWPORT8 topRows{0, 0, kWidth, 2, 0.0f, 1.0f};
    // Clear without rectangles fills the viewport only, so the second clear colours rows 0 and 1
    // and leaves the black below.
    ASSERT_EQ(device->SetViewport(&topRows), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1.0f, 0);
    const std::vector<uint32_t> whole = lockedBackBuffer();
    ASSERT_EQ(whole.size(), kWidth * kHeight);
    EXPECT_EQ(rgb(whole[0]), 0x336699u);
    // Index 64 + 64 - 1 = 127 is the last pixel of row 1, and 2 * 64 = 128 is the first of row 2.
    EXPECT_EQ(rgb(whole[kWidth + kWidth - 1]), 0x336699u);
    EXPECT_EQ(rgb(whole[2 * kWidth]), 0u);
    EXPECT_EQ(rgb(whole.back()), 0u);

    const RECT corner{0, 0, 32, 32};
    const std::vector<uint32_t> part = lockedBackBuffer(&corner);
    ASSERT_EQ(part.size(), 32u * 32u);
    // With 32 pixels in a row, index 31 ends row 0 and index 64 begins row 2, the first black one.
    EXPECT_EQ(rgb(part[31]), 0x336699u);
    EXPECT_EQ(rgb(part[2 * 32]), 0u);

    device->EndScene();
    EXPECT_EQ(device->Present(), D3D_OK);
    device->BeginScene();
}

TEST_P(GLDirect3D8, RefusesToLockABackBufferMadeUnlockable)
{
    // Reset is called outside a scene, so the one SetUp began is ended first.
    device->EndScene();
    D3DPRESENT_PARAMETERS8 parameters = windowedPresentParameters8(kWidth, kHeight, 0);
    ASSERT_EQ(device->Reset(&parameters), D3D_OK);
    IDirect3DSurface8 *backBuffer = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    D3DLOCKED_RECT locked{};
    EXPECT_EQ(backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3DERR_INVALIDCALL);
    // The parameters are the ones accepted above; only the reference in backBuffer makes the
    // difference, as the call after its release shows.
    EXPECT_EQ(device->Reset(&parameters), D3DERR_INVALIDCALL) << "refused while the surface is held";
    backBuffer->Release();
    EXPECT_EQ(device->Reset(&parameters), D3D_OK);
}

TEST_P(GLDirect3D8, SamplesWithTheStagesFilterAndAddress)
{
    IDirect3DTexture8 *texture = nullptr;
    ASSERT_EQ(device->CreateTexture(2, 1, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    D3DLOCKED_RECT locked{};
    const uint32_t texels[2] = {0xFFFF0000, 0xFF0000FF};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    std::memcpy(locked.pBits, texels, sizeof(texels));
    texture->UnlockRect(0);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->SetTexture(0, texture);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    // Twice the texture across 8 pixels: wrapped it repeats, clamped its last texel stays.
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    // Pixel x samples u = (x + 0.5) / 4. Pixel 4 gets 1.125, which wraps to 0.125, the red texel,
    // and clamps to the last texel, the blue one.
    drawQuad(0, 0, 8, 4, 2.0f, 0xFFFFFFFF);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    drawQuad(0, 4, 8, 8, 2.0f, 0xFFFFFFFF);
    // Magnified linearly, the middle of one texel stretched over 8 pixels blends both.
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    // Pixel 3 samples u = 3.5 / 8 = 0.4375, between the texel centres at 0.25 and 0.75. That mixes
    // about 0.62 red with 0.38 blue, so both channels pass 0x20.
    drawQuad(0, 8, 8, 12, 1.0f, 0xFFFFFFFF);
    const std::vector<uint32_t> read = lockedBackBuffer();
    ASSERT_EQ(read.size(), kWidth * kHeight);
    auto at = [&](int x, int y) { return rgb(read[static_cast<size_t>(y) * kWidth + x]); };
    EXPECT_EQ(at(0, 1), 0xFF0000u);
    EXPECT_EQ(at(4, 1), 0xFF0000u) << "wrapped";
    EXPECT_EQ(at(4, 5), 0x0000FFu) << "clamped";
    EXPECT_EQ(at(7, 5), 0x0000FFu) << "clamped";
    const uint32_t middle = at(3, 9);
    EXPECT_GT(middle >> 16, 0x20u) << std::hex << middle;
    EXPECT_GT(middle & 0xFF, 0x20u) << std::hex << middle;
    device->SetTexture(0, nullptr);
    texture->Release();
}

TEST_P(GLDirect3D8, RunsPixelShadersByHandleWithDeviceRegisters)
{
    // The shader is OpenGL assembly text handed over as words, with its length in bytes. Its
    // program.local[1] reads the device's constant register 1.
    const std::string text = "!!ARBfp1.0\nMOV result.color, program.local[1];\nEND\n";
    DWORD handle = 0;
    ASSERT_EQ(device->CreatePixelShader(reinterpret_cast<const DWORD *>(text.data()),
                                        static_cast<UINT>(text.size()), &handle),
              D3D_OK);
    EXPECT_NE(handle, 0u);
    const std::string wrong = "!!ARBfp1.0\nNOT_AN_OPCODE result.color;\nEND\n";
    DWORD rejected = 0;
    EXPECT_EQ(device->CreatePixelShader(reinterpret_cast<const DWORD *>(wrong.data()),
                                        static_cast<UINT>(wrong.size()), &rejected),
              D3DERR_INVALIDCALL);
    // A refused shader leaves the handle at 0, the value that also selects no shader.
    EXPECT_EQ(rejected, 0u);
    const float yellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    ASSERT_EQ(device->SetPixelShaderConstant(1, yellow, 1), D3D_OK);
    ASSERT_EQ(device->SetPixelShader(handle), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    // The vertices are blue, so a yellow pixel can only come from the shader's constant. After
    // handle 0 is set, the same colour shows through.
    drawQuad(0, 0, 4, 4, 1.0f, 0xFF0000FF);
    ASSERT_EQ(device->SetPixelShader(0), D3D_OK);
    drawQuad(4, 0, 8, 4, 1.0f, 0xFF0000FF);
    const std::vector<uint32_t> read = lockedBackBuffer();
    ASSERT_EQ(read.size(), kWidth * kHeight);
    EXPECT_EQ(rgb(read[0]), 0xFFFF00u);
    EXPECT_EQ(rgb(read[5]), 0x0000FFu);
    EXPECT_EQ(device->DeletePixelShader(handle), D3D_OK);
    EXPECT_EQ(device->SetPixelShader(handle), D3DERR_INVALIDCALL) << "a deleted handle";
}

// The TEST_P bodies above run only through an instantiation, which supplies the values GetParam
// returns.
INSTANTIATE_OVER_BACK_BUFFER_PLACES(GLDirect3D8);

} // namespace
