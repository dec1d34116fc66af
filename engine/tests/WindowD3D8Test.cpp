// The Direct3D 8 window alone: one game size, the format choices, the
// back-buffer reads after a full-screen present and for captures, the focus
// loss in full screen, pacing at the desktop's rate, and a device the
// application never resets.
#include "LogCapture.h"
#include "D3DWindowFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using platform::d3d::RecordedCall;

namespace {

using WindowD3D8 = D3DWindowFixture<D3D8WindowRenderer>;

} // namespace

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
    int clientWidth = 0, clientHeight = 0;
    SDL_GetWindowSize(static_cast<SDL_Window *>(window->getWindowHandle()), &clientWidth, &clientHeight);
    EXPECT_EQ(clientWidth, 1366);
    EXPECT_EQ(clientHeight, 800);
    EXPECT_EQ(d3d.presentParameters().BackBufferWidth, 1366u);
    EXPECT_EQ(d3d.presentParameters().BackBufferHeight, 800u);
    EXPECT_EQ(KWindowD3D::currentD3D8Window, window.get());
    ASSERT_TRUE(window->toggleFullScreen(true));
    EXPECT_EQ(window->getWindowWidth(), 1366) << "the same game size in full screen";
    EXPECT_EQ(d3d.presentParameters().BackBufferHeight, 800u);
    window.reset();
    EXPECT_EQ(log.lines().back(), "D3D8: cleaned up");
}

// Every reset's default states read the desktop's rate again.
TEST_F(WindowD3D8, TheDesktopRateIsReadAtCreationAndAtEveryReset)
{
    ASSERT_TRUE(create());
    EXPECT_EQ(window->desktopRefreshRate(), 60);
    window->desktopRate = 75;
    window->setMaxFrameRate(-1);
    EXPECT_EQ(window->desktopRefreshRate(), 75);
}

TEST_F(WindowD3D8, FormatChoices)
{
    ASSERT_TRUE(create(800, 600, false));
    // Full-screen candidates are asked whether they serve as render targets.
    bool askedForTheBackBuffer = false;
    for (const RecordedCall &call : calls("CheckDeviceFormat"))
        if (call.args[4] == D3DRTYPE_SURFACE && call.args[2] == D3DFMT_X8R8G8B8) {
            EXPECT_EQ(call.args, (std::vector<int64_t>{D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8,
                                                       D3DUSAGE_RENDERTARGET, D3DRTYPE_SURFACE, D3DFMT_X8R8G8B8}));
            askedForTheBackBuffer = true;
        }
    EXPECT_TRUE(askedForTheBackBuffer);
    // The depth format is searched anew every time, not kept from before.
    EXPECT_EQ(window->chooseDepthFormat(), 16);
    EXPECT_EQ(window->chooseDepthFormat(), 16);
    d3d->script.unmatchedDepthFormats = {D3DFMT_D16, D3DFMT_D15S1};
    EXPECT_EQ(window->chooseDepthFormat(), 24);
    EXPECT_EQ(KWindowD3D::presentParameters.AutoDepthStencilFormat, D3DFMT_D24X8);
}

