#include "platform/d3d/runtime_loader.h"
#include "platform/d3d/scripted_d3d9.h"
#include "platform/d3d/shader_text_check.h"
#include "platform/tests/D3DPresentParameters.h"

#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace platform::d3d;

namespace {

// Binary mode keeps the bytes as they are on disk, line ends included. A file that cannot be
// opened gives an empty string, which the shader check refuses as "empty", so the failure still
// shows up in the test.
std::string readWhole(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(D3DShaderText, AcceptsTheGameShaders)
{
    // ADVENTURE_SOURCE_DIR has to be defined by the build as a string literal. A missing folder
    // makes the iterator throw, which fails the test.
    const std::filesystem::path folder = std::filesystem::path(ADVENTURE_SOURCE_DIR) / "data/shaders";
    int checked = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        const std::string text = readWhole(entry.path());
        std::string reason;
        EXPECT_TRUE(isShaderText(text.data(), text.size(), &reason)) << entry.path() << ": " << reason;
        ++checked;
    }
    // Without the count an empty folder would pass. Every entry counts, whatever its extension, so
    // adding a shader means raising this number.
    EXPECT_EQ(checked, 4);
}

TEST(D3DShaderText, RefusesWhatIsNoFragmentProgram)
{
    const std::string valid = "!!ARBfp1.0\nMOV result.color, fragment.color;\nEND\n";
    // The header line is 11 bytes and the tail 5, so this text is 16 bytes over the limit. Header
    // and END are both in order, which leaves size as the only ground for refusal.
    std::string oversize = "!!ARBfp1.0\n" + std::string(kMaxShaderTextBytes, '#') + "\nEND\n";
    std::string withNul = valid;
    // Index 12 is the O of MOV, just past the 11 bytes of the header line. The string keeps its
    // length, so the check sees the NUL as content and not as an end.
    withNul[12] = '\0';
    const struct {
        const char *name;
        std::string text;
        const char *reason;
    } cases[] = {
        {"empty", "", "empty"},
        {"garbage", "\x89PNG\r\n\x1a\n garbage", "no fragment-program header"},
        {"no header", "MOV result.color, fragment.color;\nEND\n", "no fragment-program header"},
        {"no END", "!!ARBfp1.0\nMOV result.color, fragment.color;\n", "no END"},
        {"END glued to the header", "!!ARBfp1.0END", "no END"},
        {"END inside a word", "!!ARBfp1.0\nMOV result.color, fragment.color;\nLEGEND\n", "no END"},
        {"a NUL", withNul, "not text"},
        {"high bytes", "!!ARBfp1.0\n# caf\xc3\xa9\nEND\n", "not text"},
        {"oversize", oversize, "larger than 64 KiB"},
    };
    // The valid text shows that the refusals below come from each case's own defect. It also
    // covers a call that asks for no reason.
    EXPECT_TRUE(isShaderText(valid.data(), valid.size()));
    for (const auto &c : cases) {
        std::string reason;
        EXPECT_FALSE(isShaderText(c.text.data(), c.text.size(), &reason)) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
    // A null pointer is refused even with a length that claims ten bytes.
    EXPECT_FALSE(isShaderText(nullptr, 10));
}

// Names are matched with their case, so "d3d9" is accepted and "D3D9" is not. After a refusal the
// choice must read Default.
TEST(D3DRuntimeLoader, ParsesTheRendererOption)
{
    const struct {
        const char *text;
        bool accepted;
        RendererChoice choice;
    } cases[] = {
        {"gl", true, RendererChoice::OpenGL},          {"d3d9", true, RendererChoice::Direct3D9},
        {"d3d8", true, RendererChoice::Direct3D8},     {"nonsense", false, RendererChoice::Default},
        {"D3D9", false, RendererChoice::Default},      {"", false, RendererChoice::Default},
    };
    for (const auto &c : cases) {
        RendererChoice choice = RendererChoice::Default;
        EXPECT_EQ(parseRendererChoice(c.text, choice), c.accepted) << c.text;
        EXPECT_EQ(choice, c.choice) << c.text;
    }
}

TEST(D3DRuntimeLoader, OffersNothingUnlessAsked)
{
    // What is offered is shared by the whole process, so it is cleared first; the result then does
    // not depend on which test ran before.
    withdrawDirect3D();
    EXPECT_EQ(LoadLibraryW(L"d3d9.dll"), nullptr);
    EXPECT_EQ(LoadLibraryW(L"d3d8.dll"), nullptr);
}

TEST(D3DRuntimeLoader, GivesTheOfferedRuntimeAndItsFailures)
{
    {
        // The inner scope matters: the script's destructor withdraws the runtime, and the load
        // after the closing brace checks exactly that.
        ScriptedD3D9 d3d;
        d3d.offer();
        EXPECT_EQ(LoadLibraryW(L"d3d8.dll"), nullptr);
        // The library name is matched without regard to case, as Windows does, but only the
        // version on offer is found: d3d8.dll stays absent.
        LoadedLibrary *library = LoadLibraryW(L"D3D9.DLL");
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(GetProcAddress(library, "Direct3DCreate8"), nullptr);
        auto create = reinterpret_cast<Direct3DCreate9Function>(GetProcAddress(library, "Direct3DCreate9"));
        ASSERT_NE(create, nullptr);
        // The entry point checks the SDK version it is given and answers any mismatch tried here
        // with null, so a caller must test the pointer even after both loader steps succeed.
        EXPECT_EQ(create(D3D_SDK_VERSION + 1), nullptr);
        IDirect3D9 *runtime = create(D3D_SDK_VERSION);
        ASSERT_NE(runtime, nullptr);
        // Release returns the references left, so 0 means that this was the last one.
        EXPECT_EQ(runtime->Release(), 0u);
        FreeLibrary(library);
        EXPECT_EQ(d3d->liveObjects, 0);
    }
    EXPECT_EQ(LoadLibraryW(L"d3d9.dll"), nullptr) << "the runtime is withdrawn with its script";

    // Each pass breaks one link of the chain. With LoadLibraryW failing, library and entry are
    // both null; with GetProcAddress failing, only the entry is null; with Direct3DCreate9
    // failing, both are there and only the runtime is null.
    for (const char *step : {"LoadLibraryW", "GetProcAddress", "Direct3DCreate9"}) {
        ScriptedD3D9 d3d;
        d3d->script.failingCalls.insert(step);
        d3d.offer();
        LoadedLibrary *library = LoadLibraryW(L"d3d9.dll");
        // In the first pass the library is null here and in FreeLibrary below, so both functions
        // have to accept null.
        ProcAddress entry = GetProcAddress(library, "Direct3DCreate9");
        IDirect3D9 *runtime = entry ? reinterpret_cast<Direct3DCreate9Function>(entry)(D3D_SDK_VERSION) : nullptr;
        EXPECT_EQ(runtime, nullptr) << step;
        EXPECT_EQ(library == nullptr, std::string(step) == "LoadLibraryW") << step;
        EXPECT_EQ(entry == nullptr, std::string(step) != "Direct3DCreate9") << step;
        FreeLibrary(library);
    }
}

// Gives each test its own script, runtime and device, so settings made in one script do not reach
// the next test. The two interface pointers are plain and counted by hand, hence the releases in
// TearDown.
class ScriptedD3D9Device : public ::testing::Test {
protected:
    void SetUp() override
    {
        runtime = d3d.createRuntime();
        D3DPRESENT_PARAMETERS parameters = windowedPresentParameters(64, 32);
        ASSERT_EQ(runtime->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                        D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device),
                  D3D_OK);
    }
    void TearDown() override
    {
        // The device goes before the runtime that made it. The count is read last, when only
        // something the test body kept could still hold it above zero.
        device->Release();
        runtime->Release();
        EXPECT_EQ(d3d->liveObjects, 0) << "an object of the layer was not released";
    }
    // Resets to a windowed back buffer, by default of the size SetUp used, and hands back the code
    // unchecked because many callers expect a refusal.
    HRESULT reset(UINT width = 64, UINT height = 32)
    {
        D3DPRESENT_PARAMETERS parameters = windowedPresentParameters(width, height);
        return device->Reset(&parameters);
    }

    ScriptedD3D9 d3d;
    IDirect3D9 *runtime = nullptr;
    IDirect3DDevice9 *device = nullptr;
};

TEST_F(ScriptedD3D9Device, AnswersWhatTheScriptChose)
{
    // A second script beside the fixture's: its settings and its object count are its own, which
    // is why it can end at zero while the fixture's device is still alive.
    ScriptedD3D9 other;
    other->script.caps.MaxTextureWidth = 512;
    // The entry pairs a usage with a format, so A4R4G4B4 is refused as a render target below yet
    // still accepted as a plain texture.
    other->script.unsupportedFormats.insert({D3DUSAGE_RENDERTARGET, D3DFMT_A4R4G4B4});
    other->script.unmatchedDepthFormats.insert(D3DFMT_D16);
    other->script.adapterDescription = "Mobile Intel(R) 965 Express";
    IDirect3D9 *scripted = other.createRuntime();
    D3DCAPS9 caps{};
    EXPECT_EQ(scripted->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps), D3D_OK);
    EXPECT_EQ(caps.MaxTextureWidth, 512u);
    EXPECT_EQ(scripted->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, 0, D3DRTYPE_TEXTURE, D3DFMT_A4R4G4B4),
              D3D_OK);
    EXPECT_NE(scripted->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET,
                                          D3DRTYPE_TEXTURE, D3DFMT_A4R4G4B4),
              D3D_OK);
    EXPECT_NE(scripted->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_D16),
              D3D_OK);
    D3DADAPTER_IDENTIFIER9 identifier;
    EXPECT_EQ(scripted->GetAdapterIdentifier(0, 0, &identifier), D3D_OK);
    EXPECT_STREQ(identifier.Description, "Mobile Intel(R) 965 Express");

    // This replaces the whole set. The suffix limits the failure to hardware vertex processing, so
    // the same request with software processing succeeds, which lets a caller's fallback be
    // tested.
    other->script.failingCalls = {"CreateDevice/hardware"};
    D3DPRESENT_PARAMETERS parameters = windowedPresentParameters(8, 8);
    IDirect3DDevice9 *made = nullptr;
    EXPECT_NE(scripted->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters,
                                     &made),
              D3D_OK);
    ASSERT_EQ(scripted->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters,
                                     &made),
              D3D_OK);
    D3DDEVICE_CREATION_PARAMETERS creation{};
    EXPECT_EQ(made->GetCreationParameters(&creation), D3D_OK);
    EXPECT_EQ(creation.BehaviorFlags, D3DCREATE_SOFTWARE_VERTEXPROCESSING);
    made->Release();
    scripted->Release();
    EXPECT_EQ(other->liveObjects, 0);
}

