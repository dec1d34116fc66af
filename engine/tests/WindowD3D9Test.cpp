// The Direct3D 9 window over the scripted runtime: creation and its failures,
// the aspect correction, the frame, resets and mode switches, timing on a
// scripted clock, transforms, capture and the message cases.
#include "engine/core/factory.h"
#include "engine/core/window_input.h"
#include "engine/texture/d3d/KGraphicD3D9.h"
#include "engine/window/d3d/KBatchD3D9.h"
#include "engine/window/d3d/KWindowD3D9.h"
#include "platform/d3d/scripted_d3d9.h"
#include "platform/video/display.h"

#include "LogCapture.h"
#include "ScopedRendererCode.h"
#include "ScriptedSystemWindow.h"
#include "testsupport/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using platform::d3d::RecordedCall;
using platform::d3d::ScriptedD3D9;

namespace {

// The batch kind of vertices already in window pixels.
constexpr int kPretransformedKind = 0;

using ScriptedSystemD3D9Window = ScriptedSystemWindow<KWindowD3D9>;

class WindowD3D9 : public ::testing::Test {
protected:
    void SetUp() override
    {
        setKRendererCode(K_RENDERER_D3D9);
        d3d.offer();
    }
    void TearDown() override
    {
        window.reset();
        EXPECT_EQ(d3d->liveObjects, 0) << "the window left device objects behind";
    }

    bool create(int width = 800, int height = 600, bool windowed = true)
    {
        return window->createGameWindow(width, height, width, height, 32, windowed, "Scripted", 0);
    }
    // The names of the calls from `from` on.
    std::vector<std::string> callsSince(size_t from) const
    {
        const std::vector<std::string> names = d3d.stateConst().callNames();
        return {names.begin() + static_cast<std::ptrdiff_t>(std::min(from, names.size())), names.end()};
    }
    size_t callCount() const { return d3d.stateConst().calls.size(); }
    size_t countOf(const std::string &name, size_t from = 0) const
    {
        const auto calls = callsSince(from);
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), name));
    }
    const D3DMATRIX &transform(D3DTRANSFORMSTATETYPE state) { return d3d->transforms.at(state); }
    // Where the game point (x, y) lands in clip space through projection x view.
    void clipPosition(float x, float y, float &cx, float &cy)
    {
        const D3DMATRIX &v = transform(D3DTS_VIEW), &p = transform(D3DTS_PROJECTION);
        // Vertices carry y negated (world y up).
        const float wx = x * v.m[0][0] + -y * v.m[1][0] + v.m[3][0];
        const float wy = x * v.m[0][1] + -y * v.m[1][1] + v.m[3][1];
        cx = wx * p.m[0][0] + p.m[3][0];
        cy = wy * p.m[1][1] + p.m[3][1];
    }

    ScopedRendererCode rendererCode;
    ScriptedD3D9 d3d;
    std::unique_ptr<ScriptedSystemD3D9Window> window = std::make_unique<ScriptedSystemD3D9Window>();
};

} // namespace

TEST_F(WindowD3D9, TheFactoryBuildsItForCodeThree)
{
    std::unique_ptr<KWindow> built(createKWindow(K_RENDERER_D3D9));
    EXPECT_NE(dynamic_cast<KWindowD3D9 *>(built.get()), nullptr);
}

TEST_F(WindowD3D9, CreationLogsEveryStepInOrderAndLeavesASceneOpen)
{
    d3d->script.unsupportedFormats = {{0, D3DFMT_R8G8B8}, {D3DUSAGE_RENDERTARGET, D3DFMT_A4R4G4B4}};
    LogCapture log;
    ASSERT_TRUE(create());
    const std::vector<std::string> expected = {
        "D3D9: creating (800x600 / 800x600) game window (windowed mode)",
        "D3D9: display adapter is 'Scripted adapter': vendor 0x10DE, device 0x0042, subsystem 0x12345678",
        "D3D9: display driver is 'scripted.drv'",
        "D3D9: device created successfully",
        "D3D9: display adapter uses hardware vertex processing",
        "D3D9: non-square textures are supported",
        "D3D9: display adapter supports 2048x2048 textures",
        "D3D9: 268435456 bytes (256 MB) of VRAM available",
        "D3D9: X1R5G5B5 textures are supported",
        "D3D9: R5G6B5 textures are supported",
        "D3D9: A1R5G5B5 textures are supported",
        "D3D9: A4R4G4B4 textures are supported",
        "D3D9: R8G8B8 textures are NOT supported",
        "D3D9: X8R8G8B8 textures are supported",
        "D3D9: A8R8G8B8 textures are supported",
        "D3D9: X1R5G5B5 render targets are supported",
        "D3D9: R5G6B5 render targets are supported",
        "D3D9: A1R5G5B5 render targets are supported",
        "D3D9: A4R4G4B4 render targets are NOT supported",
        "D3D9: R8G8B8 render targets are supported",
        "D3D9: X8R8G8B8 render targets are supported",
        "D3D9: A8R8G8B8 render targets are supported",
        "D3D9: game window successfully created, actual size is 800x600",
    };
    EXPECT_EQ(log.lines(), expected);
    EXPECT_FALSE(window->textureFormats[4]);
    EXPECT_FALSE(window->renderTargetFormats[3]);
    EXPECT_EQ(window->getDepth(), 32);
    EXPECT_EQ(getCurrentKWindow(), window.get());
    EXPECT_EQ(KWindowD3D9::currentD3D9Window, window.get());
    EXPECT_TRUE(window->isInsideScene());
    EXPECT_EQ(window->drawingWidth, 800);
    EXPECT_EQ(window->surfaceHeight, 600);

    const auto &p = KWindowD3D9::presentParameters;
    EXPECT_EQ(p.BackBufferWidth, 800u);
    EXPECT_EQ(p.BackBufferFormat, D3DFMT_X8R8G8B8) << "windowed: the desktop's format";
    EXPECT_EQ(p.PresentationInterval, D3DPRESENT_INTERVAL_ONE);
    EXPECT_TRUE(p.Windowed);
    // Both buffers start black, then the viewport and the first scene.
    std::vector<std::string> tail = callsSince(0);
    const auto firstClear = std::find(tail.begin(), tail.end(), "Clear");
    ASSERT_NE(firstClear, tail.end());
    EXPECT_EQ(std::vector<std::string>(firstClear, firstClear + 9),
              (std::vector<std::string>{"Clear", "EndScene", "Present", "BeginScene", "Clear", "EndScene", "Present",
                                        "SetViewport", "SetTransform"}));
    EXPECT_EQ(tail.back(), "BeginScene");

    window.reset();
    EXPECT_EQ(log.lines().back(), "D3D9: cleaned up");
    EXPECT_EQ(getCurrentKWindow(), nullptr);
}

