
/*
 * Checks the render target protocol of the Direct3D textures against a scripted device that
 * records each call and can be told to fail. The tests are typed and run once per renderer, whose
 * traits say which call argument holds the selected surface, how to find the last depth surface
 * and which failure code to expect. A test makes targets, begins and ends them, then compares the
 * recorded calls, the log and the window link's drawing state. Recorded calls pile up over a test,
 * so many checks count from an earlier position or look at the last call. A second fixture adds
 * textures loaded from a file and a limited video memory, to see what is flushed to make room.
 */
#include "LogCapture.h"
#include "ScriptedD3DTest.h"
#include "image_test_support.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <memory>

using platform::d3d::RecordedCall;

namespace {

// Render targets of either Direct3D texture: their protocol is one, only the
// call forms and the log prefix differ.
template <class Renderer> class D3DRenderTarget : public ScriptedD3DTest<Renderer> {
protected:
    // The id of the surface drawing goes to after each SetRenderTarget since the last call.
    std::vector<int64_t> targetsSelected()
    {
        // Each call reports only what came after the one before it, by moving seenTargets to the
        // end of the recording. Calling it and ignoring the result therefore skips everything
        // recorded so far.
        std::vector<int64_t> ids;
        const auto all = this->calls("SetRenderTarget");
        for (size_t i = seenTargets; i < all.size(); ++i)
            ids.push_back(all[i].args[Renderer::kSelectedColourArgument]);
        seenTargets = all.size();
        return ids;
    }
    // The device id of the surface of the index-th target made.
    int64_t surfaceId(size_t index) const { return this->calls("GetSurfaceLevel")[index].args[0]; }

    // Number of SetRenderTarget calls that targetsSelected has already reported.
    size_t seenTargets = 0;
};

TYPED_TEST_SUITE(D3DRenderTarget, ScriptedD3DRenderers);

// The id recorded when drawing goes back to the window rather than to a target.
constexpr int64_t kScriptedBackBufferId = 1;

TYPED_TEST(D3DRenderTarget, SizesTargetsAndDrawsIntoThemAtTheirOwnSize)
{
    // Input size and device ability, with the texture size expected. Sides go up to powers of two:
    // 300 x 100 becomes 512 x 128, or 512 x 512 where textures must be square. A side of 20
    // becomes 64, not 32, so small targets do not go below 64.
    struct Case {
        int width, height;
        bool nonSquare;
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
        this->open(options);
        // The target lives for one round of the loop, so it is destroyed before the next case
        // opens the device again.
        typename TestFixture::Graphic target;
        ASSERT_TRUE(target.makeRenderTarget(c.width, c.height, true, true, false));
        const RecordedCall made = this->calls("CreateTexture").back();
        EXPECT_EQ(made, (RecordedCall{"CreateTexture",
                                      {c.textureWidth, c.textureHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                       D3DPOOL_DEFAULT}}));
        // The target reports the size it was asked for, apart from the larger texture that holds
        // it.
        EXPECT_EQ(target.getWidth(), static_cast<float>(c.width));
        EXPECT_EQ(target.getTextureWidth(), static_cast<float>(c.textureWidth));
        EXPECT_TRUE(target.isRenderTarget());

        target.beginRenderToTarget();
        // Drawing is limited to the requested size, while surfaceHeight follows the texture. For
        // the second case that means a 300 x 100 viewport on a surface 128 high.
        EXPECT_EQ(this->calls("SetViewport").back().args, (std::vector<int64_t>{0, 0, c.width, c.height}));
        EXPECT_TRUE(this->window->renderingToTarget);
        EXPECT_EQ(this->window->drawingWidth, c.width);
        EXPECT_EQ(this->window->surfaceHeight, c.textureHeight);
        target.endRenderToTarget();
        // Ending the target must bring back the window's viewport and sizes together, or later
        // drawing would be scaled for the target.
        EXPECT_EQ(this->calls("SetViewport").back().args,
                  (std::vector<int64_t>{0, 0, ScriptedD3D9Window::kWidth, ScriptedD3D9Window::kHeight}));
        EXPECT_FALSE(this->window->renderingToTarget);
        EXPECT_EQ(this->window->drawingWidth, ScriptedD3D9Window::kWidth);
        EXPECT_EQ(this->window->surfaceHeight, ScriptedD3D9Window::kHeight);
    }
}

TYPED_TEST(D3DRenderTarget, TakesTheFormatsTheDeviceRendersTo)
{
    ScriptedD3D9WindowOptions options;
    options.renderTargetFormats[6] = false; // A8R8G8B8
    this->open(options);
    typename TestFixture::Graphic target, picture;
    // With A8R8G8B8 refused for targets, the target with alpha has to fall back to A4R4G4B4.
    ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false));
    const std::vector<uint32_t> pixels(16, 0xFFFFFFFFu);
    ASSERT_TRUE(picture.loadPixels(pixels.data(), 4, 4, true, true));
    const auto made = this->calls("CreateTexture");
    // The size is asserted first because the lines below index both entries: the target, then the
    // picture.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].args[4], D3DFMT_A4R4G4B4);
    EXPECT_EQ(made[1].args[4], D3DFMT_A8R8G8B8) << "textures keep their own support";
}