// Lets go of one holder at a time between resets, so each refusal is due to what is still held.
// The managed texture is alive throughout the first part and never blocks the reset.
TEST_F(ScriptedD3D9Device, RefusesResetWhileDefaultPoolObjectsOrSurfacesAreHeld)
{
    IDirect3DTexture9 *target = nullptr;
    IDirect3DTexture9 *managed = nullptr;
    IDirect3DVertexBuffer9 *buffer = nullptr;
    IDirect3DSurface9 *backBuffer = nullptr;
    ASSERT_EQ(device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target),
              D3D_OK);
    ASSERT_EQ(device->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &managed), D3D_OK);
    // 280 bytes are ten vertices of 28 bytes in this format.
    ASSERT_EQ(device->CreateVertexBuffer(280, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                         D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, D3DPOOL_DEFAULT, &buffer),
              D3D_OK);
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);

    EXPECT_EQ(reset(), D3DERR_INVALIDCALL);
    target->Release();
    EXPECT_EQ(reset(), D3DERR_INVALIDCALL) << "the vertex buffer is still held";
    buffer->Release();
    EXPECT_EQ(reset(), D3DERR_INVALIDCALL) << "the back buffer is still referenced";
    backBuffer->Release();
    EXPECT_EQ(reset(128, 64), D3D_OK) << "a managed texture survives a reset";
    // A successful reset takes over the size it was given.
    EXPECT_EQ(d3d->backBufferWidth, 128u);

    IDirect3DSurface9 *level = nullptr;
    ASSERT_EQ(managed->GetSurfaceLevel(0, &level), D3D_OK);
    // The level's surface keeps the texture alive after the test's own reference is gone. Holding
    // a surface blocks a reset even though its texture is in the managed pool.
    managed->Release();
    EXPECT_EQ(reset(), D3DERR_INVALIDCALL) << "a level's surface keeps its texture and counts as held";
    level->Release();
    EXPECT_EQ(reset(), D3D_OK);
}

