// Both Direct3D windows over their scripted runtimes: the frame's timing on a
// scripted clock, the transforms, the clip, the 3D states, the fade, the
// capture of the back buffer and its file, the focus wait and the shader
// constant.
#include "LogCapture.h"
#include "D3DWindowFixture.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using platform::d3d::RecordedCall;

namespace {

// Each test below runs once per renderer in D3DWindowRenderers, and where the two runtimes must
// differ the expectation is chosen with TypeParam::pick, whose first value is for Direct3D 9 and
// second for Direct3D 8. The tests drive the window through its public calls and then read what
// the scripted runtime recorded. Members of the base are reached through this-> because the base
// depends on the template parameter.
template <class Renderer> class D3DWindowFrame : public D3DWindowFixture<Renderer> {
protected:
    const D3DMATRIX &transform(D3DTRANSFORMSTATETYPE state) { return this->d3d->transforms.at(state); }
    // Where the game point (x, y) lands in clip space through projection x view.
    void clipPosition(float x, float y, float &cx, float &cy)
    {
        // Direct3D multiplies row vectors from the left, so the translation sits in row 3 of each
        // matrix. The z terms are left out, as the points lie at z 0.
        const D3DMATRIX &v = transform(D3DTS_VIEW), &p = transform(D3DTS_PROJECTION);
        // Vertices carry y negated (world y up).
        const float wx = x * v.m[0][0] + -y * v.m[1][0] + v.m[3][0];
        const float wy = x * v.m[0][1] + -y * v.m[1][1] + v.m[3][1];
        // Only the diagonal and the translation of the projection are used, which is enough for an
        // orthographic matrix. A projection with perspective or cross terms would need the full
        // product and a divide by w.
        cx = wx * p.m[0][0] + p.m[3][0];
        cy = wy * p.m[1][1] + p.m[3][1];
    }
};
TYPED_TEST_SUITE(D3DWindowFrame, D3DWindowRenderers);

} // namespace

// Unpaced: Direct3D 8 paces windowed frames at rate 0 to the desktop.
TYPED_TEST(D3DWindowFrame, FrameTimesOnAScriptedClock)
{
    auto &window = this->window;
    window->setMaxFrameRate(TypeParam::pick(0, -1));
    ASSERT_TRUE(this->create());
    // Before any frame is recorded the answer is the length of one frame at 60 per second, 1000 /
    // 60.
    EXPECT_DOUBLE_EQ(window->getFrameTime(), 16.666666666666668);
    window->flipBackBuffer(false);
    EXPECT_DOUBLE_EQ(window->getFrameTime(), 16.666666666666668) << "the first frame records 0";
    // The result is the mean of the recorded frames, and the 0 of the first frame counts: (0 + 10)
    // / 2 = 5, (0 + 10 + 20) / 3 = 10, (0 + 10 + 20 + 30) / 4 = 15.
    const double averages[] = {5.0, 10.0, 15.0};
    int step = 10;
    for (double average : averages) {
        window->now += step;
        step += 10;
        window->flipBackBuffer(false);
        EXPECT_DOUBLE_EQ(window->getFrameTime(), average);
    }
    // Eight long frames must push out the four short ones recorded above, so the mean may cover
    // eight frames at most. Each 5000 ms step counts as 2000, and one older frame left in the mean
    // would pull it below 2000.
    for (int frame = 0; frame < 8; ++frame) {
        window->now += 5000;
        window->flipBackBuffer(false);
    }
    EXPECT_DOUBLE_EQ(window->getFrameTime(), 2000.0) << "a frame of more than 2 s counts 2000";
    // After the reset both flips record 0, the second because its difference of -50 is not taken
    // as a length. A mean of 0 is reported as the default frame length, so callers never get 0
    // here.
    window->resetFrameTimer();
    window->flipBackBuffer(false);
    window->now -= 50;
    window->flipBackBuffer(false);
    EXPECT_DOUBLE_EQ(window->getFrameTime(), 16.666666666666668) << "a clock going backwards records 0";
}