TYPED_TEST(D3DRenderTarget, KeepsFourNestedTargetsAndForgetsTheOldest)
{
    // The messages below call these A to E, in order. The stack holds four, so beginning E pushes
    // A out and leaves B, C, D and E.
    typename TestFixture::Graphic targets[5];
    for (typename TestFixture::Graphic &target : targets)
        ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false));
    const auto id = [&](int i) { return this->surfaceId(static_cast<size_t>(i)); };
    // Drops the selections recorded while the targets were made, so the next list starts with the
    // first begin.
    this->targetsSelected();
    for (typename TestFixture::Graphic &target : targets)
        target.beginRenderToTarget();
    EXPECT_EQ(this->targetsSelected(), (std::vector<int64_t>{id(0), id(1), id(2), id(3), id(4)}));

    // Ending a target selects the back buffer first and then the target below it on the stack, if
    // there is one, which gives two ids for each end until B.
    targets[4].endRenderToTarget();
    EXPECT_EQ(this->targetsSelected(), (std::vector<int64_t>{kScriptedBackBufferId, id(3)})) << "E ends, D resumes";
    targets[3].endRenderToTarget();
    targets[2].endRenderToTarget();
    EXPECT_EQ(this->targetsSelected(),
              (std::vector<int64_t>{kScriptedBackBufferId, id(2), kScriptedBackBufferId, id(1)}));
    targets[1].endRenderToTarget();
    EXPECT_EQ(this->targetsSelected(), std::vector<int64_t>{kScriptedBackBufferId}) << "A had dropped off the stack";
    // A is no longer on the stack, yet ending it must do no harm: the back buffer is selected
    // again and no other target resumes.
    targets[0].endRenderToTarget();
    EXPECT_EQ(this->targetsSelected(), std::vector<int64_t>{kScriptedBackBufferId})
        << "ending A only selects the back buffer";
    EXPECT_FALSE(this->window->renderingToTarget);
}

TYPED_TEST(D3DRenderTarget, ClearsToTransparentBlackOnlyWhenMarked)
{
    typename TestFixture::Graphic target;
    ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false));
    // A colour other than 0 tells the target's own clear from one with the window's colour, and
    // shows below that beginning a target leaves the window's colour alone.
    this->window->clearColour = 0xFF123456u;
    // Collects the colours of all clears since the test began, so each check below sees the
    // earlier ones too.
    const auto clears = [&] {
        std::vector<int64_t> colours;
        for (const RecordedCall &call : this->calls("Clear"))
            colours.push_back(call.args[2]);
        return colours;
    };
    target.beginRenderToTarget();
    target.endRenderToTarget();
    EXPECT_EQ(clears(), std::vector<int64_t>{0}) << "a new target starts empty";
    EXPECT_EQ(this->window->clearColour, 0xFF123456u);

    target.beginRenderToTarget();
    target.endRenderToTarget();
    EXPECT_EQ(clears().size(), 1u) << "not marked: the contents stay";

    // The mark is good for one use: this adds a single clear to the first one, making two in all.
    target.markForClear();
    target.beginRenderToTarget();
    target.endRenderToTarget();
    EXPECT_EQ(clears(), (std::vector<int64_t>{0, 0}));
}