TEST_F(ScriptedD3D9Device, StaysLostForAWhileOrForEver)
{
    // The number counts answers of TestCooperativeLevel only. Present and Reset also report the
    // loss but do not use it up, so the second and fourth checks spend the two, and from then on
    // the device asks for a reset until one succeeds.
    d3d.loseDevice(2);
    EXPECT_EQ(device->Present(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(reset(), D3DERR_DEVICELOST) << "no reset while the device is lost";
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(reset(), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(device->Present(), D3D_OK);

    // A negative count never runs out; a hundred polls stand for "for ever".
    d3d.loseDevice(-1);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);

    // Zero ends the endless loss and goes straight to the state that awaits a reset. The two
    // scripted failures are then used up one per call, and the third reset succeeds.
    d3d.loseDevice(0);
    d3d->script.failingResets = 2;
    EXPECT_NE(reset(), D3D_OK);
    EXPECT_NE(reset(), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(reset(), D3D_OK);
}

TEST_F(ScriptedD3D9Device, RunsOutOfVideoMemoryAtTheNthAllocationOrBeyondABudget)
{
    // Counting starts at 1 and the limit holds from that allocation on: the first texture is made,
    // the second is refused, and so is the repeated try. The device's own back buffer is not
    // counted.
    d3d->script.outOfMemoryFromAllocation = 2;
    IDirect3DTexture9 *first = nullptr;
    IDirect3DTexture9 *second = nullptr;
    IDirect3DTexture9 *inSystemMemory = nullptr;
    EXPECT_EQ(device->CreateTexture(32, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &first), D3D_OK);
    EXPECT_EQ(device->CreateTexture(32, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &second),
              D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(device->CreateTexture(32, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &second),
              D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(device->CreateTexture(32, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &inSystemMemory), D3D_OK)
        << "system memory is not video memory";
    inSystemMemory->Release();

    // Zero switches the counted limit off, so that only the budget decides from here.
    d3d->script.outOfMemoryFromAllocation = 0;
    // The budget is 4096 + 16384 = 20480 bytes. The first texture already uses 4096, though it was
    // made before the budget was set, and the 64 by 64 one takes the rest, so even a single texel
    // of 4 bytes is too much. Releasing the first frees exactly what the last 32 by 32 texture
    // needs.
    d3d->script.videoMemoryBudget = 32 * 32 * 4 + 64 * 64 * 4;
    IDirect3DTexture9 *fits = nullptr;
    IDirect3DTexture9 *over = nullptr;
    EXPECT_EQ(device->CreateTexture(64, 64, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &fits), D3D_OK);
    EXPECT_EQ(device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &over), D3DERR_OUTOFVIDEOMEMORY);
    first->Release();
    EXPECT_EQ(device->CreateTexture(32, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &over), D3D_OK)
        << "a released texture gives its memory back";
    fits->Release();
    over->Release();
}

TEST_F(ScriptedD3D9Device, KeepsTexelsAcrossLocksAndMakesMipChains)
{
    IDirect3DTexture9 *texture = nullptr;
    // Zero levels asks for the full chain. Halving and rounding down, the width runs 300, 150, 75,
    // 37, 18, 9, 4, 2, 1, which is nine levels; level 3 is therefore 37 wide and 200 / 8 = 25
    // high.
    ASSERT_EQ(device->CreateTexture(300, 200, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 9u);
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(texture->GetLevelDesc(3, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, 37u);
    EXPECT_EQ(desc.Height, 25u);

    D3DLOCKED_RECT locked{};
    // Right and bottom edges are exclusive, so the two rectangles are neighbours of two texels
    // each in the top row.
    const RECT left{0, 0, 2, 1};
    const RECT right{2, 0, 4, 1};
    const uint32_t leftTexels[2] = {0x11111111, 0x22222222};
    const uint32_t rightTexels[2] = {0x33333333, 0x44444444};
    ASSERT_EQ(texture->LockRect(0, &locked, &left, D3DLOCK_DISCARD), D3D_OK);
    EXPECT_EQ(texture->LockRect(0, &locked, &left, 0), D3DERR_INVALIDCALL) << "a level is locked once at a time";
    std::memcpy(locked.pBits, leftTexels, sizeof(leftTexels));
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
    // The pointer from a lock addresses the rectangle's first texel, not the level's: the copy
    // below starts at its beginning yet lands in columns 2 and 3. Although the lock says discard,
    // the texels written through the left rectangle must survive.
    ASSERT_EQ(texture->LockRect(0, &locked, &right, D3DLOCK_DISCARD), D3D_OK);
    std::memcpy(locked.pBits, rightTexels, sizeof(rightTexels));
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);

    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(locked.Pitch, 300 * 4);
    uint32_t row[4];
    std::memcpy(row, locked.pBits, sizeof(row));
    EXPECT_EQ(row[0], leftTexels[0]);
    EXPECT_EQ(row[1], leftTexels[1]) << "a tile's lock keeps the level's other contents";
    EXPECT_EQ(row[3], rightTexels[1]);
    texture->UnlockRect(0);

    // The right edge of 301 is one past the width of 300. Such a rectangle is refused, not
    // clipped.
    const RECT outside{290, 190, 301, 200};
    EXPECT_EQ(texture->LockRect(0, &locked, &outside, 0), D3DERR_INVALIDCALL);
    texture->Release();

    IDirect3DTexture9 *tooWide = nullptr;
    EXPECT_NE(device->CreateTexture(4096, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tooWide), D3D_OK);
}

TEST_F(ScriptedD3D9Device, RecordsDrawsWithTheirVerticesAndStates)
{
    // The members must follow the order the vertex format prescribes: position with rhw (16
    // bytes), colour (4), one texture coordinate pair (8). That makes 28 bytes without padding, so
    // whole vertices can be compared with memcmp.
    struct Vertex {
        float x, y, z, rhw;
        DWORD colour;
        float u, v;
    };
    const Vertex quad[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0},
                            {10, 0, 0, 1, 0xFF00FF00, 1, 0},
                            {0, 10, 0, 1, 0xFFFF0000, 0, 1},
                            {10, 10, 0, 1, 0xFF0000FF, 1, 1}};
    const DWORD fvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    ASSERT_EQ(d3dVertexBytes(fvf), sizeof(Vertex));
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), D3DERR_INVALIDCALL)
        << "drawing outside a scene";
    // Drops the calls logged by SetUp and by the refused draw, so the log begins with BeginScene
    // as the expected list below requires.
    d3d->calls.clear();
    device->BeginScene();
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetFVF(fvf);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), D3D_OK);

    IDirect3DVertexBuffer9 *buffer = nullptr;
    // There is room for six vertices, but only the first three are filled, enough for the one
    // triangle drawn.
    ASSERT_EQ(device->CreateVertexBuffer(6 * sizeof(Vertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, fvf,
                                         D3DPOOL_DEFAULT, &buffer),
              D3D_OK);
    void *data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
    std::memcpy(data, quad, 3 * sizeof(Vertex));
    device->SetStreamSource(0, buffer, 0, sizeof(Vertex));
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL) << "the buffer is locked";
    buffer->Unlock();
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    // Two triangles from vertex 1 need vertices 1 to 6, while the buffer ends at vertex 5.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 2), D3DERR_INVALIDCALL) << "past the buffer's end";
    device->EndScene();
    buffer->Release();

    // Four draws were refused or accepted inside the scene, but only the two accepted ones leave a
    // record. The buffer is already released, so a record has to own a copy of its vertices.
    ASSERT_EQ(d3d->draws.size(), 2u);
    EXPECT_EQ(d3d->draws[0].vertices.size(), 4 * sizeof(Vertex));
    EXPECT_EQ(std::memcmp(d3d->draws[0].vertices.data(), quad, sizeof(quad)), 0);
    EXPECT_EQ(d3d->draws[1].fvf, fvf);
    EXPECT_EQ(std::memcmp(d3d->draws[1].vertices.data(), quad, 3 * sizeof(Vertex)), 0);
    EXPECT_EQ(d3d->renderStates[D3DRS_ALPHABLENDENABLE], 1u);
    const std::vector<std::string> expected = {"BeginScene", "SetRenderState", "SetFVF", "DrawPrimitiveUP"};
    const std::vector<std::string> names = d3d->callNames();
    // Guards the iterator range below, which would otherwise run past a shorter log. Only the
    // first four names are compared; later calls are left open.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4), expected);
    EXPECT_EQ(d3d->callsNamed("SetRenderState").front(),
              (RecordedCall{"SetRenderState", {D3DRS_ALPHABLENDENABLE, 1}}));
}