// Every failing step logs its line, cleans up and gives false; the object
// can be created again afterwards.
TEST_F(WindowD3D9, EachFailingCreationStepLogsItsLineAndCleansUp)
{
    struct Case {
        const char *failing;
        const char *line;
    };
    const Case cases[] = {
        {"GetProcAddress", "D3D9: couldn't map Direct3DCreate9, ERROR"},
        {"Direct3DCreate9", "D3D9: failed to initialize Direct3D9 interface, ERROR"},
        {"GetDeviceCaps", "D3D9: GetDeviceCaps returned 0x88D30002, ERROR"},
        {"CreateDevice", "D3D9: CreateDevice returned 0x88D30002, ERROR"},
        {"Device::GetDeviceCaps", "D3D9: GetDeviceCaps returned 0x88D30002, ERROR"},
        {"SetViewport", "D3D9: SetViewport returned 0x88D30001, ERROR"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failing);
        d3d->script.failingCalls = {c.failing};
        d3d.offer();
        LogCapture log;
        EXPECT_FALSE(create());
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_EQ(window->getWindowHandle(), nullptr);
        EXPECT_EQ(window->device, nullptr);
        EXPECT_EQ(d3d->liveObjects, 0);
        EXPECT_EQ(getCurrentKWindow() == window.get(), false);
    }
    d3d->script.failingCalls = {"LoadLibraryW"};
    d3d.offer();
    LogCapture log;
    EXPECT_FALSE(create());
    EXPECT_EQ(log.lines().back(), "D3D9: couldn't open d3d9.dll, ERROR");

    d3d->script.failingCalls.clear();
    d3d.offer();
    EXPECT_TRUE(create()) << "a failed creation leaves nothing in the way of the next";
}

TEST_F(WindowD3D9, HardwareVertexProcessingFallsBackToSoftwareOnce)
{
    d3d->script.failingCalls = {"CreateDevice/hardware"};
    d3d.offer();
    LogCapture log;
    ASSERT_TRUE(create());
    const auto creations = d3d.stateConst().callsNamed("CreateDevice");
    ASSERT_EQ(creations.size(), 2u);
    EXPECT_EQ(creations[0].args[2], D3DCREATE_HARDWARE_VERTEXPROCESSING);
    EXPECT_EQ(creations[1].args[2], D3DCREATE_SOFTWARE_VERTEXPROCESSING);
    EXPECT_TRUE(log.contains("D3D9: display adapter uses software vertex processing"));
}

TEST_F(WindowD3D9, SoftwareVertexProcessingWithoutTheCapsOrOnTheListedAdapter)
{
    for (bool listedAdapter : {false, true}) {
        SCOPED_TRACE(listedAdapter);
        d3d->script.caps.VertexProcessingCaps = listedAdapter ? 1 : 0;
        d3d->script.adapterDescription = listedAdapter ? "Mobile Intel(R) 965 Express" : "Scripted adapter";
        d3d->calls.clear();
        ASSERT_TRUE(create());
        const auto creations = d3d.stateConst().callsNamed("CreateDevice");
        ASSERT_EQ(creations.size(), 1u);
        EXPECT_EQ(creations[0].args[2], D3DCREATE_SOFTWARE_VERTEXPROCESSING);
    }
}

TEST_F(WindowD3D9, RequirementsAreCheckedAfterTheDeviceWasMade)
{
    d3d->script.caps.MaxTextureWidth = 2048;
    d3d->script.caps.MaxTextureHeight = 512;
    window->setRequirements(1024, 0, 0);
    {
        LogCapture log;
        EXPECT_FALSE(create());
        EXPECT_EQ(log.lines().back(), "D3D9: cleaned up");
        EXPECT_TRUE(log.contains("D3D9: minimum requirement of 1024x1024 textures not met, ERROR"));
        EXPECT_EQ(countOf("CreateDevice"), 1u) << "the device was made first";
        EXPECT_EQ(d3d->liveObjects, 0);
    }
    d3d->script.caps.MaxTextureWidth = d3d->script.caps.MaxTextureHeight = 0;
    EXPECT_TRUE(create()) << "a device that reports no maximum skips the check";

    d3d->script.caps.MaxTextureWidth = d3d->script.caps.MaxTextureHeight = 2048;
    d3d->script.availableTextureMemory = 3u << 20;
    window->setRequirements(512, 4u << 20, 0);
    LogCapture log;
    EXPECT_FALSE(create());
    EXPECT_TRUE(log.contains("D3D9: minimum requirement of 4 MB of VRAM not met, ERROR"));
}