// After a full-screen present, whatever the rate, the CPU reads a corner of
// the back buffer, or the whole of it when the corner cannot be locked, and
// unlocks what it locked.
TEST_F(WindowD3D8, AFullScreenPresentIsFollowedByAReadOfTheBackBuffer)
{
    const int64_t flags = D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE;
    const auto callsAfterPresent = [&](const std::string &name) {
        const size_t from = callCount();
        window->flipBackBuffer(false);
        std::vector<RecordedCall> found;
        bool presented = false;
        for (const RecordedCall &call : recordedSince(from)) {
            presented = presented || call.name == "Present";
            if (presented && call.name == name)
                found.push_back(call);
        }
        return found;
    };
    for (const int rate : {-1, 0, 30}) {
        SCOPED_TRACE(rate);
        window->setMaxFrameRate(rate);
        ASSERT_TRUE(create(800, 600, false));
        std::vector<RecordedCall> locks = callsAfterPresent("Surface::LockRect");
        ASSERT_EQ(locks.size(), 1u);
        EXPECT_EQ(std::vector<int64_t>(locks[0].args.begin() + 1, locks[0].args.end()),
                  (std::vector<int64_t>{flags, 0, 0, 32, 32}));
        EXPECT_EQ(callsAfterPresent("Surface::UnlockRect").size(), 1u);

        d3d->script.failingCalls = {"Surface::LockRect/rect"};
        locks = callsAfterPresent("Surface::LockRect");
        ASSERT_EQ(locks.size(), 2u);
        EXPECT_EQ(locks[1].args, (std::vector<int64_t>{locks[1].args[0], flags})) << "then the whole surface";
        EXPECT_EQ(callsAfterPresent("Surface::UnlockRect").size(), 1u);

        d3d->script.failingCalls = {"Surface::LockRect"};
        EXPECT_EQ(callsAfterPresent("Surface::LockRect").size(), 2u);
        EXPECT_TRUE(callsAfterPresent("Surface::UnlockRect").empty()) << "nothing locked, nothing unlocked";
        d3d->script.failingCalls.clear();
    }
    ASSERT_TRUE(window->toggleFullScreen(false));
    EXPECT_TRUE(callsAfterPresent("Surface::LockRect").empty()) << "windowed: no read";
}

// Switching away in full screen loses the device, lets go of every device
// object, resets once and minimises the game; nothing is drawn while away,
// and the first frame back rebuilds once: on a device that stays lost while
// away and asks for its reset once back, and on one that the Reset at the
// switch left usable, which answers D3D_OK since and never asks.
TEST_F(WindowD3D8, FocusLossInFullScreenAndTheWayBack)
{
    ShaderDataFolder folder;
    const std::string shaderFile = folder.shader("a.bin");
    constexpr int kFramesAway = 3;
    for (const bool staysLost : {false, true}) {
        SCOPED_TRACE(staysLost ? "a device that stays lost while away" : "a device the Reset left usable");
        ASSERT_TRUE(create(800, 600, false));
        KGraphicD3D target;
        ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false));
        std::unique_ptr<KBatch> batch(createKBatch());
        ASSERT_TRUE(batch->allocateVertices(16, 0));
        KPixelShaderD3D shader;
        ASSERT_TRUE(shader.loadShader(shaderFile.c_str()));
        if (staysLost) {
            // Lost at every frame away; the last frame's Reset, after its last lost answer, fails too.
            d3d.loseDevice(kFramesAway);
            d3d->script.failingResets = 1;
        }
        window->minimized = window->flashingStopped = 0;
        size_t from = callCount();
        window->foreground = false;
        window->flipBackBuffer(false);
        EXPECT_TRUE(window->deviceLost);
        EXPECT_EQ(countOf("Reset", from), 1u);
        EXPECT_EQ(d3d->liveDefaultPoolObjects, 0) << "targets and buffers let go of";
        EXPECT_EQ(shader.deviceShader(), 0u);
        EXPECT_EQ(window->flashingStopped, 1);
        EXPECT_EQ(window->minimized, 1);

        from = callCount();
        for (int frame = 1; frame < kFramesAway; ++frame)
            window->flipBackBuffer(false);
        EXPECT_EQ(countOf("Present", from), 0u) << "nothing drawn while away";
        EXPECT_EQ(countOf("DrawPrimitive", from) + countOf("DrawPrimitiveUP", from), 0u);

        window->foreground = true;
        LogCapture log;
        from = callCount();
        window->flipBackBuffer(false);
        EXPECT_FALSE(window->deviceLost);
        EXPECT_EQ(log.contains("D3D8: device lost, resetting"), staysLost);
        EXPECT_EQ(countOf("CreateTexture", from), 1u) << "the render target rebuilt once";
        EXPECT_EQ(countOf("CreateVertexBuffer", from), 1u);
        EXPECT_EQ(countOf("CreatePixelShader", from), 1u);
        EXPECT_NE(shader.deviceShader(), 0u);
        from = callCount();
        window->flipBackBuffer(false);
        EXPECT_EQ(countOf("CreateTexture", from), 0u);
        EXPECT_GT(countOf("Present", from), 0u);
    }
}

