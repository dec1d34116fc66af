/*
 * Exercises the Direct3D 8 interfaces against a scripted runtime that logs calls, keeps device
 * state and fails the calls it is told to. The first tests go through LoadLibraryW and
 * GetProcAddress and check how present parameters turn into Direct3D 9 ones. The others share a
 * fixture that makes a small windowed device and empties the log, so that a test sees just its own
 * calls. The runtime counts its live objects, and TearDown expects zero once the device and the
 * runtime are released.
 */
#include "platform/d3d/d3d8_over_d3d9.h"
#include "platform/d3d/gl_d3d8.h"
#include "platform/d3d/runtime_loader.h"
#include "platform/d3d/scripted_d3d8.h"
#include "platform/tests/D3DPresentParameters.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>

using namespace platform::d3d;

namespace {

const std::string kShaderText8 = "!!ARBfp1.0\nMOV result.color, fragment.color;\nEND\n";

TEST(D3D8RuntimeLoader, OffersD3D8DllAndItsEntryPointWithTheirFailures)
{
    {
        ScriptedD3D8 d3d;
        d3d.offer();
        EXPECT_EQ(LoadLibraryW(L"d3d9.dll"), nullptr) << "asking for Direct3D 8 offers no Direct3D 9";
        // The library name matches whatever its case: this spelling works here and the lower-case
        // one below.
        LoadedLibrary *library = LoadLibraryW(L"D3D8.dll");
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(GetProcAddress(library, "Direct3DCreate9"), nullptr);
        auto create = reinterpret_cast<Direct3DCreate8Function>(GetProcAddress(library, "Direct3DCreate8"));
        ASSERT_NE(create, nullptr);
        // Asking with Direct3D 9's SDK version gives no runtime, yet the attempt is logged, as the
        // list below shows.
        EXPECT_EQ(create(D3D_SDK_VERSION), nullptr);
        IDirect3D8 *runtime = create(D3D8_SDK_VERSION);
        ASSERT_NE(runtime, nullptr);
        EXPECT_EQ(d3d->callsNamed("Direct3DCreate8"),
                  (std::vector<RecordedCall>{{"Direct3DCreate8", {D3D_SDK_VERSION}},
                                             {"Direct3DCreate8", {D3D8_SDK_VERSION}}}));
        // Release returns the count that remains, so 0 means this was the last reference.
        EXPECT_EQ(runtime->Release(), 0u);
        FreeLibrary(library);
        EXPECT_EQ(d3d->liveObjects, 0);
    }
    EXPECT_EQ(LoadLibraryW(L"d3d8.dll"), nullptr) << "the runtime is withdrawn with its script";

    // Each step of the loading chain fails in turn. The code after it still runs, so
    // GetProcAddress and FreeLibrary also have to cope with the null library of the first case.
    for (const char *step : {"LoadLibraryW", "GetProcAddress", "Direct3DCreate8"}) {
        ScriptedD3D8 d3d;
        d3d->script.failingCalls.insert(step);
        d3d.offer();
        LoadedLibrary *library = LoadLibraryW(L"d3d8.dll");
        ProcAddress entry = GetProcAddress(library, "Direct3DCreate8");
        IDirect3D8 *runtime = entry ? reinterpret_cast<Direct3DCreate8Function>(entry)(D3D8_SDK_VERSION) : nullptr;
        EXPECT_EQ(runtime, nullptr) << step;
        // Only the first case gives no library. The entry point is null in the first two cases and
        // present in the third, where the create call itself returns null.
        EXPECT_EQ(library == nullptr, std::string(step) == "LoadLibraryW") << step;
        EXPECT_EQ(entry == nullptr, std::string(step) != "Direct3DCreate8") << step;
        FreeLibrary(library);
    }

    // This runtime is offered without a ScriptedD3D8 object to withdraw it, so the test ends with
    // its own withdrawDirect3D; otherwise later loads would still find it.
    offerDirect3D8({true, &createGLDirect3D8});
    LoadedLibrary *gl = LoadLibraryW(L"d3d8.dll");
    ASSERT_NE(gl, nullptr);
    auto create = reinterpret_cast<Direct3DCreate8Function>(GetProcAddress(gl, "Direct3DCreate8"));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create(D3D_SDK_VERSION), nullptr);
    IDirect3D8 *runtime = create(D3D8_SDK_VERSION);
    ASSERT_NE(runtime, nullptr);
    runtime->Release();
    FreeLibrary(gl);
    withdrawDirect3D();
}

