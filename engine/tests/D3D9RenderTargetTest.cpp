/*
 * Drives KGraphicD3D9 render targets against a scripted Direct3D 9 device that records its calls
 * and can be told to fail or run short of memory. The tests begin and end drawing into targets,
 * then compare the recorded calls, the window's drawing state and the log with what is expected.
 * Beginning a target selects its surface; ending it selects the back buffer and then resumes the
 * target it interrupted, if that is still remembered. The flush fixture adds sprites loaded from a
 * file, which can be given up to make room for a target and loaded again.
 */
#include "engine/texture/d3d/KGraphicD3D9.h"

#include "LogCapture.h"
#include "ScriptedD3D9Window.h"
#include "image_test_support.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <memory>

using platform::d3d::RecordedCall;
using platform::d3d::ScriptedD3D9;

namespace {

class D3D9RenderTarget : public ::testing::Test {
protected:
    void open(const ScriptedD3D9WindowOptions &options)
    {
        // The old window has to go first: assignment alone would build the new one before
        // destroying the old, leaving two windows on one device for a moment.
        window.reset();
        window = std::make_unique<ScriptedD3D9Window>(d3d, options);
    }
    void TearDown() override
    {
        window.reset();
        // Counted after the window is gone, so an object still alive was never released. In the
        // flush fixture the sprites are members and still exist here, so closing the window has to
        // release their device objects too.
        EXPECT_EQ(d3d->liveObjects, 0);
    }
    std::vector<RecordedCall> calls(const std::string &name) const { return d3d.stateConst().callsNamed(name); }
    // The id of the surface drawing goes to after each SetRenderTarget since the last call.
    std::vector<int64_t> targetsSelected()
    {
        // In Direct3D 9 the first argument of SetRenderTarget is the target index and the second
        // the surface. seenTargets is a position in the full record, so a test that uses this must
        // not clear the calls in between.
        std::vector<int64_t> ids;
        const auto all = calls("SetRenderTarget");
        for (size_t i = seenTargets; i < all.size(); ++i)
            ids.push_back(all[i].args[1]);
        seenTargets = all.size();
        return ids;
    }
    // The device id of the surface of the index-th target made.
    int64_t surfaceId(size_t index) const { return calls("GetSurfaceLevel")[index].args[0]; }

    ScriptedD3D9 d3d;
    // Declared after d3d, so it is destroyed before the device it draws on.
    std::unique_ptr<ScriptedD3D9Window> window = std::make_unique<ScriptedD3D9Window>(d3d);
    size_t seenTargets = 0;
};

constexpr int64_t kScriptedBackBufferId = 1;

TEST_F(D3D9RenderTarget, SizesTargetsAndDrawsIntoThemAtTheirOwnSize)
{
    struct Case {
        int width, height;
        bool nonSquare;
        // The expected texture size: powers of two, at least 64. 300 x 100 gives 512 x 128, or 512
        // x 512 where textures must be square; 20 gives 64 and not 32.
        int64_t textureWidth, textureHeight;
    };
    const Case cases[] = {
        {300, 100, false, 512, 512},
        {300, 100, true, 512, 128},
        {20, 20, false, 64, 64},
        {20, 20, true, 64, 64},
    };
    for (const Case &c : cases) {
        ScriptedD3D9WindowOptions options;
        options.nonSquareTextures = c.nonSquare;
        open(options);
        KGraphicD3D9 target;
        ASSERT_TRUE(target.makeRenderTarget(c.width, c.height, true, true, false));
        const RecordedCall made = calls("CreateTexture").back();
        EXPECT_EQ(made, (RecordedCall{"CreateTexture",
                                      {c.textureWidth, c.textureHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                       D3DPOOL_DEFAULT}}));
        EXPECT_EQ(target.getWidth(), static_cast<float>(c.width));
        EXPECT_EQ(target.getTextureWidth(), static_cast<float>(c.textureWidth));
        EXPECT_TRUE(target.isRenderTarget());

        target.beginRenderToTarget();
        // The viewport covers only the size asked for, 300 x 100 in the first case, while
        // surfaceHeight below follows the texture, 512.
        EXPECT_EQ(calls("SetViewport").back().args, (std::vector<int64_t>{0, 0, c.width, c.height}));
        EXPECT_TRUE(window->renderingToTarget);
        EXPECT_EQ(window->drawingWidth, c.width);
        EXPECT_EQ(window->surfaceHeight, c.textureHeight);
        target.endRenderToTarget();
        EXPECT_EQ(calls("SetViewport").back().args,
                  (std::vector<int64_t>{0, 0, ScriptedD3D9Window::kWidth, ScriptedD3D9Window::kHeight}));
        EXPECT_FALSE(window->renderingToTarget);
        EXPECT_EQ(window->drawingWidth, ScriptedD3D9Window::kWidth);
        EXPECT_EQ(window->surfaceHeight, ScriptedD3D9Window::kHeight);
    }
}

TEST_F(D3D9RenderTarget, TakesTheFormatsTheDeviceRendersTo)
{
    ScriptedD3D9WindowOptions options;
    // Only drawing into this format is refused. The target falls back to A4R4G4B4, which still has
    // alpha, and the ordinary texture is unaffected.
    options.renderTargetFormats[6] = false; // A8R8G8B8
    open(options);
    KGraphicD3D9 target, picture;
    ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false));
    const std::vector<uint32_t> pixels(16, 0xFFFFFFFFu);
    ASSERT_TRUE(picture.loadPixels(pixels.data(), 4, 4, true, true));
    const auto made = calls("CreateTexture");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].args[4], D3DFMT_A4R4G4B4);
    EXPECT_EQ(made[1].args[4], D3DFMT_A8R8G8B8) << "textures keep their own support";
}