TYPED_TEST(D3DWindowFrame, CappedFramesLastSixteenOrSeventeenMilliseconds)
{
    auto &window = this->window;
    ASSERT_TRUE(this->create());
    window->setMaxFrameRate(60);
    // This frame only sets the starting point for the pacing, so its own length is not collected.
    window->flipBackBuffer(false);
    std::vector<int32_t> lengths;
    for (int frame = 0; frame < 12; ++frame) {
        // The test adds just 2 ms per frame, so the other 14 or 15 ms must come from the window's
        // own wait moving the scripted clock.
        const int32_t start = window->now;
        window->now += 2; // the game draws faster than the cap
        window->flipBackBuffer(false);
        lengths.push_back(window->now - start);
    }
    for (int32_t length : lengths)
        EXPECT_TRUE(length == 16 || length == 17) << length;
    // 1000 / 60 is no whole number of milliseconds, so the lengths have to mix 16 and 17. Frames
    // of 16 alone would miss the mean by 0.67 and frames of 17 alone by 0.33, both outside the
    // tolerance.
    EXPECT_NEAR(window->getFrameTime(), 1000.0 / 60.0, 0.2);
}

TYPED_TEST(D3DWindowFrame, ViewTransformMovesThePictureRightAndUp)
{
    auto &window = this->window;
    ASSERT_TRUE(this->create());
    float cx = 0, cy = 0;
    window->setViewTransform(0, 0, 0, 1, false);
    this->clipPosition(0, 0, cx, cy);
    EXPECT_FLOAT_EQ(cx, -1.0f) << "the game's top-left corner";
    EXPECT_FLOAT_EQ(cy, 1.0f);
    window->setViewTransform(10, 10, 0, 1, false);
    this->clipPosition(0, 0, cx, cy);
    // Clip space is 2 units wide over 800 pixels, so 10 pixels move the corner by 0.025 to -0.975.
    // Vertically 10 pixels are 20 / 600, and a positive y offset moves the picture up.
    EXPECT_FLOAT_EQ(cx, -1.0f + 10.0f * 2.0f / 800.0f);
    EXPECT_FLOAT_EQ(cy, 1.0f + 10.0f * 2.0f / 600.0f);
    window->setViewTransform(0, 0, 90, 2, false);
    // The point (400, 300) is the middle of the 800 x 600 area, the one point that a turn and a
    // zoom about the centre leave in place. The tolerance allows for rounding in the sine and
    // cosine.
    this->clipPosition(400, 300, cx, cy);
    EXPECT_NEAR(cx, 0.0f, 1e-5) << "turned and zoomed about the centre";
    EXPECT_NEAR(cy, 0.0f, 1e-5);

    const size_t from = this->callCount();
    window->setClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    window->setViewTransform(0, 0, 0, 1, true);
    // The recorded colour is 0xAARRGGBB. Green 0.5 * 255 = 127.5 is cut to 127, which is 0x7F, not
    // rounded up to 0x80.
    EXPECT_EQ(this->calls("Clear").back().args[2], 0xFFFF7F00);
    // The count starts at the mark taken above, so the earlier calls that passed false do not
    // matter: the last argument true must clear exactly once.
    EXPECT_EQ(this->countOf("Clear", from), 1u);
}

TYPED_TEST(D3DWindowFrame, ClipRectangleIsClampedAndMappedToTheActualArea)
{
    auto &window = this->window;
    ASSERT_TRUE(this->create());
    // The clip is given as left, top, right and bottom edges, while the viewport takes a corner
    // and a size. The edges are clamped first, so -10 becomes 0 and 5000 becomes 800 or 600.
    window->setClipRect(true, -10, -10, 5000, 5000);
    EXPECT_EQ(this->calls("SetViewport").back().args, (std::vector<int64_t>{0, 0, 800, 600}));
    float cx = 0, cy = 0;
    this->clipPosition(0, 0, cx, cy);
    EXPECT_FLOAT_EQ(cx, -1.0f);
    EXPECT_FLOAT_EQ(cy, 1.0f);

    window->setClipRect(true, 100, 50, 300, 250);
    // The size is the difference of the edges: 300 - 100 = 200 and 250 - 50 = 200.
    EXPECT_EQ(this->calls("SetViewport").back().args, (std::vector<int64_t>{100, 50, 200, 200}));
    // A smaller viewport stretches clip space over itself, so the transforms have to change along
    // with it. Otherwise the picture would be shifted and squeezed into the clip instead of being
    // cut off by it.
    this->clipPosition(100, 50, cx, cy);
    EXPECT_FLOAT_EQ(cx, -1.0f) << "the clip's corner is the viewport's";
    EXPECT_FLOAT_EQ(cy, 1.0f);

    window->setClipRect(false, 0, 0, 0, 0);
    EXPECT_EQ(this->calls("SetViewport").back().args, (std::vector<int64_t>{0, 0, 800, 600}));
    const size_t from = this->callCount();
    window->setClipRect(false, 0, 0, 0, 0);
    EXPECT_EQ(this->callCount(), from) << "disabling an inactive clip does nothing";

    window->deviceLost = true;
    window->setClipRect(true, 1, 1, 2, 2);
    EXPECT_EQ(this->callCount(), from) << "nothing while lost";
    window->deviceLost = false;
}