TEST_F(WindowD3D9, RenderTargetRequirementMakesAndDeletesOneTarget)
{
    window->setRequirements(512, 0, K_REQUIRE_RENDER_TARGETS);
    {
        LogCapture log;
        ASSERT_TRUE(create());
        EXPECT_TRUE(log.contains("D3D9: render targets are supported"));
        for (KObjectListable *node = KGraphicD3D9::liveObjects().head; node; node = node->next())
            EXPECT_FALSE(static_cast<KGraphicD3D9 *>(node)->isRenderTarget()) << "the trial target is gone";
        const auto textures = d3d.stateConst().callsNamed("CreateTexture");
        EXPECT_EQ(std::count_if(textures.begin(), textures.end(),
                                [](const RecordedCall &call) {
                                    return call.args[0] == 256 && call.args[1] == 256 &&
                                           call.args[3] == D3DUSAGE_RENDERTARGET;
                                }),
                  1);
    }
    d3d->script.failingCalls = {"CreateTexture"};
    LogCapture log;
    EXPECT_FALSE(create());
    EXPECT_TRUE(log.contains("D3D9: render targets are NOT supported"));
    EXPECT_TRUE(log.contains("D3D9: minimum requirement of render targets support not met, ERROR"));
}

TEST_F(WindowD3D9, DepthBufferIsChosenOrCreationFails)
{
    window->depthBufferWanted = true;
    d3d->script.unmatchedDepthFormats = {D3DFMT_D16, D3DFMT_D15S1};
    {
        LogCapture log;
        ASSERT_TRUE(create());
        EXPECT_TRUE(log.contains("D3D9: created 24 bits depth buffer"));
        EXPECT_EQ(KWindowD3D9::presentParameters.AutoDepthStencilFormat, D3DFMT_D24X8);
        EXPECT_EQ(window->chooseDepthFormat(), 0) << "kept once chosen";
        EXPECT_TRUE(window->usesDepthBuffer);
    }
    for (D3DFORMAT format : {D3DFMT_D16, D3DFMT_D15S1, D3DFMT_D24X8, D3DFMT_D32, D3DFMT_D24S8, D3DFMT_D24X4S4})
        d3d->script.unsupportedFormats.insert({D3DUSAGE_DEPTHSTENCIL, format});
    LogCapture log;
    EXPECT_FALSE(create());
    EXPECT_TRUE(log.contains("D3D9: couldn't find suitable depth buffer format for backbuffer format 0x16, ERROR"));
}

TEST_F(WindowD3D9, FullScreenFormatIsTheFirstTheAdapterTakes)
{
    struct Case {
        int depth;
        std::set<std::pair<DWORD, D3DFORMAT>> refused;
        D3DFORMAT chosen;
    };
    const Case cases[] = {
        {32, {}, D3DFMT_X8R8G8B8},
        {24, {{0, D3DFMT_X8R8G8B8}}, D3DFMT_R8G8B8},
        {32, {{0, D3DFMT_X8R8G8B8}, {0, D3DFMT_R8G8B8}, {0, D3DFMT_R5G6B5}}, D3DFMT_X1R5G5B5},
        {16, {}, D3DFMT_R5G6B5},
        {16, {{0, D3DFMT_R5G6B5}}, D3DFMT_X1R5G5B5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.depth);
        d3d->script.unsupportedFormats = c.refused;
        LogCapture log;
        ASSERT_TRUE(window->createGameWindow(800, 600, 800, 600, c.depth, false, "Scripted", 0));
        EXPECT_EQ(KWindowD3D9::presentParameters.BackBufferFormat, c.chosen);
        const int depth = c.chosen == D3DFMT_X8R8G8B8 || c.chosen == D3DFMT_R8G8B8 ? 32 : 16;
        EXPECT_EQ(window->getDepth(), depth);
        EXPECT_TRUE(log.contains("D3D9: switched to fullscreen mode, 800x600x" + std::to_string(depth)));
    }
}