TEST_F(D3D9RenderTarget, KeepsFourNestedTargetsAndForgetsTheOldest)
{
    KGraphicD3D9 targets[5];
    for (KGraphicD3D9 &target : targets)
        ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false));
    const auto id = [&](int i) { return surfaceId(static_cast<size_t>(i)); };
    targetsSelected();
    // Four open targets are remembered, the current one among them, so the fifth begin pushes out
    // targets[0]. The messages below call the targets A to E in order.
    for (KGraphicD3D9 &target : targets)
        target.beginRenderToTarget();
    EXPECT_EQ(targetsSelected(), (std::vector<int64_t>{id(0), id(1), id(2), id(3), id(4)}));

    targets[4].endRenderToTarget();
    EXPECT_EQ(targetsSelected(), (std::vector<int64_t>{kScriptedBackBufferId, id(3)})) << "E ends, D resumes";
    targets[3].endRenderToTarget();
    targets[2].endRenderToTarget();
    EXPECT_EQ(targetsSelected(), (std::vector<int64_t>{kScriptedBackBufferId, id(2), kScriptedBackBufferId, id(1)}));
    targets[1].endRenderToTarget();
    EXPECT_EQ(targetsSelected(), std::vector<int64_t>{kScriptedBackBufferId}) << "A had dropped off the stack";
    targets[0].endRenderToTarget();
    EXPECT_EQ(targetsSelected(), std::vector<int64_t>{kScriptedBackBufferId}) << "ending A only selects the back buffer";
    EXPECT_FALSE(window->renderingToTarget);
}

TEST_F(D3D9RenderTarget, ClearsToTransparentBlackOnlyWhenMarked)
{
    KGraphicD3D9 target;
    ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false));
    // A colour other than 0 shows that clearing a target neither uses the window's colour nor
    // leaves it changed.
    window->clearColour = 0xFF123456u;
    // Collects the colours of the whole test so far. Nothing empties the record, so the list goes
    // from one entry to still one, then two.
    const auto clears = [&] {
        std::vector<int64_t> colours;
        for (const RecordedCall &call : calls("Clear"))
            colours.push_back(call.args[2]);
        return colours;
    };
    target.beginRenderToTarget();
    target.endRenderToTarget();
    EXPECT_EQ(clears(), std::vector<int64_t>{0}) << "a new target starts empty";
    EXPECT_EQ(window->clearColour, 0xFF123456u);

    target.beginRenderToTarget();
    target.endRenderToTarget();
    EXPECT_EQ(clears().size(), 1u) << "not marked: the contents stay";

    target.markForClear();
    target.beginRenderToTarget();
    target.endRenderToTarget();
    EXPECT_EQ(clears(), (std::vector<int64_t>{0, 0}));
}

TEST_F(D3D9RenderTarget, EndsATargetLeftOpenAtTheEndOfTheFrame)
{
    KGraphicD3D9 outer, inner;
    ASSERT_TRUE(outer.makeRenderTarget(64, 64, true, true, false));
    ASSERT_TRUE(inner.makeRenderTarget(64, 64, true, true, false));
    outer.beginRenderToTarget();
    inner.beginRenderToTarget();
    LogCapture log;
    // Both targets are open, so the message comes twice, and drawing must end on the back buffer
    // rather than back in outer.
    KGraphicD3D9::endFrame();
    EXPECT_EQ(log.count("D3D9: missing endRenderToTarget"), 2);
    EXPECT_EQ(calls("SetRenderTarget").back().args[1], kScriptedBackBufferId);
    EXPECT_FALSE(window->renderingToTarget);

    // A target destroyed while open leaves the stack with it.
    auto gone = std::make_unique<KGraphicD3D9>();
    ASSERT_TRUE(gone->makeRenderTarget(64, 64, true, true, false));
    gone->beginRenderToTarget();
    // If the stack kept the destroyed texture, the next endFrame would reach a dead object and log
    // a third message.
    gone.reset();
    EXPECT_FALSE(window->renderingToTarget) << "drawing went back to the back buffer";
    KGraphicD3D9::endFrame();
    EXPECT_EQ(log.count("D3D9: missing endRenderToTarget"), 2);
}