TYPED_TEST(D3DWindowFrame, LightsMaterialAndThe3DStates)
{
    auto &d3d = this->d3d;
    auto &window = this->window;
    ASSERT_TRUE(this->create());
    size_t from = this->callCount();
    // The valid light indices are 0 to 7. Index 8 is tried both with and without a light, since
    // the two take different paths for a valid index.
    window->setLight(8, nullptr);
    KLight light;
    window->setLight(8, &light);
    EXPECT_EQ(this->callCount(), from) << "above 7: nothing";

    window->setLight(3, nullptr);
    // A null light switches that one index off and must be the last device call made. The overall
    // lighting state is a separate matter and stays untouched.
    EXPECT_EQ(d3d.stateConst().calls.back(), (RecordedCall{"LightEnable", {3, 0}}));
    EXPECT_EQ(this->countOf("SetRenderState", from), 0u) << "lighting left as it was";

    light.kind = 1;
    light.dirX = 1.0f;
    light.dirY = -2.0f;
    light.linearAttenuation = 0.5f;
    window->setLight(2, &light);
    const D3DLIGHT9 &set = d3d->lights.at(2);
    EXPECT_EQ(set.Type, D3DLIGHT_DIRECTIONAL);
    // The direction is stored negated: (1, -2) becomes (-1, 2).
    EXPECT_FLOAT_EQ(set.Direction.x, -1.0f);
    EXPECT_FLOAT_EQ(set.Direction.y, 2.0f);
    EXPECT_FLOAT_EQ(set.Attenuation1, 0.5f);
    // This is about 1.8e19, the largest range whose square still fits in a float.
    EXPECT_FLOAT_EQ(set.Range, std::sqrt(FLT_MAX));
    // Setting a real light also turns lighting on as a whole, unlike the null light above.
    EXPECT_EQ(d3d->renderStates[D3DRS_LIGHTING], 1u);

    window->setMaterialColor(0.5f, 0.25f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(d3d->material.Diffuse.g, 0.25f);
    // The ambient red is 1 although the colour passed has red 0.5, so only the diffuse part
    // follows the given colour here.
    EXPECT_FLOAT_EQ(d3d->material.Ambient.r, 1.0f);
    window->setAmbientLight(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(d3d->renderStates[D3DRS_AMBIENT], 0xFFFF0000u);

    window->begin3D(true, true, 2);
    EXPECT_EQ(d3d->renderStates[D3DRS_ZENABLE], D3DZB_TRUE);
    // The 2 passed to begin3D is the engine's own number, not a D3DCULL value: D3DCULL_CCW is 3.
    EXPECT_EQ(d3d->renderStates[D3DRS_CULLMODE], D3DCULL_CCW);
    // The flags of the last clear hold the depth buffer alone, so the picture already drawn stays
    // visible behind the 3D scene.
    EXPECT_EQ(this->calls("Clear").back().args[1], D3DCLEAR_ZBUFFER);
    window->end3D();
    EXPECT_EQ(d3d->renderStates[D3DRS_ZENABLE], D3DZB_FALSE);
    // Lighting was turned on by setLight above, and end3D must turn it off again or the 2D drawing
    // that follows would be lit.
    EXPECT_EQ(d3d->renderStates[D3DRS_LIGHTING], 0u);
    EXPECT_EQ(d3d->renderStates[D3DRS_CULLMODE], D3DCULL_NONE);

    KMatrix4 m;
    m.identity();
    from = this->callCount();
    window->loadMatrix(3, m);
    EXPECT_EQ(this->callCount(), from) << "kind 3: nothing";
    window->loadMatrix(0, m);
    // An identity matrix has 0 in both places, so what is read back is the added shift alone.
    EXPECT_FLOAT_EQ(this->transform(D3DTS_PROJECTION).m[3][0], -0.5f) << "the half-pixel shift";
    EXPECT_FLOAT_EQ(this->transform(D3DTS_PROJECTION).m[3][1], 0.5f);
}

TYPED_TEST(D3DWindowFrame, FadeCoversTheGameAreaWithBlack)
{
    auto &d3d = this->d3d;
    auto &window = this->window;
    ASSERT_TRUE(this->create());
    window->setFadeLevel(0.25f);
    d3d->draws.clear();
    window->flipBackBuffer(false);
    ASSERT_FALSE(d3d->draws.empty());
    // The last draw of the frame is the fade: its first vertex's colour word.
    const auto &fade = d3d->draws.back();
    ASSERT_TRUE(fade.fvf & D3DFVF_DIFFUSE);
    // In a flexible vertex the colour follows the position, which takes four floats when it is
    // already transformed (XYZRHW) and three otherwise. Computing the offset lets one check serve
    // either vertex layout.
    const size_t colourOffset = (fade.fvf & D3DFVF_XYZRHW) ? 4 * sizeof(float) : 3 * sizeof(float);
    ASSERT_GE(fade.vertices.size(), colourOffset + sizeof(DWORD));
    DWORD colour = 0;
    std::memcpy(&colour, fade.vertices.data() + colourOffset, sizeof colour);
    // The overlay's alpha is 1 - level: 1 - 0.25 = 0.75, and 0.75 * 255 = 191.25 is cut to 191,
    // which is 0xBF.
    EXPECT_EQ(colour, 0xBF000000u) << "black at alpha 0.75";

    window->setFadeLevel(1.0f);
    d3d->draws.clear();
    window->flipBackBuffer(false);
    EXPECT_TRUE(d3d->draws.empty()) << "no overlay at level 1";
}

// Each format the back buffer can have is read into opaque game pixels; one
// the copy cannot read, or a back buffer that cannot be had, is a logged false.
TYPED_TEST(D3DWindowFrame, BackBufferCaptureReadsEachFormat)
{
    auto &d3d = this->d3d;
    auto &window = this->window;
    struct Case {
        D3DFORMAT format;
        std::vector<uint8_t> texel; // bytes of pixel (0, 0) in memory
        uint32_t expected;          // 0xAABBGGRR
    };
    // Texels are little-endian. The first case has blue 0x30, green 0x20 and red 0x10 in memory,
    // and its unused fourth byte 0x00 must still come out as alpha 0xFF. In the 16-bit cases
    // 0xF800 is full red and 0x001F full blue, and a 5-bit 31 becomes 31 * 8 = 0xF8, not 0xFF.
    const Case cases[] = {
        {D3DFMT_X8R8G8B8, {0x30, 0x20, 0x10, 0x00}, 0xFF302010u},
        {D3DFMT_R5G6B5, {0x00, 0xF8}, 0xFF0000F8u},
        {D3DFMT_X1R5G5B5, {0x1F, 0x00}, 0xFFF80000u},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        // The format must be set before create(), because the back buffer takes the format of the
        // scripted display mode.
        d3d->script.displayMode.Format = c.format;
        ASSERT_TRUE(this->create(16, 8));
        ASSERT_EQ(d3d->backBufferFormat, c.format);
        typename TypeParam::Surface *backBuffer = nullptr;
        ASSERT_EQ(TypeParam::getBackBuffer(*window->device, &backBuffer), D3D_OK);
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(backBuffer->LockRect(&locked, nullptr, 0), D3D_OK);
        std::copy(c.texel.begin(), c.texel.end(), static_cast<uint8_t *>(locked.pBits));
        backBuffer->UnlockRect();
        // GetBackBuffer adds a reference, so the test gives its own back before the window uses
        // the buffer.
        backBuffer->Release();
        // The mark is taken after the test's own access to the buffer, so only calls made by the
        // capture are counted.
        const size_t from = this->callCount();
        KImageData image;
        ASSERT_TRUE(window->getBackBufferAsImage(image, 16, 8));
        EXPECT_EQ(this->countOf("CreateTexture", from), TypeParam::pick(1u, 0u))
            << "Direct3D 9 reads a system-memory copy, Direct3D 8 the lockable back buffer";
        EXPECT_EQ(image.width, 16);
        EXPECT_EQ(image.height, 8);
        EXPECT_EQ(image.pixels[0], c.expected);
    }
    // Creating the window still succeeds with this format and only the capture refuses it.
    // D3DFMT_A4R4G4B4 is 26, the 0x1A in the log line.
    d3d->script.displayMode.Format = D3DFMT_A4R4G4B4;
    ASSERT_TRUE(this->create(16, 8));
    LogCapture log;
    KImageData image;
    EXPECT_FALSE(window->getBackBufferAsImage(image, 16, 8));
    EXPECT_TRUE(log.contains(this->prefixed("unsupported backbuffer format 0x1A in getBackBufferAsImage, ERROR")));

    d3d->script.failingCalls = {"GetBackBuffer"};
    EXPECT_FALSE(window->getBackBufferAsImage(image, 16, 8));
    EXPECT_TRUE(log.contains(this->prefixed(
        d3dLogLine("GetBackBuffer returned 0x%X for getBackBufferAsImage, ERROR",
                   TypeParam::pick(D3DERR_INVALIDCALL, TypeParam::kScriptedFailure)))));
    d3d->script.failingCalls.clear();
}

// The picture file is written whole or not at all.
TYPED_TEST(D3DWindowFrame, SavingTheBackBufferWritesAWholeFileOrReportsTheFailure)
{
    ASSERT_TRUE(this->create());
    testsupport::TempDir folder;
    const std::string path = (folder / "shot.png").string();
    ASSERT_TRUE(this->window->saveBackBuffer(path.c_str(), 0, 0, 0));
    EXPECT_TRUE(std::filesystem::exists(path));
    // Counting the folder's entries shows that the picture is the only file in it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
              1)
        << "no temporary file left beside it";

    LogCapture log;
    // The good file's bytes are kept so that the failed save to the same path can be shown to have
    // changed nothing.
    const std::string written = testsupport::readFile(path);
    EXPECT_FALSE(this->window->saveBackBuffer(path.c_str(), 99, 0, 0));
    EXPECT_TRUE(log.contains(this->prefixed("failed to encode image in format 99 for saveBackBuffer")));
    EXPECT_EQ(testsupport::readFile(path), written) << "the old file is left whole";
    // The folder "missing" does not exist, so the write itself fails, after an encoding that
    // works. The save must not create the folder or the file.
    const std::string unwritable = (folder / "missing" / "shot.png").string();
    EXPECT_FALSE(this->window->saveBackBuffer(unwritable.c_str(), 0, 0, 0));
    EXPECT_TRUE(log.contains(this->prefixed("failed to write " + unwritable + " for saveBackBuffer, ERROR")));
    EXPECT_FALSE(std::filesystem::exists(unwritable));
}

TYPED_TEST(D3DWindowFrame, TheFocusWaitEndsWhenTheGameIsClosed)
{
    ASSERT_TRUE(this->create());
    this->window->foreground = false;
    // The quit flag has to be set before the flip. Nothing in the test brings the window to the
    // front, so a wait that ignored the flag would never return.
    this->window->setQuit(true);
    this->window->flipBackBuffer(true); // returns although the window stays behind
    EXPECT_FALSE(this->window->hasFocus());
}

// The shaders read their parameters from constants on every renderer: one
// register of four floats.
TYPED_TEST(D3DWindowFrame, TheShaderConstantReachesTheDevice)
{
    ASSERT_TRUE(this->create());
    const float values[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    this->window->setPixelShaderConstant(2, values);
    const auto sent = this->calls(TypeParam::pick("SetPixelShaderConstantF", "SetPixelShaderConstant"));
    ASSERT_EQ(sent.size(), 1u);
    // The arguments are the first register and the number of registers, not of floats.
    EXPECT_EQ(sent[0].args, (std::vector<int64_t>{2, 1})) << "one register";
    ASSERT_GE(this->d3d->shaderConstants.size(), 12u);
    // Register 2 begins at float 2 * 4 = 8 and ends before 12, hence the size check above before
    // the iterators are formed.
    EXPECT_EQ(std::vector<float>(this->d3d->shaderConstants.begin() + 8, this->d3d->shaderConstants.begin() + 12),
              std::vector<float>(values, values + 4));
}
