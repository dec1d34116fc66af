/*
 * Checks helpers around the game window: fitting the game picture to a desktop, frame pacing and
 * timing, 4x4 matrices, and key and mouse translation. Expected values are written out as literals
 * and compared with what the helpers return. The aspect, timer and matrix tests work on local
 * objects only, while the input test works on state kept between calls, so it starts with
 * initWindowInput() and ends with releaseWindowInput().
 */
#include "engine/core/KMatrix4.h"
#include "engine/core/window_input.h"
#include "engine/window/KFrameTimer.h"
#include "engine/window/aspect_correction.h"
#include "platform/input/keyboard.h"

#include <gtest/gtest.h>
#include <cmath>

TEST(AspectCorrection, DesktopCases)
{
    // expected.log stays empty in the rows and is not compared; only the first line of the real
    // log is checked, against kindLine.
    struct Case {
        const char *name;
        int desktopWidth, desktopHeight;
        bool allowed;
        KAspectResult expected;
        const char *kindLine;
    };
    // In the first row the height decides: 1080 / 800 = 1.35, 1366 * 1.35 = 1844.1 is cut to 1844,
    // and (1920 - 1844) / 2 = 38. In the second the width decides: 1280 / 1366 = 0.937, 800 *
    // 0.937 = 749.6 is cut to 749, and half of the 275 rows left over is 137.
    const Case cases[] = {
        {"widescreen", 1920, 1080, true, {1844, 1080, 38, 0, 1920, 1080, true, true, 1.35f, {}},
         "OpenGL: desktop dimensions are 1920x1080: widescreen"},
        {"narrow", 1280, 1024, true, {1280, 749, 0, 137, 1280, 1024, false, true, 0.937042f, {}},
         "OpenGL: desktop dimensions are 1280x1024: narrow"},
        {"too wide counts as 4:3", 2560, 1080, true, {1366, 800, 0, 0, 1366, 800, false, false, 1.0f, {}},
         "OpenGL: desktop dimensions are 2560x1080: 4:3 screen"},
        {"not allowed", 1920, 1080, false, {1366, 800, 0, 0, 1366, 800, false, false, 1.0f, {}},
         "OpenGL: actual game window: 1366 x 800"},
    };
    for (const auto &c : cases) {
        KAspectResult r = computeAspectCorrection(1366, 800, 1366, 800, c.desktopWidth, c.desktopHeight, true, c.allowed,
                                                  kOpenGLAspectLog);
        const KAspectResult &e = c.expected;
        EXPECT_EQ(r.actualWidth, e.actualWidth) << c.name;
        EXPECT_EQ(r.actualHeight, e.actualHeight) << c.name;
        EXPECT_EQ(r.offsetX, e.offsetX) << c.name;
        EXPECT_EQ(r.offsetY, e.offsetY) << c.name;
        EXPECT_EQ(r.modeWidth, e.modeWidth) << c.name;
        EXPECT_EQ(r.modeHeight, e.modeHeight) << c.name;
        EXPECT_EQ(r.pillarBox, e.pillarBox) << c.name;
        EXPECT_EQ(r.bars, e.bars) << c.name;
        EXPECT_NEAR(r.scale, e.scale, 1e-4) << c.name;
        // ASSERT leaves the test on an empty log, because front() on an empty vector is undefined.
        ASSERT_FALSE(r.log.empty()) << c.name;
        EXPECT_EQ(r.log.front(), c.kindLine) << c.name;
    }
    // The same sizes as the widescreen row, but with the seventh argument false: no bars and no
    // log line.
    KAspectResult windowed = computeAspectCorrection(1366, 800, 1366, 800, 1920, 1080, false, true, kOpenGLAspectLog);
    EXPECT_FALSE(windowed.bars);
    EXPECT_TRUE(windowed.log.empty());
}