TEST(D3D8PresentParameters, PresentWindowedAtOnceAndFullScreenAtTheirInterval)
{
    // Direct3D 9's default interval waits for the vertical retrace, so a windowed device has to be
    // given the immediate interval to present at once. Full screen intervals pass through
    // unchanged.
    const struct {
        BOOL windowed;
        UINT interval;
        UINT presented;
    } cases[] = {
        {1, D3DPRESENT_INTERVAL_DEFAULT, D3DPRESENT_INTERVAL_IMMEDIATE},
        {0, D3DPRESENT_INTERVAL_ONE, D3DPRESENT_INTERVAL_ONE},
        {0, D3DPRESENT_INTERVAL_IMMEDIATE, D3DPRESENT_INTERVAL_IMMEDIATE},
    };
    for (const auto &c : cases) {
        D3DPRESENT_PARAMETERS8 given = windowedPresentParameters8(800, 600, D3DPRESENTFLAG_LOCKABLE_BACKBUFFER);
        given.Windowed = c.windowed;
        given.SwapEffect = D3DSWAPEFFECT_COPY;
        given.FullScreen_PresentationInterval = c.interval;
        const D3DPRESENT_PARAMETERS inner = direct3D9Parameters(given);
        EXPECT_EQ(inner.PresentationInterval, c.presented) << c.windowed << " " << c.interval;
        EXPECT_EQ(inner.Windowed, c.windowed);
        EXPECT_EQ(inner.SwapEffect, D3DSWAPEFFECT_COPY);
        EXPECT_EQ(inner.Flags, D3DPRESENTFLAG_LOCKABLE_BACKBUFFER);
        EXPECT_EQ(inner.BackBufferWidth, 800u);
        EXPECT_EQ(inner.BackBufferHeight, 600u);
    }
}

// Owns one runtime and one device for each test. A test releases the surfaces, textures and
// buffers it takes, since a reference left over shows up as a live object in TearDown; shaders may
// stay, because the device deletes them.
class ScriptedD3D8Device : public ::testing::Test {
protected:
    void SetUp() override { makeDevice(D3DPRESENTFLAG_LOCKABLE_BACKBUFFER); }
    void TearDown() override
    {
        // TearDown runs even when SetUp failed, and then the device can still be null.
        if (device)
            device->Release();
        runtime->Release();
        EXPECT_EQ(d3d->liveObjects, 0) << "an object of the layer was not released";
    }
    // SetUp calls this first, and a test may call it again for a device with other flags. The old
    // device is released before the new one is made, while the runtime is created once and kept.
    void makeDevice(DWORD flags)
    {
        if (device)
            device->Release();
        if (!runtime)
            runtime = d3d.createRuntime();
        D3DPRESENT_PARAMETERS8 parameters = windowedPresentParameters8(64, 32, flags);
        ASSERT_EQ(runtime->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                        D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device),
                  D3D_OK);
        // Drops the calls made by the set-up, so that expected logs start with the test's own
        // first call.
        d3d->calls.clear();
    }
    // Gives 0 when the text is refused; the result code is not looked at.
    DWORD createShader(const std::string &text)
    {
        DWORD handle = 0;
        // The byte count is an extra argument that Direct3D 8's own CreatePixelShader does not
        // have; here the shader is plain text passed through a DWORD pointer.
        device->CreatePixelShader(reinterpret_cast<const DWORD *>(text.data()), static_cast<UINT>(text.size()),
                                  &handle);
        return handle;
    }

    ScriptedD3D8 d3d;
    IDirect3D8 *runtime = nullptr;
    IDirect3DDevice8 *device = nullptr;
};

