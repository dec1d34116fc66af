// The Direct3D 8 window over the scripted runtime, where it differs from the
// Direct3D 9 window: one game size, its creation lines, presentation
// parameters and format choices, toggles, the back-buffer reads after a
// full-screen present and for captures, the focus loss in full screen, pacing
// at the desktop's rate, and a device the application never resets.
#include "engine/core/factory.h"
#include "engine/texture/d3d/KGraphicD3D.h"
#include "engine/window/d3d/KWindowD3D.h"
#include "platform/d3d/scripted_d3d8.h"

#include "LogCapture.h"
#include "ScopedRendererCode.h"
#include "ScriptedSystemWindow.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using platform::d3d::RecordedCall;
using platform::d3d::ScriptedD3D8;

namespace {

// On a 60 Hz desktop.
class ScriptedSystemD3D8Window : public ScriptedSystemWindow<KWindowD3D> {
protected:
    int systemDesktopRefreshRate() override { return 60; }
};

class WindowD3D8 : public ::testing::Test {
protected:
    void SetUp() override
    {
        setKRendererCode(K_RENDERER_D3D8);
        d3d.offer();
    }
    void TearDown() override
    {
        window.reset();
        EXPECT_EQ(d3d->liveObjects, 0) << "the window left device objects behind";
    }

    bool create(int width = 800, int height = 600, bool windowed = true)
    {
        return window->createGameWindow(width, height, 640, 480, 32, windowed, "Scripted", 0);
    }
    size_t callCount() const { return d3d.stateConst().calls.size(); }
    std::vector<RecordedCall> callsSince(size_t from) const
    {
        const std::vector<RecordedCall> &calls = d3d.stateConst().calls;
        return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, calls.size())), calls.end()};
    }
    size_t countOf(const std::string &name, size_t from = 0) const
    {
        const auto calls = callsSince(from);
        return static_cast<size_t>(
            std::count_if(calls.begin(), calls.end(), [&](const RecordedCall &c) { return c.name == name; }));
    }

    ScopedRendererCode rendererCode;
    ScriptedD3D8 d3d;
    std::unique_ptr<ScriptedSystemD3D8Window> window = std::make_unique<ScriptedSystemD3D8Window>();
};

} // namespace

TEST_F(WindowD3D8, TheFactoryBuildsItForCodeZero)
{
    std::unique_ptr<KWindow> built(createKWindow(K_RENDERER_D3D8));
    EXPECT_NE(dynamic_cast<KWindowD3D *>(built.get()), nullptr);
}

// The window-size arguments change nothing: the client area is the game size.
TEST_F(WindowD3D8, CreationUsesTheGameSizeAndLogsItsOwnLines)
{
    LogCapture log;
    ASSERT_TRUE(window->createGameWindow(1366, 800, 1024, 600, 32, true, "Scripted", 0));
    EXPECT_EQ(log.lines().front(), "D3D8: creating 1366x800 game window (windowed mode)");
    EXPECT_EQ(log.lines().back(), "D3D8: game window successfully created, actual size is 1366x800");
    EXPECT_FALSE(log.contains("D3D9"));
    EXPECT_EQ(window->getWindowWidth(), 1366);
    EXPECT_EQ(window->getWindowHeight(), 800);
    EXPECT_EQ(d3d.presentParameters().BackBufferWidth, 1366u);
    EXPECT_EQ(d3d.presentParameters().BackBufferHeight, 800u);
    EXPECT_EQ(KWindowD3D::currentD3D8Window, window.get());
    EXPECT_EQ(window->desktopRefreshRate(), 60);
    window.reset();
    EXPECT_EQ(log.lines().back(), "D3D8: cleaned up");
}

TEST_F(WindowD3D8, EachFailingCreationStepLogsItsLineAndCleansUp)
{
    struct Case {
        const char *failing;
        const char *line;
    };
    const Case cases[] = {
        {"LoadLibraryW", "D3D8: couldn't open d3d8.dll, ERROR"},
        {"GetProcAddress", "D3D8: couldn't map Direct3DCreate8, ERROR"},
        {"Direct3DCreate8", "D3D8: failed to initialize Direct3D8 interface, ERROR"},
        {"CreateDevice", "D3D8: CreateDevice returned 0x88D30002 for pixel format 22, ERROR"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failing);
        d3d->script.failingCalls = {c.failing};
        d3d.offer();
        LogCapture log;
        EXPECT_FALSE(create());
        EXPECT_TRUE(log.contains(c.line)) << log.lines().back();
        EXPECT_EQ(window->device, nullptr);
        EXPECT_EQ(d3d->liveObjects, 0);
    }
}