TEST_F(D3D9RenderTarget, ReportsALostTargetOnceAfterAReset)
{
    KGraphicD3D9 target, picture;
    ASSERT_TRUE(target.makeRenderTarget(100, 50, true, true, false));
    const std::vector<uint32_t> pixels(16, 0xFFFFFFFFu);
    ASSERT_TRUE(picture.loadPixels(pixels.data(), 4, 4));
    EXPECT_FALSE(target.isRenderTargetLost()) << "a new target";
    window->resetDevice();
    EXPECT_EQ(calls("Reset").size(), 1u);
    // Asking clears the mark: the first call after the reset says true, the second false, so a
    // caller has to act on the one true answer.
    EXPECT_TRUE(target.isRenderTargetLost());
    EXPECT_FALSE(target.isRenderTargetLost());
    EXPECT_FALSE(picture.isRenderTargetLost());
    EXPECT_NE(target.getNativeTexture(0), nullptr) << "made again";
    EXPECT_EQ(target.getWidth(), 100.0f);
    target.beginRenderToTarget();
    target.endRenderToTarget();
    // The count is 1 and not 2 because nothing was drawn into the target before the reset, so its
    // first texture never had its own clear.
    EXPECT_EQ(calls("Clear").size(), 1u) << "a remade target is cleared at its next use";
}

TEST_F(D3D9RenderTarget, GivesUpATargetWithoutADepthSurface)
{
    ScriptedD3D9WindowOptions options;
    options.usesDepthBuffer = true;
    open(options);
    KGraphicD3D9 target;
    ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, true));
    ASSERT_EQ(calls("CreateDepthStencilSurface").size(), 1u);
    target.beginRenderToTarget();
    EXPECT_NE(calls("SetDepthStencilSurface").back().args[0], 2) << "its own depth surface";
    target.endRenderToTarget();
    EXPECT_EQ(calls("SetDepthStencilSurface").back().args[0], 2) << "the window's again";

    d3d->script.failingCalls = {"CreateDepthStencilSurface"};
    LogCapture log;
    KGraphicD3D9 refused;
    EXPECT_FALSE(refused.makeRenderTarget(64, 64, true, true, true));
    // One creation for the first target plus six refused ones make 7. The refusals together give a
    // single log line, and the refused target keeps no colour texture either.
    EXPECT_EQ(calls("CreateDepthStencilSurface").size(), 7u) << "six formats tried";
    EXPECT_EQ(log.count(d3dLogLine("D3D9: CreateDepthStencilSurface returned 0x%X while creating render target "
                                   "depth buffer, ERROR",
                                   D3DERR_INVALIDCALL)),
              1);
    EXPECT_EQ(refused.getNativeTexture(0), nullptr);
}

// File-loaded textures of 64 x 64 (16 KiB each in A8R8G8B8), in a folder the test makes.
class D3D9RenderTargetFlush : public D3D9RenderTarget {
protected:
    // The sprites are loaded by a relative name, so the current folder is moved to the temporary
    // one. The file has to stay there through the test, because flushed sprites are read from it
    // again.
    void SetUp() override
    {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        const std::vector<uint32_t> pixels(64 * 64, 0x80FFFFFFu);
        const auto png = imagetest::encodePixels(pixels, 64, 64, true, K_IMAGE_PNG);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the first sprite loads it.
        std::ofstream("sprite.png", std::ios::binary)
            .write(reinterpret_cast<const char *>(png.data()), static_cast<std::streamsize>(png.size()));
        // Load order sets the age: sprites[0] is the oldest and the first to be flushed.
        for (auto &sprite : sprites)
            ASSERT_TRUE(sprite.loadImageFile("sprite.png"));
        const std::vector<uint32_t> own(64 * 64, 0xFFFFFFFFu);
        ASSERT_TRUE(fromPixels.loadPixels(own.data(), 64, 64, true, true));
    }
    void TearDown() override
    {
        // Left before the temporary folder is removed, which happens later, when dir is destroyed.
        std::filesystem::current_path(previous);
        D3D9RenderTarget::TearDown();
    }
    static constexpr size_t kTextureBytes = 64 * 64 * 4;