TEST_F(WindowD3D9, AspectCorrectionOfAFullScreenGame)
{
    struct Case {
        int desktopWidth, desktopHeight, gameWidth, gameHeight;
        bool allowed;
        float scale;
        int actualWidth, actualHeight, offsetX, offsetY, screenWidth, screenHeight;
        bool corrected, bars;
        const char *line;
    };
    const Case cases[] = {
        {1920, 1080, 800, 600, true, 1.8f, 1440, 1080, 240, 0, 1920, 1080, true, true,
         "D3D9: desktop dimensions are 1920x1080: widescreen"},
        {1280, 1024, 1366, 800, true, 1280.0f / 1366.0f, 1280, 749, 0, 137, 1280, 1024, false, true,
         "D3D9: desktop dimensions are 1280x1024: narrow"},
        {1366, 768, 1366, 800, true, 0.96f, 1311, 768, 27, 0, 1366, 768, true, true,
         "D3D9: desktop dimensions are 1366x768: widescreen"},
        {2000, 1000, 800, 600, true, 1.0f, 800, 600, 0, 0, 800, 600, false, false,
         "D3D9: desktop dimensions are 2000x1000: 4:3 screen"},
        {1000, 1000, 800, 600, true, 1.0f, 800, 600, 0, 0, 800, 600, false, false,
         "D3D9: desktop dimensions are 1000x1000: 4:3 screen"},
        {1920, 1080, 800, 600, false, 1.0f, 800, 600, 0, 0, 800, 600, false, false,
         "D3D9: screen: 800 x 600, desktop: 1920 x 1080"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        window->enableAspectCorrection(false);
        ASSERT_TRUE(window->createGameWindow(c.gameWidth, c.gameHeight, c.gameWidth, c.gameHeight, 32, false,
                                             "Scripted", 0));
        window->enableAspectCorrection(c.allowed);
        int screenWidth = c.gameWidth, screenHeight = c.gameHeight;
        LogCapture log;
        window->applyAspectCorrection(c.desktopWidth, c.desktopHeight, screenWidth, screenHeight);
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_FLOAT_EQ(window->aspectScale(), c.scale);
        EXPECT_EQ(window->getActualWidth(), c.actualWidth);
        EXPECT_EQ(window->getActualHeight(), c.actualHeight);
        EXPECT_EQ(window->offsetX(), c.offsetX);
        EXPECT_EQ(window->offsetY(), c.offsetY);
        EXPECT_EQ(screenWidth, c.screenWidth);
        EXPECT_EQ(screenHeight, c.screenHeight);
        EXPECT_EQ(window->isAspectCorrected(), c.corrected);
        EXPECT_EQ(window->hasBars(), c.bars);
    }
}

// A full-screen game narrower than the desktop keeps its shape with bars
// above and below: the pointer maps onto the picture, and every frame draws
// the bars over the whole back buffer before the game's viewport comes back.
TEST_F(WindowD3D9, FullScreenBarsMapThePointerAndAreDrawnEveryFrame)
{
    const platform::DisplayMode desktop = platform::desktopMode();
    const int gameHeight = desktop.height * 3 / 4;
    window->enableAspectCorrection(true);
    ASSERT_TRUE(window->createGameWindow(desktop.width, gameHeight, desktop.width, gameHeight, 32, false,
                                         "Scripted", 0));
    ASSERT_TRUE(window->hasBars());
    const int offsetY = (desktop.height - gameHeight) / 2;
    EXPECT_EQ(window->offsetY(), offsetY);
    EXPECT_EQ(KWindowD3D9::presentParameters.BackBufferHeight, static_cast<UINT>(desktop.height));
    const KMouseMapping mapping = getMouseMapping();
    EXPECT_EQ(mapping.offsetY, offsetY);
    EXPECT_FLOAT_EQ(mapping.scale, 1.0f);

    for (int frame = 0; frame < 2; ++frame) {
        const size_t from = d3d->calls.size();
        d3d->draws.clear();
        window->flipBackBuffer(false);
        std::vector<RecordedCall> viewports;
        for (size_t i = from; i < d3d->calls.size(); ++i)
            if (d3d->calls[i].name == "SetViewport")
                viewports.push_back(d3d->calls[i]);
        ASSERT_GE(viewports.size(), 2u);
        EXPECT_EQ(viewports[0].args, (std::vector<int64_t>{0, 0, desktop.width, desktop.height}));
        EXPECT_EQ(viewports[1].args, (std::vector<int64_t>{0, offsetY, desktop.width, gameHeight}));
        EXPECT_EQ(d3d->draws.size(), 4u) << "two seams and two bars";
    }
}

TEST_F(WindowD3D9, AdapterNameIsCutToTheBufferAndSizeZeroWritesNothing)
{
    ASSERT_TRUE(create());
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    window->getAdapterName(buffer, 0);
    EXPECT_EQ(buffer[0], '#');
    window->getAdapterName(buffer, 4);
    EXPECT_STREQ(buffer, "Scr");
    EXPECT_EQ(buffer[4], '#');
}

TEST_F(WindowD3D9, FrameRateSignChangeResetsOnceWithTheNewInterval)
{
    ASSERT_TRUE(create());
    size_t from = callCount();
    window->setMaxFrameRate(30);
    window->setMaxFrameRate(0);
    EXPECT_EQ(countOf("Reset", from), 0u) << "0 to 30 keeps the sign";

    window->setMaxFrameRate(-1);
    EXPECT_EQ(countOf("Reset", from), 1u);
    EXPECT_EQ(KWindowD3D9::presentParameters.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_FALSE(window->deviceLost);
    EXPECT_TRUE(window->isInsideScene());
    const std::vector<std::string> calls = callsSince(from);
    const auto reset = std::find(calls.begin(), calls.end(), "Reset");
    EXPECT_EQ(*std::prev(reset), "EndScene") << "the scene ends before the reset";
    // After it: states, the whole back buffer cleared twice, the game's viewport.
    const std::vector<std::string> after(reset + 1, calls.end());
    const auto firstViewport = std::find(after.begin(), after.end(), "SetViewport");
    ASSERT_NE(firstViewport, after.end());
    EXPECT_EQ(std::vector<std::string>(firstViewport, firstViewport + 10),
              (std::vector<std::string>{"SetViewport", "BeginScene", "Clear", "EndScene", "Present", "BeginScene",
                                        "Clear", "EndScene", "Present", "SetViewport"}));
    EXPECT_EQ(calls.back(), "BeginScene");

    from = callCount();
    window->setMaxFrameRate(-5);
    EXPECT_EQ(countOf("Reset", from), 0u) << "-1 to -5 keeps the sign";
}

// The window lets go of what its modules hold before each reset and builds
// it again afterwards: a render target restored, a batch's buffer made.
TEST_F(WindowD3D9, ResetReleasesAndRebuildsTheModulesObjects)
{
    ASSERT_TRUE(create());
    KGraphicD3D9 target;
    ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false));
    std::unique_ptr<KBatch> batch(createKBatch());
    ASSERT_NE(batch, nullptr);
    ASSERT_TRUE(batch->allocateVertices(16, kPretransformedKind));
    const size_t from = callCount();
    LogCapture log;
    window->setMaxFrameRate(-1);
    EXPECT_FALSE(log.contains("ERROR")) << "every default-pool object was let go of before the reset";
    const std::vector<std::string> calls = callsSince(from);
    const auto reset = std::find(calls.begin(), calls.end(), "Reset");
    const auto texture = std::find(reset, calls.end(), "CreateTexture");
    const auto buffer = std::find(reset, calls.end(), "CreateVertexBuffer");
    EXPECT_NE(texture, calls.end());
    EXPECT_NE(buffer, calls.end());
    EXPECT_LT(texture, buffer) << "targets first, then buffers";
}