TYPED_TEST(D3DRenderTarget, EndsATargetLeftOpenAtTheEndOfTheFrame)
{
    typename TestFixture::Graphic outer, inner;
    ASSERT_TRUE(outer.makeRenderTarget(64, 64, true, true, false));
    ASSERT_TRUE(inner.makeRenderTarget(64, 64, true, true, false));
    outer.beginRenderToTarget();
    inner.beginRenderToTarget();
    LogCapture log;
    TestFixture::Graphic::endFrame();
    // One line is logged for each target still open, here outer and inner.
    EXPECT_EQ(log.count(TestFixture::prefixed("missing endRenderToTarget")), 2);
    EXPECT_EQ(this->calls("SetRenderTarget").back().args[TypeParam::kSelectedColourArgument], kScriptedBackBufferId);
    EXPECT_FALSE(this->window->renderingToTarget);

    // A target destroyed while open leaves the stack with it.
    auto gone = std::make_unique<typename TestFixture::Graphic>();
    ASSERT_TRUE(gone->makeRenderTarget(64, 64, true, true, false));
    gone->beginRenderToTarget();
    // The destructor has to take the target off the stack itself; otherwise endFrame would find an
    // entry for an object that is gone.
    gone.reset();
    EXPECT_FALSE(this->window->renderingToTarget) << "drawing went back to the back buffer";
    TestFixture::Graphic::endFrame();
    // The log has been captured since before the first endFrame, so a count still at 2 means the
    // destroyed target added no line.
    EXPECT_EQ(log.count(TestFixture::prefixed("missing endRenderToTarget")), 2);
}

TYPED_TEST(D3DRenderTarget, ReportsALostTargetOnceAfterAReset)
{
    typename TestFixture::Graphic target, picture;
    ASSERT_TRUE(target.makeRenderTarget(100, 50, true, true, false));
    const std::vector<uint32_t> pixels(16, 0xFFFFFFFFu);
    ASSERT_TRUE(picture.loadPixels(pixels.data(), 4, 4));
    EXPECT_FALSE(target.isRenderTargetLost()) << "a new target";
    this->window->resetDevice();
    EXPECT_EQ(this->calls("Reset").size(), 1u);
    // Asking clears the answer: the first call after the reset returns true and the second false,
    // so a caller must redraw the contents when it is told.
    EXPECT_TRUE(target.isRenderTargetLost());
    EXPECT_FALSE(target.isRenderTargetLost());
    // An ordinary texture is not a render target and never reports itself lost here, even though
    // it went through the same reset.
    EXPECT_FALSE(picture.isRenderTargetLost());
    EXPECT_NE(target.getNativeTexture(0), nullptr) << "made again";
    EXPECT_EQ(target.getWidth(), 100.0f);
    target.beginRenderToTarget();
    target.endRenderToTarget();
    // The target was not begun before the reset, so this is the only clear in the whole test.
    EXPECT_EQ(this->calls("Clear").size(), 1u) << "a remade target is cleared at its next use";
}

TYPED_TEST(D3DRenderTarget, GivesUpATargetWithoutADepthSurface)
{
    ScriptedD3D9WindowOptions options;
    options.usesDepthBuffer = true;
    this->open(options);
    typename TestFixture::Graphic target;
    ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, true));
    // This single call is the base for the count of 7 further down.
    ASSERT_EQ(this->calls("CreateDepthStencilSurface").size(), 1u);
    target.beginRenderToTarget();
    // The scripted device's depth surface 2 is the window's, so any other id means the target
    // brought its own.
    EXPECT_NE(TypeParam::lastDepthSelected(this->d3d.stateConst()), 2) << "its own depth surface";
    target.endRenderToTarget();
    EXPECT_EQ(TypeParam::lastDepthSelected(this->d3d.stateConst()), 2) << "the window's again";

    this->d3d->script.failingCalls = {"CreateDepthStencilSurface"};
    LogCapture log;
    typename TestFixture::Graphic refused;
    EXPECT_FALSE(refused.makeRenderTarget(64, 64, true, true, true));
    // The earlier call plus one for each of six depth formats makes 7; the failure is logged once,
    // not per format.
    EXPECT_EQ(this->calls("CreateDepthStencilSurface").size(), 7u) << "six formats tried";
    EXPECT_EQ(log.count(d3dLogLine(
                  TestFixture::prefixed("CreateDepthStencilSurface returned 0x%X while creating render target "
                                        "depth buffer, ERROR")
                      .c_str(),
                  TypeParam::kScriptedFailure)),
              1);
    // The colour texture is given up along with the missing depth surface, so a refused target
    // holds nothing.
    EXPECT_EQ(refused.getNativeTexture(0), nullptr);
}