TEST(AspectCorrection, Direct3D9WordsItsLinesAndTellsTheScreen)
{
    // The second row shows that the picture is scaled down as well: 768 / 800 = 0.96, 1366 * 0.96
    // = 1311.4 is cut to 1311, and half of the 55 columns left over is 27.
    const struct {
        int gameWidth, gameHeight, desktopWidth, desktopHeight;
        int actualWidth, actualHeight, offsetX, offsetY;
        float scale;
        std::vector<std::string> log;
    } cases[] = {
        {800, 600, 1920, 1080, 1440, 1080, 240, 0, 1.8f,
         {"D3D9: desktop dimensions are 1920x1080: widescreen",
          "D3D9: enabling 4:3 aspect correction, actual game window resized to 1440x1080"}},
        {1366, 800, 1366, 768, 1311, 768, 27, 0, 0.96f,
         {"D3D9: desktop dimensions are 1366x768: widescreen",
          "D3D9: enabling 4:3 aspect correction, actual game window resized to 1311x768"}},
        {1366, 800, 1280, 1024, 1280, 749, 0, 137, 1280.0f / 1366.0f,
         {"D3D9: desktop dimensions are 1280x1024: narrow",
          "D3D9: enabling 4:3 aspect correction, actual game window resized to 1280x749"}},
    };
    for (const auto &c : cases) {
        const KAspectResult r = computeAspectCorrection(c.gameWidth, c.gameHeight, c.gameWidth, c.gameHeight,
                                                        c.desktopWidth, c.desktopHeight, true, true,
                                                        kDirect3D9AspectLog);
        EXPECT_EQ(r.actualWidth, c.actualWidth) << c.desktopWidth;
        EXPECT_EQ(r.actualHeight, c.actualHeight) << c.desktopWidth;
        EXPECT_EQ(r.offsetX, c.offsetX) << c.desktopWidth;
        EXPECT_EQ(r.offsetY, c.offsetY) << c.desktopWidth;
        EXPECT_FLOAT_EQ(r.scale, c.scale) << c.desktopWidth;
        EXPECT_EQ(r.modeWidth, c.desktopWidth) << "the display keeps the desktop mode";
        // The whole log is compared here, so an extra or missing line fails too.
        EXPECT_EQ(r.log, c.log);
    }
    const KAspectResult refused =
        computeAspectCorrection(800, 600, 800, 600, 1920, 1080, true, false, kDirect3D9AspectLog);
    EXPECT_EQ(refused.log, (std::vector<std::string>{"D3D9: actual game window: 800 x 600",
                                                     "D3D9: screen: 800 x 600, desktop: 1920 x 1080"}));
    EXPECT_FALSE(refused.bars);
}

TEST(FrameTimer, PacingCarriesTheFractionOfAMillisecond)
{
    KFrameTimer timer;
    std::vector<int32_t> targets;
    for (int i = 0; i < 9; ++i) {
        int32_t target = timer.pacingTarget(60);
        targets.push_back(target);
        timer.paced(60, target); // each frame ends exactly on its target
    }
    // A frame at 60 per second lasts 16.67 ms, so whole targets have to mix 16 and 17. These nine
    // add up to 149 ms against an exact 150; a fixed 16 would give 144.
    EXPECT_EQ(targets, (std::vector<int32_t>{16, 17, 16, 17, 17, 16, 17, 17, 16}));
}

TEST(FrameTimer, OneLongFrameDoesNotUncapTheFramesAfterIt)
{
    KFrameTimer timer;
    timer.paced(60, timer.pacingTarget(60));
    timer.paced(60, 3000); // a load of three seconds
    std::vector<int32_t> targets;
    for (int i = 0; i < 4; ++i) {
        const int32_t target = timer.pacingTarget(60);
        targets.push_back(target);
        timer.paced(60, std::max(1, target)); // a fast game waits exactly to the target
    }
    // The long frame leaves a single target of 0, not a run of them. That frame is recorded as 1
    // ms, and the next target is 15, so the two together take the 16 ms of one frame.
    EXPECT_EQ(targets, (std::vector<int32_t>{0, 15, 17, 16}));

    timer.paced(60, 0);
    timer.paced(60, 0); // frames that took no time at all
    // Two frames last 33.3 ms: time left over from instant frames may not stretch a wait beyond
    // that.
    EXPECT_LE(timer.pacingTarget(60), 33);
}