// Swap effect and interval follow the mode and the frame rate's sign, at
// creation and at every reset that changes either.
TEST_F(WindowD3D8, PresentationParametersFollowTheModeAndTheRate)
{
    struct Case {
        bool windowed;
        int rate;
        D3DSWAPEFFECT swap;
        UINT interval;
    };
    const Case cases[] = {
        {false, -1, D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_IMMEDIATE},
        {false, 0, D3DSWAPEFFECT_COPY, D3DPRESENT_INTERVAL_ONE},
        {false, 30, D3DSWAPEFFECT_COPY, D3DPRESENT_INTERVAL_ONE},
        {true, -1, D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_DEFAULT},
        {true, 0, D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_DEFAULT},
        {true, 30, D3DSWAPEFFECT_DISCARD, D3DPRESENT_INTERVAL_DEFAULT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.windowed ? "windowed" : "full screen") << " at " << c.rate);
        // Created at the opposite sign, so the rate reaches the device through setMaxFrameRate's reset.
        window->setMaxFrameRate(c.rate < 0 ? 0 : -1);
        ASSERT_TRUE(create(800, 600, c.windowed));
        const size_t resets = countOf("Reset");
        window->setMaxFrameRate(c.rate);
        EXPECT_EQ(countOf("Reset"), resets + 1);
        const D3DPRESENT_PARAMETERS8 &p = d3d.presentParameters();
        EXPECT_EQ(p.SwapEffect, c.swap);
        EXPECT_EQ(p.FullScreen_PresentationInterval, c.interval);
        EXPECT_EQ(p.Flags, D3DPRESENTFLAG_LOCKABLE_BACKBUFFER);
        EXPECT_EQ(p.Windowed != 0, c.windowed);
        EXPECT_EQ(p.BackBufferCount, 1u);
    }
}

TEST_F(WindowD3D8, FormatChoices)
{
    // Full-screen candidates must serve as render targets.
    d3d->script.unsupportedFormats = {{D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8}};
    ASSERT_TRUE(create(800, 600, false));
    EXPECT_EQ(d3d.presentParameters().BackBufferFormat, D3DFMT_R8G8B8);
    // The depth format is searched anew every time, not kept from before.
    EXPECT_EQ(window->chooseDepthFormat(), 16);
    EXPECT_EQ(window->chooseDepthFormat(), 16);
    d3d->script.unmatchedDepthFormats = {D3DFMT_D16, D3DFMT_D15S1};
    EXPECT_EQ(window->chooseDepthFormat(), 24);
    EXPECT_EQ(KWindowD3D::presentParameters.AutoDepthStencilFormat, D3DFMT_D24X8);
}

TEST_F(WindowD3D8, AspectCorrectionNotAllowedLogsOnlyTheActualSize)
{
    ASSERT_TRUE(create(800, 600, false));
    int screenWidth = 800, screenHeight = 600;
    LogCapture log;
    window->applyAspectCorrection(1920, 1080, screenWidth, screenHeight);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"D3D8: actual game window: 800 x 600"});
}

TEST_F(WindowD3D8, TogglesLogOneWaitNoAttemptCountAndNoViewport)
{
    ASSERT_TRUE(create());
    LogCapture log;
    d3d->script.failingResets = 2;
    ASSERT_TRUE(window->toggleFullScreen(true));
    EXPECT_EQ(log.count("D3D8: waiting for device in toggleFullScreen, Reset returned 0x88D30004"), 1);
    EXPECT_TRUE(log.contains("D3D8: toggled to fullscreen mode, 800x600"));
    EXPECT_FALSE(log.contains("Attempt count"));
    EXPECT_FALSE(log.contains("actual viewport"));
    EXPECT_EQ(d3d.presentParameters().SwapEffect, D3DSWAPEFFECT_COPY) << "recomputed for full screen";
    ASSERT_TRUE(window->toggleFullScreen(false));
    EXPECT_EQ(window->getWindowWidth(), 800) << "the game size both ways";
    EXPECT_EQ(d3d.presentParameters().SwapEffect, D3DSWAPEFFECT_DISCARD);
}

// A mode the display cannot make does not loop for ever.
TEST_F(WindowD3D8, FiveFailedResetsGoingFullScreenEndWindowed)
{
    ASSERT_TRUE(create());
    d3d->script.failingResets = 5;
    LogCapture log;
    EXPECT_FALSE(window->toggleFullScreen(true));
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(log.contains(
        "D3D8: unable to wait for device in toggleFullScreen, Reset returned 0x88D30004, Attempt count 5"));
    EXPECT_TRUE(KWindowD3D::presentParameters.Windowed);
}

TEST_F(WindowD3D8, AFullScreenPresentIsFollowedByAReadOfTheBackBuffer)
{
    ASSERT_TRUE(create(800, 600, false));
    const auto locksAfterPresent = [&] {
        const size_t from = callCount();
        window->flipBackBuffer(false);
        std::vector<RecordedCall> locks;
        bool presented = false;
        for (const RecordedCall &call : callsSince(from)) {
            presented = presented || call.name == "Present";
            if (presented && call.name == "Surface::LockRect")
                locks.push_back(call);
        }
        return locks;
    };
    const int64_t flags = D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE;
    std::vector<RecordedCall> locks = locksAfterPresent();
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(std::vector<int64_t>(locks[0].args.begin() + 1, locks[0].args.end()),
              (std::vector<int64_t>{flags, 0, 0, 32, 32}));

    d3d->script.failingCalls = {"Surface::LockRect/rect"};
    locks = locksAfterPresent();
    ASSERT_EQ(locks.size(), 2u);
    EXPECT_EQ(locks[1].args.size(), 2u) << "then the whole surface";
    d3d->script.failingCalls.clear();

    ASSERT_TRUE(window->toggleFullScreen(false));
    EXPECT_TRUE(locksAfterPresent().empty()) << "windowed: no read";
}