TEST_F(WindowD3D9, AResetWithAnObjectStillHeldIsRefusedAndLogged)
{
    ASSERT_TRUE(create());
    IDirect3DVertexBuffer9 *held = nullptr;
    ASSERT_EQ(window->device->CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &held), D3D_OK);
    LogCapture log;
    window->setMaxFrameRate(-1);
    EXPECT_TRUE(log.contains("D3D9: Reset returned 0x88D30001 for setMaxFrameRate, ERROR"));
    EXPECT_FALSE(window->deviceLost) << "the rebuild still runs";
    held->Release();
}

TEST_F(WindowD3D9, ADeviceLostForAWhileIsResetAtTheFrameItCanBe)
{
    ASSERT_TRUE(create());
    d3d.loseDevice(2);
    size_t from = callCount();
    window->flipBackBuffer(false);
    EXPECT_TRUE(window->deviceLost);
    EXPECT_EQ(countOf("Present", from), 0u) << "nothing is presented while lost";
    EXPECT_FALSE(window->isInsideScene()) << "no scene is opened while lost";

    window->flipBackBuffer(false); // the last lost answer
    LogCapture log;
    from = callCount();
    window->flipBackBuffer(false);
    EXPECT_TRUE(log.contains("D3D9: device lost, resetting"));
    EXPECT_EQ(countOf("Reset", from), 1u);
    EXPECT_FALSE(window->deviceLost);
    EXPECT_TRUE(window->isInsideScene());
    const auto clears = d3d.stateConst().callsNamed("Clear");
    EXPECT_EQ(clears.back().args[2], 0xFF000000) << "opaque black after a lost device";
}

// A device lost for ever: the frames go on without presenting, and the
// application's recovery gives up when the game is closed.
TEST_F(WindowD3D9, ADeviceLostForEverHangsNothingOnceTheGameIsClosed)
{
    ASSERT_TRUE(create());
    d3d.loseDevice(-1);
    for (int frame = 0; frame < 3; ++frame)
        window->flipBackBuffer(true);
    EXPECT_FALSE(window->isDeviceReady());
    window->setQuit(true);
    LogCapture log;
    window->resetDevice();
    EXPECT_EQ(log.count("D3D9: waiting for device in resetDevice, TestCooperativeLevel returned 0x88D30004"), 1);
    EXPECT_TRUE(window->deviceLost);
    EXPECT_FALSE(window->toggleFullScreen(true)) << "the switch gives up as well";
}

TEST_F(WindowD3D9, ResetDeviceWaitsAndRetriesUntilTheResetSucceeds)
{
    ASSERT_TRUE(create());
    d3d.loseDevice(3);
    d3d->script.failingResets = 2;
    LogCapture log;
    window->resetDevice();
    EXPECT_EQ(log.count("D3D9: waiting for device in resetDevice, TestCooperativeLevel returned 0x88D30004"), 1);
    EXPECT_EQ(log.count("D3D9: waiting for device in resetDevice, Reset returned 0x88D30004"), 1);
    EXPECT_EQ(d3d.stateConst().callsNamed("Reset").size(), 3u);
    EXPECT_TRUE(window->isDeviceReady());
    EXPECT_FALSE(window->deviceLost);
    EXPECT_TRUE(window->isInsideScene());
    EXPECT_EQ(window->sleptMs, 3 * 3 + 2 * 3) << "3 ms per waiting round";
}

TEST_F(WindowD3D9, ToggleSwitchesBothWaysAndTheSameModeTouchesNothing)
{
    ASSERT_TRUE(create());
    size_t from = callCount();
    EXPECT_TRUE(window->toggleFullScreen(false));
    EXPECT_EQ(callCount(), from);

    const platform::DisplayMode desktop = platform::desktopMode();
    LogCapture log;
    ASSERT_TRUE(window->toggleFullScreen(true));
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_TRUE(log.contains("D3D9: toggling display mode to fullscreen, depth 32"));
    EXPECT_TRUE(log.contains("D3D9: toggled to fullscreen mode, 800x600, Attempt count 1"));
    EXPECT_TRUE(log.contains("D3D9: actual viewport, 0, 0, 800, 600"));
    EXPECT_FALSE(KWindowD3D9::presentParameters.Windowed);
    EXPECT_TRUE(window->isInsideScene());
    (void)desktop;

    ASSERT_TRUE(window->toggleFullScreen(false));
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(KWindowD3D9::presentParameters.Windowed);
    EXPECT_EQ(KWindowD3D9::presentParameters.BackBufferFormat, KWindowD3D9::desktopFormat);
}

TEST_F(WindowD3D9, FiveFailedResetsGoingFullScreenEndWindowed)
{
    ASSERT_TRUE(create());
    d3d->script.failingResets = 5;
    LogCapture log;
    EXPECT_FALSE(window->toggleFullScreen(true));
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_EQ(log.count("D3D9: waiting for device in toggleFullScreen, Reset returned 0x88D30004"), 1);
    EXPECT_TRUE(log.contains(
        "D3D9: unable to wait for device in toggleFullScreen, Reset returned 0x88D30004, Attempt count 5"));
    EXPECT_EQ(d3d.stateConst().callsNamed("Reset").size(), 6u) << "five tries, then the windowed one";
    EXPECT_TRUE(KWindowD3D9::presentParameters.Windowed);
    EXPECT_FALSE(window->deviceLost);
}

TEST_F(WindowD3D9, LeavingFullScreenComesBackAtTheNextFrame)
{
    ASSERT_TRUE(create());
    size_t from = callCount();
    window->leaveFullScreen();
    EXPECT_EQ(callCount(), from) << "windowed: nothing";
    ASSERT_TRUE(window->toggleFullScreen(true));
    window->leaveFullScreen();
    EXPECT_FALSE(window->isFullScreen());
    window->flipBackBuffer(false);
    EXPECT_TRUE(window->isFullScreen());
}