// A game closing meanwhile keeps its objects and its window as they are.
TEST_F(WindowD3D8, FocusLossOfAClosingGameOnlyMarksTheDeviceLost)
{
    ASSERT_TRUE(create(800, 600, false));
    window->setQuit(true);
    window->foreground = false;
    const size_t from = callCount();
    window->flipBackBuffer(false);
    EXPECT_TRUE(window->deviceLost);
    EXPECT_EQ(countOf("Reset", from), 0u);
    EXPECT_EQ(window->minimized, 0);
    EXPECT_EQ(window->flashingStopped, 0);
}

// Windowed at rate 0 the frames keep to the desktop's 60 Hz by sleeping;
// -1 asks for no pacing, and in full screen the rate 0 paces nothing either.
TEST_F(WindowD3D8, WindowedFramesArePacedToTheDesktopAtRateZero)
{
    struct Case {
        bool windowed;
        int rate;
        bool paced;
    };
    const Case cases[] = {{true, 0, true}, {true, -1, false}, {false, 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.windowed ? "windowed" : "full screen") << " at " << c.rate);
        window->setMaxFrameRate(c.rate);
        ASSERT_TRUE(create(800, 600, c.windowed));
        window->flipBackBuffer(false);
        const int slept = window->sleptMs;
        for (int frame = 0; frame < 12; ++frame) {
            const int32_t start = window->now;
            window->now += 2;
            window->flipBackBuffer(false);
            const int32_t length = window->now - start;
            if (c.paced)
                EXPECT_TRUE(length == 16 || length == 17) << length;
        }
        if (!c.paced)
            EXPECT_EQ(window->sleptMs, slept);
    }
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

// The capture locks the lockable back buffer itself: no copy is made, the
// lock is released whatever the format, and each failing step has its line.
TEST_F(WindowD3D8, CaptureReadsTheLockableBackBuffer)
{
    ASSERT_TRUE(create(16, 8));
    KImageData image;
    size_t from = callCount();
    ASSERT_TRUE(window->getBackBufferAsImage(image, 16, 8));
    EXPECT_EQ(countOf("CreateTexture", from), 0u) << "no system-memory copy";
    const auto locks = calls("Surface::LockRect");
    EXPECT_EQ(locks.back().args.size(), 2u) << "the whole surface";
    EXPECT_EQ(locks.back().args[1], D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE);
    EXPECT_EQ(countOf("Surface::UnlockRect", from), 1u);

    d3d->script.displayMode.Format = D3DFMT_A4R4G4B4;
    ASSERT_TRUE(create(16, 8));
    LogCapture log;
    from = callCount();
    EXPECT_FALSE(window->getBackBufferAsImage(image, 16, 8));
    EXPECT_TRUE(log.contains("D3D8: unsupported backbuffer format 0x1A in getBackBufferAsImage, ERROR"));
    EXPECT_EQ(countOf("Surface::UnlockRect", from), 1u);

    const struct {
        const char *failing;
        const char *line;
    } failures[] = {
        {"GetDesc", "D3D8: GetDesc returned 0x88D30002 for getBackBufferAsImage, ERROR"},
        {"Surface::LockRect", "D3D8: LockRect returned 0x88D30002 for getBackBufferAsImage, ERROR"},
    };
    for (const auto &failure : failures) {
        d3d->script.failingCalls = {failure.failing};
        EXPECT_FALSE(window->getBackBufferAsImage(image, 16, 8));
        EXPECT_TRUE(log.contains(failure.line)) << failure.failing;
    }
    d3d->script.failingCalls.clear();
}