// Switching away in full screen loses the device and minimises the game;
// nothing is drawn while away, and the first frame back rebuilds once: on a
// device that loses itself and asks for its reset, and on one that reset
// itself at the switch and answers D3D_OK since.
TEST_F(WindowD3D8, FocusLossInFullScreenAndTheWayBack)
{
    for (const bool losesItself : {false, true}) {
        SCOPED_TRACE(losesItself ? "a device that loses itself" : "a device that stays usable");
        ASSERT_TRUE(create(800, 600, false));
        KGraphicD3D target;
        ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false));
        if (losesItself)
            d3d.loseDevice(2);
        size_t from = callCount();
        window->foreground = false;
        window->flipBackBuffer(false);
        EXPECT_TRUE(window->deviceLost);
        EXPECT_EQ(countOf("Reset", from), 1u);

        from = callCount();
        window->flipBackBuffer(false);
        window->flipBackBuffer(false);
        EXPECT_EQ(countOf("Present", from), 0u) << "nothing drawn while away";

        window->foreground = true;
        from = callCount();
        window->flipBackBuffer(false);
        EXPECT_FALSE(window->deviceLost);
        EXPECT_EQ(countOf("CreateTexture", from), 1u) << "the render target rebuilt once";
        from = callCount();
        window->flipBackBuffer(false);
        EXPECT_EQ(countOf("CreateTexture", from), 0u);
        EXPECT_GT(countOf("Present", from), 0u);
    }
}

TEST_F(WindowD3D8, WindowedFramesArePacedToTheDesktopAtRateZero)
{
    ASSERT_TRUE(create());
    window->setMaxFrameRate(0);
    window->flipBackBuffer(false);
    for (int frame = 0; frame < 12; ++frame) {
        const int32_t start = window->now;
        window->now += 2;
        window->flipBackBuffer(false);
        const int32_t length = window->now - start;
        EXPECT_TRUE(length == 16 || length == 17) << length;
    }
    window->setMaxFrameRate(-1);
    const int slept = window->sleptMs;
    for (int frame = 0; frame < 4; ++frame) {
        window->now += 2;
        window->flipBackBuffer(false);
    }
    EXPECT_EQ(window->sleptMs, slept) << "no pacing at -1";
}

TEST_F(WindowD3D8, TheApplicationNeverResetsThisDevice)
{
    ASSERT_TRUE(create());
    d3d.loseDevice(3);
    const size_t from = callCount();
    EXPECT_TRUE(window->isDeviceReady());
    window->resetDevice();
    EXPECT_EQ(callCount(), from);
}

TEST_F(WindowD3D8, CaptureReadsTheLockableBackBuffer)
{
    struct Case {
        D3DFORMAT format;
        std::vector<uint8_t> texel;
        uint32_t expected;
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
        IDirect3DSurface8 *backBuffer = nullptr;
        ASSERT_EQ(window->device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(backBuffer->LockRect(&locked, nullptr, 0), D3D_OK);
        std::copy(c.texel.begin(), c.texel.end(), static_cast<uint8_t *>(locked.pBits));
        backBuffer->UnlockRect();
        backBuffer->Release();
        const size_t from = callCount();
        KImageData image;
        ASSERT_TRUE(window->getBackBufferAsImage(image, 16, 8));
        EXPECT_EQ(image.pixels[0], c.expected);
        EXPECT_EQ(countOf("CreateTexture", from), 0u) << "no system-memory copy";
    }
    d3d->script.displayMode.Format = D3DFMT_A4R4G4B4;
    ASSERT_TRUE(create(16, 8));
    LogCapture log;
    KImageData image;
    const size_t from = callCount();
    EXPECT_FALSE(window->getBackBufferAsImage(image, 16, 8));
    EXPECT_TRUE(log.contains("D3D8: unsupported backbuffer format 0x1A in getBackBufferAsImage, ERROR"));
    EXPECT_EQ(countOf("Surface::UnlockRect", from), 1u);
    d3d->script.failingCalls = {"GetDesc"};
    EXPECT_FALSE(window->getBackBufferAsImage(image, 16, 8));
    EXPECT_TRUE(log.contains("D3D8: GetDesc returned 0x88D30002 for getBackBufferAsImage, ERROR"));
}

// The shaders read their parameters from constants on every renderer.
TEST_F(WindowD3D8, TheShaderConstantReachesTheDevice)
{
    ASSERT_TRUE(create());
    const float values[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    window->setPixelShaderConstant(2, values);
    ASSERT_GE(d3d->shaderConstants.size(), 12u);
    EXPECT_EQ(std::vector<float>(d3d->shaderConstants.begin() + 8, d3d->shaderConstants.begin() + 12),
              std::vector<float>(values, values + 4));
}