TEST_F(WindowD3D9, FrameTimesOnAScriptedClock)
{
    ASSERT_TRUE(create());
    EXPECT_DOUBLE_EQ(window->getFrameTime(), 16.666666666666668);
    window->flipBackBuffer(false);
    EXPECT_DOUBLE_EQ(window->getFrameTime(), 16.666666666666668) << "the first frame records 0";
    const double averages[] = {5.0, 10.0, 15.0};
    int step = 10;
    for (double average : averages) {
        window->now += step;
        step += 10;
        window->flipBackBuffer(false);
        EXPECT_DOUBLE_EQ(window->getFrameTime(), average);
    }
    for (int frame = 0; frame < 8; ++frame) {
        window->now += 5000;
        window->flipBackBuffer(false);
    }
    EXPECT_DOUBLE_EQ(window->getFrameTime(), 2000.0) << "a frame of more than 2 s counts 2000";
    window->resetFrameTimer();
    window->flipBackBuffer(false);
    window->now -= 50;
    window->flipBackBuffer(false);
    EXPECT_DOUBLE_EQ(window->getFrameTime(), 16.666666666666668) << "a clock going backwards records 0";
}

TEST_F(WindowD3D9, CappedFramesLastSixteenOrSeventeenMilliseconds)
{
    ASSERT_TRUE(create());
    window->setMaxFrameRate(60);
    window->flipBackBuffer(false);
    std::vector<int32_t> lengths;
    for (int frame = 0; frame < 12; ++frame) {
        const int32_t start = window->now;
        window->now += 2; // the game draws faster than the cap
        window->flipBackBuffer(false);
        lengths.push_back(window->now - start);
    }
    for (int32_t length : lengths)
        EXPECT_TRUE(length == 16 || length == 17) << length;
    EXPECT_NEAR(window->getFrameTime(), 1000.0 / 60.0, 0.2);
}

TEST_F(WindowD3D9, ViewTransformMovesThePictureRightAndUp)
{
    ASSERT_TRUE(create());
    float cx = 0, cy = 0;
    window->setViewTransform(0, 0, 0, 1, false);
    clipPosition(0, 0, cx, cy);
    EXPECT_FLOAT_EQ(cx, -1.0f) << "the game's top-left corner";
    EXPECT_FLOAT_EQ(cy, 1.0f);
    window->setViewTransform(10, 10, 0, 1, false);
    clipPosition(0, 0, cx, cy);
    EXPECT_FLOAT_EQ(cx, -1.0f + 10.0f * 2.0f / 800.0f);
    EXPECT_FLOAT_EQ(cy, 1.0f + 10.0f * 2.0f / 600.0f);
    window->setViewTransform(0, 0, 90, 2, false);
    clipPosition(400, 300, cx, cy);
    EXPECT_NEAR(cx, 0.0f, 1e-5) << "turned and zoomed about the centre";
    EXPECT_NEAR(cy, 0.0f, 1e-5);

    const size_t from = callCount();
    window->setClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    window->setViewTransform(0, 0, 0, 1, true);
    const auto clears = d3d.stateConst().callsNamed("Clear");
    EXPECT_EQ(clears.back().args[2], 0xFFFF7F00);
    EXPECT_EQ(countOf("Clear", from), 1u);
}

TEST_F(WindowD3D9, ClipRectangleIsClampedAndMappedToTheActualArea)
{
    ASSERT_TRUE(create());
    window->setClipRect(true, -10, -10, 5000, 5000);
    auto viewport = d3d.stateConst().callsNamed("SetViewport").back();
    EXPECT_EQ(viewport.args, (std::vector<int64_t>{0, 0, 800, 600}));
    float cx = 0, cy = 0;
    clipPosition(0, 0, cx, cy);
    EXPECT_FLOAT_EQ(cx, -1.0f);
    EXPECT_FLOAT_EQ(cy, 1.0f);

    window->setClipRect(true, 100, 50, 300, 250);
    viewport = d3d.stateConst().callsNamed("SetViewport").back();
    EXPECT_EQ(viewport.args, (std::vector<int64_t>{100, 50, 200, 200}));
    clipPosition(100, 50, cx, cy);
    EXPECT_FLOAT_EQ(cx, -1.0f) << "the clip's corner is the viewport's";
    EXPECT_FLOAT_EQ(cy, 1.0f);

    window->setClipRect(false, 0, 0, 0, 0);
    viewport = d3d.stateConst().callsNamed("SetViewport").back();
    EXPECT_EQ(viewport.args, (std::vector<int64_t>{0, 0, 800, 600}));
    const size_t from = callCount();
    window->setClipRect(false, 0, 0, 0, 0);
    EXPECT_EQ(callCount(), from) << "disabling an inactive clip does nothing";

    window->deviceLost = true;
    window->setClipRect(true, 1, 1, 2, 2);
    EXPECT_EQ(callCount(), from) << "nothing while lost";
    window->deviceLost = false;
}