    testsupport::TempDir dir;
    std::filesystem::path previous;
    KGraphicD3D9 sprites[3];
    KGraphicD3D9 fromPixels;
};

TEST_F(D3D9RenderTargetFlush, FreesFileTexturesOldestFirstUntilTheTargetFitsAndLoadsThemAgain)
{
    struct Case {
        int flushed;
        const char *line;
    };
    const Case cases[] = {
        {1, "D3D9: render target created after flushing 1 texture"},
        {2, "D3D9: render target created after flushing 2 textures"},
    };
    // A target takes 16384 bytes. In the first case 16383 are free, one short, and one flush is
    // enough. In the second the budget is a byte below what is in use: the first flush frees only
    // 16383 bytes, so a second is needed.
    for (const Case &c : cases) {
        // A byte short of room for the target once `flushed` textures are freed.
        d3d->script.videoMemoryBudget = d3d->videoBytes + kTextureBytes * static_cast<size_t>(2 - c.flushed) - 1;
        const size_t creationsBefore = calls("CreateTexture").size();
        LogCapture log;
        KGraphicD3D9 target;
        ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false)) << c.line;
        const auto creations = calls("CreateTexture");
        // Searching from the back finds the last creation in the default pool, the target's
        // successful try. Its distance from rbegin is the number of creations after it, which must
        // be the reloaded sprites.
        const auto made = std::find_if(creations.rbegin(), creations.rend(), [](const RecordedCall &call) {
            return call.args[5] == D3DPOOL_DEFAULT;
        });
        EXPECT_EQ(std::count_if(creations.begin() + static_cast<long>(creationsBefore), creations.end(),
                                [](const RecordedCall &call) { return call.args[5] == D3DPOOL_MANAGED; }),
                  c.flushed)
            << "exactly the flushed textures are loaded again";
        EXPECT_EQ(made - creations.rbegin(), c.flushed) << "and after the target was made";
        EXPECT_TRUE(log.contains(d3dLogLine("D3D9: out of VRAM for render target, size 64x64, pixel format %d, flushing",
                                            D3DFMT_A8R8G8B8)));
        EXPECT_TRUE(log.contains(c.line)) << log.text();
        EXPECT_NE(fromPixels.getNativeTexture(0), nullptr) << "textures from pixels are never flushed";
        EXPECT_NE(sprites[2].getNativeTexture(0), nullptr) << "the newest sprite was not needed";
        // Takes the case's limit off before the sprites are restored, so the next case starts with
        // all of them loaded.
        d3d->script.videoMemoryBudget = 0;
        for (auto &sprite : sprites)
            sprite.restore();
    }
}

TEST_F(D3D9RenderTargetFlush, ReportsATargetThatFitsNoWay)
{
    // Makes each allocation from the next one on run out of memory, so no amount of flushing
    // helps.
    d3d->script.outOfMemoryFromAllocation = d3d->allocations + 1;
    LogCapture log;
    KGraphicD3D9 target;
    EXPECT_FALSE(target.makeRenderTarget(64, 64, true, true, false));
    EXPECT_TRUE(log.contains(d3dLogLine("D3D9: CreateSurface (render target) returned 0x%X after flushing managed "
                                        "textures, size 64x64, pixel format %d, ERROR",
                                        D3DERR_OUTOFVIDEOMEMORY, D3DFMT_A8R8G8B8)));
    // Four textures from SetUp, the first try, one more try after each of the three sprites is
    // flushed, then the three sprites loaded again although the target failed.
    EXPECT_EQ(calls("CreateTexture").size(), 4u + 1u + 3u + 3u) << "made, tried, retried per flush, reloaded";
    EXPECT_FALSE(target.isRenderTarget());

    // Any other failure is reported as it is, and nothing is flushed.
    d3d->script.outOfMemoryFromAllocation = 0;
    d3d->script.failingCalls = {"CreateTexture"};
    const size_t creations = calls("CreateTexture").size();
    EXPECT_FALSE(target.makeRenderTarget(64, 64, true, true, false));
    EXPECT_TRUE(log.contains(d3dLogLine("D3D9: CreateSurface returned 0x%08X for a render target, size 64x64, pixel "
                                        "format %d, ERROR",
                                        D3DERR_INVALIDCALL, D3DFMT_A8R8G8B8)));
    // A single try: flushing and trying again are kept for running out of memory.
    EXPECT_EQ(calls("CreateTexture").size(), creations + 1);
}

} // namespace