TEST_F(ScriptedD3D9Device, ClearsTheViewportAndReadsTheBackBufferBack)
{
    // The viewport covers just the 2 by 2 corner. Clear is given no rectangles, so the viewport
    // alone bounds it.
    const D3DVIEWPORT9 corner{0, 0, 2, 2, 0.0f, 1.0f};
    device->SetViewport(&corner);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
    IDirect3DSurface9 *backBuffer = nullptr;
    IDirect3DTexture9 *copy = nullptr;
    IDirect3DSurface9 *copySurface = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    // GetRenderTargetData copies into system memory only, and wants a surface of the same size and
    // format as the back buffer, hence 64 by 32 in X8R8G8B8.
    ASSERT_EQ(device->CreateTexture(64, 32, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy), D3D_OK);
    ASSERT_EQ(copy->GetSurfaceLevel(0, &copySurface), D3D_OK);
    ASSERT_EQ(device->GetRenderTargetData(backBuffer, copySurface), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(copySurface->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Indexing by 64 texels per row relies on a pitch of 256 bytes. Index 65 is the second texel
    // of the second row, inside the cleared corner; index 2 is the first one to its right and
    // still holds the zero it started with.
    const auto *texels = static_cast<const uint32_t *>(locked.pBits);
    EXPECT_EQ(texels[1], 0xFF102030u);
    EXPECT_EQ(texels[2], 0u) << "Clear touches the viewport only";
    EXPECT_EQ(texels[64 + 1], 0xFF102030u);
    copySurface->UnlockRect();
    copySurface->Release();
    copy->Release();
    backBuffer->Release();
}

TEST_F(ScriptedD3D9Device, MakesPixelShadersOnlyFromShaderText)
{
    const std::string text = "!!ARBfp1.0\nMOV result.color, fragment.color;\nEND\n";
    const std::string garbage = "MZ\x90garbage";
    IDirect3DPixelShader9 *shader = nullptr;
    // The interface takes a DWORD pointer, but what travels through it here is program text with
    // its length in bytes, so the length need not be a multiple of four.
    EXPECT_NE(device->CreatePixelShader(reinterpret_cast<const DWORD *>(garbage.data()),
                                        static_cast<UINT>(garbage.size()), &shader),
              D3D_OK);
    ASSERT_EQ(device->CreatePixelShader(reinterpret_cast<const DWORD *>(text.data()),
                                        static_cast<UINT>(text.size()), &shader),
              D3D_OK);
    const float values[4] = {0.5f, 1.5f, 2.0f, 0.0f};
    // Register 1 holds floats 4 to 7, so the recorded constants grow to eight and values[1] is
    // found at 1 * 4 + 1 = 5.
    device->SetPixelShaderConstantF(1, values, 1);
    EXPECT_EQ(d3d->shaderConstants.size(), 8u);
    EXPECT_EQ(d3d->shaderConstants[5], 1.5f);
    shader->Release();
}

TEST(D3DFormats, GiveSizesOfPixelsAndVertices)
{
    EXPECT_EQ(d3dFormatBytes(D3DFMT_R8G8B8), 3);
    EXPECT_EQ(d3dFormatBytes(D3DFMT_A4R4G4B4), 2);
    EXPECT_EQ(d3dFormatBytes(D3DFMT_X8R8G8B8), 4);
    EXPECT_EQ(d3dFormatBytes(D3DFMT_UNKNOWN), 0);
    // Sizes add up from position (XYZ 12, XYZRHW 16), normal 12, diffuse 4 and 8 for each texture
    // coordinate pair: XYZ with diffuse and two pairs gives 12 + 4 + 16 = 32. A format with no
    // position, or with both kinds at once, gives 0.
    const struct {
        DWORD fvf;
        UINT bytes;
    } vertices[] = {
        {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 28},
        {D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, 24},
        {D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, 32},
        {D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2, 32},
        {D3DFVF_DIFFUSE, 0},
        {D3DFVF_XYZ | D3DFVF_XYZRHW, 0},
    };
    for (const auto &v : vertices)
        EXPECT_EQ(d3dVertexBytes(v.fvf), v.bytes) << std::hex << v.fvf;
    // A strip shares vertices, so n triangles take n + 2, while lists take three for each triangle
    // and two for each line.
    EXPECT_EQ(d3dPrimitiveVertices(D3DPT_TRIANGLESTRIP, 2), 4u);
    EXPECT_EQ(d3dPrimitiveVertices(D3DPT_TRIANGLELIST, 2), 6u);
    EXPECT_EQ(d3dPrimitiveVertices(D3DPT_LINELIST, 3), 6u);
}

} // namespace