TEST_F(WindowD3D9, LightsMaterialAndThe3DStates)
{
    ASSERT_TRUE(create());
    size_t from = callCount();
    window->setLight(8, nullptr);
    KLight light;
    window->setLight(8, &light);
    EXPECT_EQ(callCount(), from) << "above 7: nothing";

    window->setLight(3, nullptr);
    EXPECT_EQ(d3d.stateConst().calls.back(), (RecordedCall{"LightEnable", {3, 0}}));
    EXPECT_EQ(countOf("SetRenderState", from), 0u) << "lighting left as it was";

    light.kind = 1;
    light.dirX = 1.0f;
    light.dirY = -2.0f;
    light.linearAttenuation = 0.5f;
    window->setLight(2, &light);
    const D3DLIGHT9 &set = d3d->lights.at(2);
    EXPECT_EQ(set.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_FLOAT_EQ(set.Direction.x, -1.0f);
    EXPECT_FLOAT_EQ(set.Direction.y, 2.0f);
    EXPECT_FLOAT_EQ(set.Attenuation1, 0.5f);
    EXPECT_FLOAT_EQ(set.Range, std::sqrt(FLT_MAX));
    EXPECT_EQ(d3d->renderStates[D3DRS_LIGHTING], 1u);

    window->setMaterialColor(0.5f, 0.25f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(d3d->material.Diffuse.g, 0.25f);
    EXPECT_FLOAT_EQ(d3d->material.Ambient.r, 1.0f);
    window->setAmbientLight(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(d3d->renderStates[D3DRS_AMBIENT], 0xFFFF0000u);

    window->begin3D(true, true, 2);
    EXPECT_EQ(d3d->renderStates[D3DRS_ZENABLE], D3DZB_TRUE);
    EXPECT_EQ(d3d->renderStates[D3DRS_CULLMODE], D3DCULL_CCW);
    EXPECT_EQ(d3d.stateConst().callsNamed("Clear").back().args[1], D3DCLEAR_ZBUFFER);
    window->end3D();
    EXPECT_EQ(d3d->renderStates[D3DRS_ZENABLE], D3DZB_FALSE);
    EXPECT_EQ(d3d->renderStates[D3DRS_LIGHTING], 0u);
    EXPECT_EQ(d3d->renderStates[D3DRS_CULLMODE], D3DCULL_NONE);

    KMatrix4 m;
    m.identity();
    from = callCount();
    window->loadMatrix(3, m);
    EXPECT_EQ(callCount(), from) << "kind 3: nothing";
    window->loadMatrix(0, m);
    EXPECT_FLOAT_EQ(transform(D3DTS_PROJECTION).m[3][0], -0.5f) << "the half-pixel shift";
    EXPECT_FLOAT_EQ(transform(D3DTS_PROJECTION).m[3][1], 0.5f);
}

TEST_F(WindowD3D9, FadeCoversTheGameAreaWithBlack)
{
    ASSERT_TRUE(create());
    window->setFadeLevel(0.25f);
    d3d->draws.clear();
    window->flipBackBuffer(false);
    ASSERT_FALSE(d3d->draws.empty());
    // The last draw of the frame is the fade: its first vertex's colour word.
    const auto &fade = d3d->draws.back();
    ASSERT_TRUE(fade.fvf & D3DFVF_DIFFUSE);
    const size_t colourOffset = (fade.fvf & D3DFVF_XYZRHW) ? 4 * sizeof(float) : 3 * sizeof(float);
    ASSERT_GE(fade.vertices.size(), colourOffset + sizeof(DWORD));
    DWORD colour = 0;
    std::memcpy(&colour, fade.vertices.data() + colourOffset, sizeof colour);
    EXPECT_EQ(colour, 0xBF000000u) << "black at alpha 0.75";

    window->setFadeLevel(1.0f);
    d3d->draws.clear();
    window->flipBackBuffer(false);
    EXPECT_TRUE(d3d->draws.empty()) << "no overlay at level 1";
}

TEST_F(WindowD3D9, BackBufferCaptureReadsEachFormat)
{
    struct Case {
        D3DFORMAT format;
        std::vector<uint8_t> texel; // bytes of pixel (0, 0) in memory
        uint32_t expected;          // 0xAABBGGRR
    };
    const Case cases[] = {
        {D3DFMT_X8R8G8B8, {0x30, 0x20, 0x10, 0x00}, 0xFF302010u},
        {D3DFMT_R5G6B5, {0x00, 0xF8}, 0xFF0000F8u},
        {D3DFMT_X1R5G5B5, {0x1F, 0x00}, 0xFFF80000u},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        d3d->script.displayMode.Format = c.format;
        ASSERT_TRUE(create(16, 8));
        ASSERT_EQ(d3d->backBufferFormat, c.format);
        IDirect3DSurface9 *backBuffer = nullptr;
        ASSERT_EQ(window->device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(backBuffer->LockRect(&locked, nullptr, 0), D3D_OK);
        std::copy(c.texel.begin(), c.texel.end(), static_cast<uint8_t *>(locked.pBits));
        backBuffer->UnlockRect();
        backBuffer->Release();
        KImageData image;
        ASSERT_TRUE(window->getBackBufferAsImage(image, 16, 8));
        EXPECT_EQ(image.width, 16);
        EXPECT_EQ(image.height, 8);
        EXPECT_EQ(image.pixels[0], c.expected);
    }
    d3d->script.displayMode.Format = D3DFMT_A4R4G4B4;
    ASSERT_TRUE(create(16, 8));
    LogCapture log;
    KImageData image;
    EXPECT_FALSE(window->getBackBufferAsImage(image, 16, 8));
    EXPECT_TRUE(log.contains("D3D9: unsupported backbuffer format 0x1A in getBackBufferAsImage, ERROR"));

    d3d->script.failingCalls = {"GetBackBuffer"};
    EXPECT_FALSE(window->getBackBufferAsImage(image, 16, 8));
    EXPECT_TRUE(log.contains("D3D9: GetBackBuffer returned 0x88D30001 for getBackBufferAsImage, ERROR"));
    d3d->script.failingCalls = {"GetRenderTargetData"};
    EXPECT_FALSE(window->getBackBufferAsImage(image, 16, 8));
    EXPECT_TRUE(log.contains("D3D9: CreateTexture returned 0x88D30001 for getBackBufferAsImage, ERROR"));
}

TEST_F(WindowD3D9, SavingTheBackBufferWritesAWholeFileOrReportsTheFailure)
{
    ASSERT_TRUE(create());
    testsupport::TempDir folder;
    const std::string path = (folder / "shot.png").string();
    ASSERT_TRUE(window->saveBackBuffer(path.c_str(), 0, 0, 0));
    EXPECT_TRUE(std::filesystem::exists(path));

    LogCapture log;
    const std::string unwritable = (folder / "missing" / "shot.png").string();
    EXPECT_FALSE(window->saveBackBuffer(unwritable.c_str(), 0, 0, 0));
    EXPECT_TRUE(log.contains("D3D9: failed to write " + unwritable + " for saveBackBuffer, ERROR"));
    EXPECT_FALSE(std::filesystem::exists(unwritable));
}

TEST_F(WindowD3D9, TheFocusWaitEndsWhenTheGameIsClosed)
{
    ASSERT_TRUE(create());
    window->foreground = false;
    window->setQuit(true);
    window->flipBackBuffer(true); // returns although the window stays behind
    EXPECT_FALSE(window->hasFocus());
}

namespace {

std::vector<KEvent> g_d3dEvents;
bool g_consumeMoves = false;

bool recordD3DEvent(KEvent *event)
{
    g_d3dEvents.push_back(*event);
    return !(g_consumeMoves && event->type == K_EVENT_MOUSEMOVE);
}

bool refuseButtonDown(void *, uint32_t message, uintptr_t, intptr_t)
{
    return message != kmsg::LButtonDown;
}

void pushSDL(SDL_Event event)
{
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

SDL_Event buttonEvent(uint32_t windowId, Uint32 type, Uint8 button)
{
    SDL_Event event{};
    event.type = type;
    event.button.windowID = windowId;
    event.button.button = button;
    event.button.x = 20;
    event.button.y = 30;
    return event;
}

SDL_Event keyEvent(uint32_t windowId, Uint32 type, SDL_Keycode key, SDL_Scancode scanCode, Uint16 modifiers = 0)
{
    SDL_Event event{};
    event.type = type;
    event.key.windowID = windowId;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scanCode;
    event.key.keysym.mod = modifiers;
    return event;
}

std::vector<int> eventTypes()
{
    std::vector<int> types;
    for (const KEvent &event : g_d3dEvents)
        types.push_back(event.type);
    return types;
}

} // namespace

TEST_F(WindowD3D9, MessagesBecomeTheEngineEventsThroughThisWindow)
{
    ASSERT_TRUE(create());
    window->processEvents();
    const uint32_t id = SDL_GetWindowID(static_cast<SDL_Window *>(window->getWindowHandle()));
    window->setEventCallback(recordD3DEvent);

    g_d3dEvents.clear();
    for (int press = 0; press < 2; ++press) {
        pushSDL(buttonEvent(id, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
        pushSDL(buttonEvent(id, SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
    }
    window->processEvents();
    EXPECT_EQ(eventTypes(), (std::vector<int>{K_EVENT_MOUSEDOWN, K_EVENT_MOUSEUP, K_EVENT_CONTEXTMENU,
                                              K_EVENT_MOUSEDOWN, K_EVENT_DOUBLECLICK, K_EVENT_MOUSEUP,
                                              K_EVENT_CONTEXTMENU}))
        << "a double click arrives as a press first";
    EXPECT_EQ(g_d3dEvents[3].button, 2);
    EXPECT_EQ(g_d3dEvents[4].button, 2);

    g_d3dEvents.clear();
    pushSDL(keyEvent(id, SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = id;
    std::strcpy(text.text.text, "a");
    pushSDL(text);
    pushSDL(keyEvent(id, SDL_KEYUP, SDLK_a, SDL_SCANCODE_A));
    window->processEvents();
    EXPECT_EQ(eventTypes(), (std::vector<int>{K_EVENT_KEYDOWN, K_EVENT_CHAR8, K_EVENT_CHAR, K_EVENT_KEYUP}));
    EXPECT_EQ(g_d3dEvents[2].character, 'a');

    g_d3dEvents.clear();
    pushSDL(keyEvent(id, SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT));
    window->processEvents();
    EXPECT_TRUE(g_d3dEvents.empty()) << "Alt+Enter is swallowed";
    EXPECT_FALSE(window->isFullScreen());

    g_d3dEvents.clear();
    window->setMessageHook(refuseButtonDown);
    pushSDL(buttonEvent(id, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = id;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    pushSDL(close);
    window->processEvents();
    EXPECT_TRUE(std::find(eventTypes().begin(), eventTypes().end(), K_EVENT_MOUSEDOWN) == eventTypes().end());
    EXPECT_TRUE(window->isQuit()) << "a close request quits whatever the hook says";
    window->setMessageHook(nullptr);
    window->setEventCallback(nullptr);
}

TEST_F(WindowD3D9, DeactivatingAFullScreenWindowSendsItsEventOnly)
{
    ASSERT_TRUE(create(800, 600, false));
    window->processEvents();
    const uint32_t id = SDL_GetWindowID(static_cast<SDL_Window *>(window->getWindowHandle()));
    window->setEventCallback(recordD3DEvent);
    g_d3dEvents.clear();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.windowID = id;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    pushSDL(lost);
    window->processEvents();
    EXPECT_EQ(eventTypes(), (std::vector<int>{K_EVENT_DEACTIVATED}));

    // A full-screen deactivation does not skip the next focus wait: with the
    // game closed the wait returns at once either way.
    g_consumeMoves = true;
    g_d3dEvents.clear();
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = id;
    move.motion.x = 5;
    move.motion.y = 6;
    pushSDL(move);
    window->processEvents();
    g_consumeMoves = false;
    EXPECT_EQ(eventTypes(), (std::vector<int>{K_EVENT_MOUSEMOVE}));
    window->setEventCallback(nullptr);
}