TYPED_TEST(D3DRenderTarget, RefusesATargetWhoseSurfaceCannotBeHad)
{
    // The texture itself can still be created; only getting its surface fails, so makeRenderTarget
    // has to undo a step that worked.
    this->d3d->script.failingCalls.insert("GetSurfaceLevel");
    typename TestFixture::Graphic target;
    EXPECT_FALSE(target.makeRenderTarget(64, 64, true, true, false));
    EXPECT_FALSE(target.isRenderTarget());
    // Beginning a refused target must leave the drawing where it is, without touching the device
    // or the window state.
    target.beginRenderToTarget();
    EXPECT_TRUE(this->calls("SetRenderTarget").empty()) << "nothing to select";
    EXPECT_FALSE(this->window->renderingToTarget);

    // The same object is used again, which works only if the refusal left no half-made state
    // behind.
    this->d3d->script.failingCalls.clear();
    EXPECT_TRUE(target.makeRenderTarget(64, 64, true, true, false)) << "the texture went with the refusal";
    EXPECT_TRUE(target.isRenderTarget());
}

TYPED_TEST(D3DRenderTarget, ReportsABackBufferItCannotHold)
{
    LogCapture log;
    this->d3d->script.failingCalls.insert("GetBackBuffer");
    // Attaching is the step that asks for the back buffer, so the window is attached again now
    // that the call is set to fail.
    TestFixture::Graphic::attachWindow(this->window.get());
    EXPECT_TRUE(log.contains(
        d3dLogLine(TestFixture::prefixed("GetBackBuffer returned 0x%X, ERROR").c_str(), TypeParam::kScriptedFailure)));
}

// File-loaded textures of 64 x 64 (16 KiB each in A8R8G8B8), in a folder the test makes.
template <class Renderer> class D3DRenderTargetFlush : public D3DRenderTarget<Renderer> {
protected:
    void SetUp() override
    {
        // The sprites are loaded by a relative name, so the working directory stays in the
        // temporary folder until TearDown, which also lets flushed sprites find their file again.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        const std::vector<uint32_t> pixels(64 * 64, 0x80FFFFFFu);
        const auto png = imagetest::encodePixels(pixels, 64, 64, true, K_IMAGE_PNG);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the first sprite reads it.
        std::ofstream("sprite.png", std::ios::binary)
            .write(reinterpret_cast<const char *>(png.data()), static_cast<std::streamsize>(png.size()));
        // Loading in this order makes sprites[0] the oldest and so the first to be flushed.
        for (auto &sprite : this->sprites)
            ASSERT_TRUE(sprite.loadImageFile("sprite.png"));
        const std::vector<uint32_t> own(64 * 64, 0xFFFFFFFFu);
        ASSERT_TRUE(this->fromPixels.loadPixels(own.data(), 64, 64, true, true));
    }
    void TearDown() override
    {
        // Goes back before dir is destroyed with the fixture, since Windows does not remove a
        // directory that is in use as the current one.
        std::filesystem::current_path(previous);
        ScriptedD3DTest<Renderer>::TearDown();
    }
    // 16384 bytes: the size of one sprite and also of the 64 x 64 target the tests ask for.
    static constexpr size_t kTextureBytes = 64 * 64 * 4;

    testsupport::TempDir dir;
    std::filesystem::path previous;
    typename Renderer::Graphic sprites[3];
    typename Renderer::Graphic fromPixels;
};

TYPED_TEST_SUITE(D3DRenderTargetFlush, ScriptedD3DRenderers);