TEST_F(ScriptedD3D8Device, RecordsTheDirect3D8CallForms)
{
    IDirect3DSurface8 *backBuffer = nullptr;
    IDirect3DTexture8 *target = nullptr;
    IDirect3DSurface8 *targetSurface = nullptr;
    IDirect3DSurface8 *depth = nullptr;
    IDirect3DVertexBuffer8 *buffer = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    ASSERT_EQ(device->CreateTexture(32, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target),
              D3D_OK);
    ASSERT_EQ(target->GetSurfaceLevel(0, &targetSurface), D3D_OK);
    ASSERT_EQ(device->CreateDepthStencilSurface(32, 16, D3DFMT_D16, D3DMULTISAMPLE_NONE, &depth), D3D_OK);
    ASSERT_EQ(device->CreateVertexBuffer(240, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0x142, D3DPOOL_DEFAULT, &buffer),
              D3D_OK);
    BYTE *bytes = nullptr;
    // 72 bytes are three vertices of 24 bytes, the stride set below, which is just enough for the
    // one triangle drawn.
    ASSERT_EQ(buffer->Lock(0, 72, &bytes, D3DLOCK_DISCARD), D3D_OK);
    std::memset(bytes, 0, 72);
    buffer->Unlock();

    device->BeginScene();
    // Direct3D 8 sets colour and depth surfaces in one call, where Direct3D 9 has two. The calls
    // below follow the same older forms: filters and addressing are texture stage states instead
    // of sampler states, and SetStreamSource takes no offset.
    EXPECT_EQ(device->SetRenderTarget(targetSurface, depth), D3D_OK);
    EXPECT_EQ(device->SetRenderTarget(targetSurface, nullptr), D3D_OK);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(1, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTexture(0, target);
    device->SetVertexShader(0x142);
    device->SetStreamSource(0, buffer, 24);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    EXPECT_EQ(device->SetRenderTarget(backBuffer, nullptr), D3D_OK);
    EXPECT_EQ(device->SetRenderTarget(nullptr, depth), D3DERR_INVALIDCALL) << "a colour surface is needed";
    device->EndScene();

    // Ids: 1 the back buffer, then the objects in the order made.
    const int64_t targetId = 3, depthId = 4, bufferId = 5;
    // A surface taken from a texture is logged under the texture's id, and a null surface as 0.
    // The refused SetRenderTarget is in the list like the calls that succeeded.
    const std::vector<RecordedCall> expected = {
        {"GetBackBuffer", {0, D3DBACKBUFFER_TYPE_MONO}},
        {"CreateTexture", {32, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT}},
        {"GetSurfaceLevel", {targetId, 0}},
        {"CreateDepthStencilSurface", {32, 16, D3DFMT_D16, D3DMULTISAMPLE_NONE}},
        {"CreateVertexBuffer", {240, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0x142, D3DPOOL_DEFAULT}},
        {"VertexBuffer::Lock", {bufferId, 0, 72, D3DLOCK_DISCARD}},
        {"VertexBuffer::Unlock", {bufferId}},
        {"BeginScene", {}},
        {"SetRenderTarget", {targetId, depthId}},
        {"SetRenderTarget", {targetId, 0}},
        {"SetTextureStageState", {0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR}},
        {"SetTextureStageState", {1, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP}},
        {"SetTextureStageState", {0, D3DTSS_COLOROP, D3DTOP_MODULATE}},
        {"SetTexture", {0, targetId}},
        {"SetVertexShader", {0x142}},
        {"SetStreamSource", {0, bufferId, 24}},
        {"DrawPrimitive", {D3DPT_TRIANGLELIST, 0, 1}},
        {"SetRenderTarget", {1, 0}},
        {"SetRenderTarget", {0, depthId}},
        {"EndScene", {}},
    };
    // A fatal check, because the loop would index past the end of a shorter log.
    ASSERT_EQ(d3d->calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(d3d->calls[i], expected[i]) << i << ": " << describe(d3d->calls[i]);
    ASSERT_EQ(d3d->draws.size(), 1u);
    EXPECT_EQ(d3d->draws[0].fvf, 0x142u) << "the vertex shader is the vertex format";
    EXPECT_EQ(d3d->draws[0].textureId, targetId);
    // The draw keeps only the three vertices it used, 3 * 24 = 72 bytes, not the whole 240-byte
    // buffer.
    EXPECT_EQ(d3d->draws[0].vertices.size(), 72u);
    EXPECT_EQ((d3d->stageStates[{0, D3DTSS_MAGFILTER}]), static_cast<DWORD>(D3DTEXF_LINEAR));
    EXPECT_EQ((d3d->stageStates[{1, D3DTSS_ADDRESSU}]), static_cast<DWORD>(D3DTADDRESS_CLAMP));

    // In Direct3D a bound texture is referenced by the device, so the stage is cleared before the
    // test gives up its own reference.
    device->SetTexture(0, nullptr);
    buffer->Release();
    depth->Release();
    targetSurface->Release();
    target->Release();
    backBuffer->Release();
}

TEST_F(ScriptedD3D8Device, ReadsTheBackBufferOnlyWhenMadeLockable)
{
    // Fills the target with a known colour for the lock to read back.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
    IDirect3DSurface8 *backBuffer = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    const DWORD flags = D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE;
    const RECT corner{0, 0, 32, 32};
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(backBuffer->LockRect(&locked, &corner, flags), D3D_OK);
    uint32_t first = 0;
    // The first four bytes, taken as one 32-bit value, equal the colour given to Clear.
    std::memcpy(&first, locked.pBits, 4);
    EXPECT_EQ(first, 0xFF102030u);
    EXPECT_EQ(backBuffer->UnlockRect(), D3D_OK);

    // The "/rect" ending picks out locks that are given a rectangle, so locking the whole surface
    // with the same flags still works.
    d3d->script.failingCalls = {"Surface::LockRect/rect"};
    EXPECT_NE(backBuffer->LockRect(&locked, &corner, flags), D3D_OK) << "only the rectangle fails";
    EXPECT_EQ(backBuffer->LockRect(&locked, nullptr, flags), D3D_OK);
    EXPECT_EQ(backBuffer->UnlockRect(), D3D_OK);
    // The failed lock is logged as well. A lock of the whole surface shows only the surface's id
    // and the flags, without the four rectangle values.
    EXPECT_EQ(d3d->callsNamed("Surface::LockRect"),
              (std::vector<RecordedCall>{{"Surface::LockRect", {1, flags, 0, 0, 32, 32}},
                                         {"Surface::LockRect", {1, flags, 0, 0, 32, 32}},
                                         {"Surface::LockRect", {1, flags}}}));
    // The surface belongs to the device that makeDevice releases next, so it is given up first.
    backBuffer->Release();

    makeDevice(0);
    ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    EXPECT_EQ(backBuffer->LockRect(&locked, nullptr, flags), D3DERR_INVALIDCALL) << "not made lockable";
    backBuffer->Release();
}

TEST_F(ScriptedD3D8Device, GivesPixelShadersAsHandlesUntilDeleted)
{
    const DWORD first = createShader(kShaderText8);
    const DWORD second = createShader(kShaderText8);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    // The refused text must leave no object behind either; if it did, the count on the next line
    // would be 5.
    EXPECT_EQ(createShader("MZ\x90garbage"), 0u) << "no handle for what is not shader text";
    EXPECT_EQ(d3d->liveObjects, 4) << "runtime, device and two shaders";

    EXPECT_EQ(device->SetPixelShader(second), D3D_OK);
    // Handle 0 is not given to a shader, so it can mean that none is set, and setting it succeeds.
    EXPECT_EQ(device->SetPixelShader(0), D3D_OK);
    const float values[4] = {0.5f, 1.5f, 2.0f, 0.0f};
    EXPECT_EQ(device->SetPixelShaderConstant(1, values, 1), D3D_OK);
    // A register holds four floats, so register 1 covers indices 4 to 7. The store therefore grows
    // to 8 floats, and values[1] = 1.5 lands at index 5.
    EXPECT_EQ(d3d->shaderConstants.size(), 8u);
    EXPECT_EQ(d3d->shaderConstants[5], 1.5f);

    EXPECT_EQ(device->DeletePixelShader(first), D3D_OK);
    EXPECT_EQ(device->DeletePixelShader(first), D3DERR_INVALIDCALL) << "deleted once";
    // A deleted handle can no longer be set, and the shader object itself is gone: the count falls
    // from 4 to 3.
    EXPECT_EQ(device->SetPixelShader(first), D3DERR_INVALIDCALL);
    EXPECT_EQ(d3d->liveObjects, 3);
    // If handles were reused, an old one kept by a caller would quietly name the new shader.
    const DWORD third = createShader(kShaderText8);
    EXPECT_NE(third, first) << "a handle is never given twice";
    // Refused calls count too: the third creation is the text that was not a shader, and the
    // second deletion and the last SetPixelShader used the deleted handle.
    EXPECT_EQ(d3d->callNames(), (std::vector<std::string>{"CreatePixelShader", "CreatePixelShader", "CreatePixelShader",
                                                          "SetPixelShader", "SetPixelShader", "SetPixelShaderConstant",
                                                          "DeletePixelShader", "DeletePixelShader", "SetPixelShader",
                                                          "CreatePixelShader"}));
    // The device deletes what is left when it goes (TearDown counts).
}

TEST_F(ScriptedD3D8Device, RefusesResetWhileDefaultPoolObjectsOrSurfacesAreHeld)
{
    // The same parameters are tried three times: with a depth surface held, with the back buffer
    // held, and with only a shader left. Direct3D wants default pool objects and back buffer
    // references released before a reset, so only the last try succeeds.
    D3DPRESENT_PARAMETERS8 fullScreen = windowedPresentParameters8(800, 600, D3DPRESENTFLAG_LOCKABLE_BACKBUFFER);
    fullScreen.Windowed = 0;
    fullScreen.SwapEffect = D3DSWAPEFFECT_COPY;
    fullScreen.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    IDirect3DSurface8 *depth = nullptr;
    ASSERT_EQ(device->CreateDepthStencilSurface(16, 16, D3DFMT_D16, D3DMULTISAMPLE_NONE, &depth), D3D_OK);
    EXPECT_EQ(device->Reset(&fullScreen), D3DERR_INVALIDCALL);
    depth->Release();
    IDirect3DSurface8 *backBuffer = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    EXPECT_EQ(device->Reset(&fullScreen), D3DERR_INVALIDCALL);
    // 64 is the width the fixture's device was made with.
    EXPECT_EQ(d3d.presentParameters().BackBufferWidth, 64u) << "a refused reset changes nothing";
    backBuffer->Release();
    const DWORD shader = createShader(kShaderText8);
    EXPECT_EQ(device->Reset(&fullScreen), D3D_OK) << "a shader handle does not hold the device";
    EXPECT_EQ(device->DeletePixelShader(shader), D3D_OK);

    const D3DPRESENT_PARAMETERS8 &kept = d3d.presentParameters();
    EXPECT_EQ(kept.BackBufferWidth, 800u);
    EXPECT_EQ(kept.Windowed, 0);
    EXPECT_EQ(kept.SwapEffect, D3DSWAPEFFECT_COPY);
    EXPECT_EQ(kept.FullScreen_PresentationInterval, D3DPRESENT_INTERVAL_ONE);
    EXPECT_EQ(kept.Flags, D3DPRESENTFLAG_LOCKABLE_BACKBUFFER);
    // The Direct3D 9 parameters keep the interval too, since a full screen device is not switched
    // to immediate presentation.
    EXPECT_EQ(d3d->presentParameters.PresentationInterval, D3DPRESENT_INTERVAL_ONE);
    // All three attempts are logged, including the two that were refused.
    EXPECT_EQ(d3d->callsNamed("Reset"), (std::vector<RecordedCall>{{"Reset", {800, 600, 0}},
                                                                   {"Reset", {800, 600, 0}},
                                                                   {"Reset", {800, 600, 0}}}));
}

TEST_F(ScriptedD3D8Device, DescribesTheAdapterWithoutADeviceName)
{
    // The script is read when the call is made, so a description set after the runtime was created
    // still takes effect.
    d3d->script.adapterDescription = "Scripted adapter 8";
    // Direct3D 8's identifier structure has no DeviceName member, unlike the one in Direct3D 9, so
    // only the fields it does have are compared.
    D3DADAPTER_IDENTIFIER8 identifier{};
    ASSERT_EQ(runtime->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &identifier), D3D_OK);
    EXPECT_STREQ(identifier.Description, "Scripted adapter 8");
    EXPECT_STREQ(identifier.Driver, "scripted.drv");
    EXPECT_EQ(identifier.VendorId, 0x10DEu);
    // The same call succeeded just above; naming it here makes the next one fail without a new
    // runtime.
    d3d->script.failingCalls = {"GetAdapterIdentifier"};
    EXPECT_NE(runtime->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &identifier), D3D_OK);
}

} // namespace