TEST(FrameTimer, FrameTimesAreClampedAndAveraged)
{
    KFrameTimer timer;
    timer.record(1000);
    EXPECT_DOUBLE_EQ(timer.frameTime(), 16.666666666666668); // the first present measures nothing
    timer.record(6000);
    EXPECT_DOUBLE_EQ(timer.frameTime(), 1000.0); // (0 + 2000) / 2: five seconds count as two
    // Nine presents from 6000 to 6080 give eight gaps of 10 ms, which push the earlier 0 and 2000
    // out of the average.
    for (int i = 1; i <= 8; ++i)
        timer.record(6000 + 10 * i);
    EXPECT_DOUBLE_EQ(timer.frameTime(), 10.0); // only the last eight count
    timer.reset();
    timer.record(9000);
    EXPECT_DOUBLE_EQ(timer.frameTime(), 16.666666666666668);
}

TEST(Matrix, RotationScalingAndProducts)
{
    KMatrix4 rotation;
    rotation.rotationZ(static_cast<float>(M_PI / 2));
    const float v[4] = {1, 0, 0, 1};
    float out[4] = {};
    // A row vector times the matrix: element c sums v[k] * m[4 * k + c], which puts translation in
    // m[12] and m[13]. The quarter turn takes (1, 0) to (0, 1), with a tolerance because the float
    // angle is not exactly a right angle.
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 4; ++k)
            out[c] += v[k] * rotation.m[4 * k + c];
    EXPECT_NEAR(out[0], 0, 1e-6);
    EXPECT_NEAR(out[1], 1, 1e-6);
    EXPECT_NEAR(out[3], 1, 1e-6);

    KMatrix4 translation, scaling, product;
    translation.identity();
    translation.m[12] = 10;
    translation.m[13] = 20;
    scaling.scaling(2, 3, 1);
    translation.multiply(product, scaling); // translate first, then scale: the translation is scaled too
    EXPECT_FLOAT_EQ(product.m[12], 20);
    EXPECT_FLOAT_EQ(product.m[13], 60);
    EXPECT_FLOAT_EQ(product.m[0], 2);
    EXPECT_FLOAT_EQ(product.m[5], 3);
}

TEST(WindowInput, KeyTableAndMouseMapping)
{
    initWindowInput(nullptr);
    EXPECT_EQ(translateVirtualKey(platform::vk::Shift), 6);
    EXPECT_EQ(translateVirtualKey(platform::vk::Control), 9);
    EXPECT_EQ(translateVirtualKey('Q'), 25 + ('Q' - 'A'));
    EXPECT_EQ(translateVirtualKey(platform::vk::Next), 99);
    EXPECT_EQ(translateVirtualKey(platform::vk::Pause), 100);
    // 300 lies above the one-byte virtual-key codes and must still give an answer, the same as
    // Pause.
    EXPECT_EQ(translateVirtualKey(300), 100);

    EXPECT_TRUE(setMouseMapping(38, 0, 0.7407f));
    // Setting the same mapping again reports false.
    EXPECT_FALSE(setMouseMapping(38, 0, 0.7407f));
    for (auto map : {mapWindowToGame, mapWindowToGameCentre}) {
        EXPECT_EQ(map(38, 38, 0.7407f), 0);
        // (1881 - 38) * 0.7407 = 1365.1, the last column of a 1366 wide game. The way back
        // divides: 683 / 0.7407 + 38 = 960.1, cut to 960.
        EXPECT_EQ(map(1881, 38, 0.7407f), 1365);
    }
    EXPECT_EQ(mapGameToWindow(683, 38, 0.7407f), 960);
    EXPECT_EQ(mapGameToWindow(400, 0, 0.7407f), 540);
    EXPECT_EQ(getMouseX(), 0); // no input window
    releaseWindowInput();
}