TYPED_TEST(D3DRenderTargetFlush, FreesFileTexturesOldestFirstUntilTheTargetFitsAndLoadsThemAgain)
{
    struct Case {
        int flushed;
        const char *line;
    };
    const Case cases[] = {
        {1, "render target created after flushing 1 texture"},
        {2, "render target created after flushing 2 textures"},
    };
    for (const Case &c : cases) {
        // A byte short of room for the target once `flushed` textures are freed.
        this->d3d->script.videoMemoryBudget =
            this->d3d->videoBytes + TestFixture::kTextureBytes * static_cast<size_t>(2 - c.flushed) - 1;
        // Marks where this case's calls begin, because the recording also holds those of SetUp and
        // of earlier cases. For one flush the budget leaves 16383 bytes free for a target of
        // 16384; for two it is a byte below what is already in use, so freeing one texture still
        // leaves it one byte short.
        const size_t creationsBefore = this->calls("CreateTexture").size();
        LogCapture log;
        typename TestFixture::Graphic target;
        ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false)) << c.line;
        const auto creations = this->calls("CreateTexture");
        // Searching from the end finds the last creation in the default pool, which is the attempt
        // that succeeded after the flushing.
        const auto made = std::find_if(creations.rbegin(), creations.rend(),
                                       [](const RecordedCall &call) { return call.args[5] == D3DPOOL_DEFAULT; });
        EXPECT_EQ(std::count_if(creations.begin() + static_cast<long>(creationsBefore), creations.end(),
                                [](const RecordedCall &call) { return call.args[5] == D3DPOOL_MANAGED; }),
                  c.flushed)
            << "exactly the flushed textures are loaded again";
        // The distance from the end is the number of calls made after the target. For two flushes
        // the last two calls are the reloads, so the target is third from the end.
        EXPECT_EQ(made - creations.rbegin(), c.flushed) << "and after the target was made";
        EXPECT_TRUE(log.contains(d3dLogLine(
            TestFixture::prefixed("out of VRAM for render target, size 64x64, pixel format %d, flushing").c_str(),
            D3DFMT_A8R8G8B8)));
        EXPECT_TRUE(log.contains(TestFixture::prefixed(c.line))) << log.text();
        EXPECT_NE(this->fromPixels.getNativeTexture(0), nullptr) << "textures from pixels are never flushed";
        EXPECT_NE(this->sprites[2].getNativeTexture(0), nullptr) << "the newest sprite was not needed";
        // Lifts the limit and brings all three sprites back, because the next case works out its
        // budget from the bytes in use.
        this->d3d->script.videoMemoryBudget = 0;
        for (auto &sprite : this->sprites)
            sprite.restore();
    }
}

TYPED_TEST(D3DRenderTargetFlush, ReportsATargetThatFitsNoWay)
{
    // Refuses memory from the next allocation on, so that flushing does not help however many
    // sprites are freed.
    this->d3d->script.outOfMemoryFromAllocation = this->d3d->allocations + 1;
    LogCapture log;
    typename TestFixture::Graphic target;
    EXPECT_FALSE(target.makeRenderTarget(64, 64, true, true, false));
    EXPECT_TRUE(log.contains(
        d3dLogLine(TestFixture::prefixed("CreateSurface (render target) returned 0x%X after flushing managed "
                                         "textures, size 64x64, pixel format %d, ERROR")
                       .c_str(),
                   D3DERR_OUTOFVIDEOMEMORY, D3DFMT_A8R8G8B8)));
    // The 4 are three sprites and the pixel texture, then one first try, three retries and three
    // reloads, 11 in all. Refused calls are recorded as well, so they count.
    EXPECT_EQ(this->calls("CreateTexture").size(), 4u + 1u + 3u + 3u) << "made, tried, retried per flush, reloaded";
    EXPECT_FALSE(target.isRenderTarget());

    // Any other failure is reported as it is, and nothing is flushed.
    this->d3d->script.outOfMemoryFromAllocation = 0;
    // This failure is not a shortage of memory, so the one attempt is the only call added below:
    // no retry and no reload.
    this->d3d->script.failingCalls = {"CreateTexture"};
    const size_t creations = this->calls("CreateTexture").size();
    EXPECT_FALSE(target.makeRenderTarget(64, 64, true, true, false));
    EXPECT_TRUE(log.contains(
        d3dLogLine(TestFixture::prefixed("CreateSurface returned 0x%08X for a render target, size 64x64, pixel "
                                         "format %d, ERROR")
                       .c_str(),
                   TypeParam::kScriptedFailure, D3DFMT_A8R8G8B8)));
    EXPECT_EQ(this->calls("CreateTexture").size(), creations + 1);
}

} // namespace
