// Frames that show nothing new are neither drawn nor presented again, and
// every change reaches the screen: the renderer keeps a frame's drawing
// until the present and compares it with the frames it presented.
#include "GLTestWindow.h"
#include "LogCapture.h"
#include "testsupport/PixelColours.h"

#include "engine/core/factory.h"
#include "engine/core/window_input.h"
#include "engine/window/KBatch.h"
#include "engine/window/frame_journal.h"
#include "engine/window/present_pacer.h"
#include "platform/clock.h"

#include <SDL.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

std::vector<uint32_t> solidPixels(uint32_t colour, int side)
{
    return std::vector<uint32_t>(static_cast<size_t>(side) * side, colour);
}

void fillWith(KGraphic &painter, float x1, float y1, float x2, float y2, uint32_t colour)
{
    painter.fillRect(x1, y1, x2, y2, channel(colour, 0) / 255.0f, channel(colour, 1) / 255.0f,
                     channel(colour, 2) / 255.0f, 1);
}

class FrameJournal : public GLTestWindow {
protected:
    static constexpr int kSide = 16;

    void SetUp() override
    {
        GLTestWindow::SetUp();
        m_painter.reset(createKGraphic());
        m_picture = solidPixels(kRed, kSide);
        m_sprite = makeTexture(m_picture, kSide, kSide);
        m_target.reset(createKGraphic());
        ASSERT_TRUE(m_target->makeRenderTarget(kSide, kSide, true, true, false));
    }
    void TearDown() override
    {
        m_painter.reset();
        m_sprite.reset();
        m_target.reset();
        GLTestWindow::TearDown();
    }

    // One frame as the application's loop draws it; true when it was put on the screen.
    bool frame(const std::function<void()> &draw)
    {
        frameJournal().beginFrame();
        draw();
        const int64_t before = window()->presentedFrames();
        window()->flipBackBuffer(false);
        return window()->presentedFrames() > before;
    }

    // A small scene: a blue background, the sprite, and the target's picture
    // (drawn by a pass of its own) beside it.
    void drawScene()
    {
        m_target->markForClear();
        m_target->beginRenderToTarget();
        fillWith(*m_painter, 0, 0, kSide, kSide, passColour);
        m_target->endRenderToTarget();
        fillWith(*m_painter, 0, 0, kWidth, kHeight, kBlue);
        m_sprite->setBlitColor(spriteTint[0], spriteTint[1], spriteTint[2], 1.0f);
        m_sprite->drawImageBlendedF(0, 0, kSide, kSide, spriteX, 10, false, false);
        m_target->drawImageBlendedF(0, 0, kSide, kSide, 100, 100, false, false);
    }

    // Frames of the scene until one is not presented.
    void settle()
    {
        bool presented = true;
        for (int i = 0; i < 3 && presented; ++i)
            presented = frame([this] { drawScene(); });
        EXPECT_FALSE(presented);
    }

    std::unique_ptr<KGraphic> m_painter;
    std::vector<uint32_t> m_picture;
    std::unique_ptr<KGraphic> m_sprite;
    std::unique_ptr<KGraphic> m_target;
    float spriteX = 10;
    float spriteTint[3] = {1, 1, 1};
    uint32_t passColour = kGreen;
};

TEST_F(FrameJournal, AnUnchangedScreenIsNotPresentedAgain)
{
    const int64_t skippedBefore = frameJournal().skippedFrames();
    EXPECT_TRUE(frame([this] { drawScene(); }));
    EXPECT_TRUE(frame([this] { drawScene(); }));
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(frame([this] { drawScene(); })) << "frame " << i + 3;
    EXPECT_EQ(frameJournal().skippedFrames() - skippedBefore, 5);
    // Nothing of the dropped frames reached the picture, which still shows the scene.
    EXPECT_TRUE(sameColour(pixelAt(15, 15), kRed));
    EXPECT_TRUE(sameColour(pixelAt(105, 105), kGreen));
    EXPECT_TRUE(sameColour(pixelAt(300, 300), kBlue));
}

// Each change, made in a frame or between two, is presented, and the screen
// then shows it (a change that were missed would freeze the picture).
TEST_F(FrameJournal, EveryChangeIsPresented)
{
    struct Change {
        std::string kind;
        std::function<void()> make;
        int x, y;
        uint32_t shown;
    };
    // Each change keeps those before it.
    const std::vector<Change> changes = {
        {"a picture moves", [this] { spriteX = 40; }, 45, 15, kRed},
        {"new pixels in a texture (a video frame)",
         [this] {
             m_picture = solidPixels(kWhite, kSide);
             m_sprite->loadPixels(m_picture.data(), kSide, kSide, true, true, false, nullptr);
         },
         45, 15, kWhite},
        {"a colour set in the frame", [this] { spriteTint[0] = 0.5f; }, 45, 15, 0xFFFFFF80u},
        {"a setting between frames", [this] { m_target->setAlphaMode(0); }, 105, 105, kCyan},
        {"a target drawn anew", [this] { passColour = kMagenta; }, 105, 105, kMagenta},
        {"the fade level", [this] { window()->setFadeLevel(0.5f); }, 300, 300, 0xFF800000u},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.kind);
        settle();
        change.make();
        EXPECT_TRUE(frame([this] { drawScene(); }));
        EXPECT_TRUE(sameColour(pixelAt(change.x, change.y), change.shown, 2))
            << std::hex << pixelAt(change.x, change.y);
    }
}

TEST_F(FrameJournal, TheSoftwareCursorMovingIsPresented)
{
    window()->showSoftwareCursor(true);
    setMousePosition(200, 200);
    settle();
    setMousePosition(210, 200);
    EXPECT_TRUE(frame([this] { drawScene(); }));
    EXPECT_TRUE(frame([this] { drawScene(); }));
    EXPECT_FALSE(frame([this] { drawScene(); }));
}

// Frames drawn as the drawing context draws (its clip, matrix, colour,
// blending and filtering given before every blit, most of them in force
// already) that differ in one setting alone: the frame is presented and
// shows it, and so is the frame that changes it back.
TEST_F(FrameJournal, AFrameDifferingInOneSettingAloneIsPresented)
{
    struct Settings {
        float clipRight = kWidth;
        float matrixX = 0;
        float tint = 1;
        int32_t alphaMode = 1;
        bool smooth = false;
    };
    const auto drawWith = [this](const Settings &settings) {
        fillWith(*m_painter, 0, 0, kWidth, kHeight, kBlue);
        KMatrix4 world;
        world.identity();
        world.m[12] = settings.matrixX;
        for (const float x : {10.0f, 40.0f}) {
            window()->setClipAndWorldMatrix(0, 0, settings.clipRight, kHeight, &world);
            m_sprite->setBlitSettings(settings.tint, 1, 1, 1, settings.alphaMode, settings.smooth);
            m_sprite->drawImageBlendedF(0, 0, kSide, kSide, x, 10, false, false);
        }
    };
    struct Change {
        const char *name;
        std::function<void(Settings &)> make;
        uint32_t shown; // at (45, 15)
    };
    const Change changes[] = {
        {"the clip", [](Settings &s) { s.clipRight = 30; }, kBlue},
        {"the world matrix", [](Settings &s) { s.matrixX = 200; }, kBlue},
        {"the colour", [](Settings &s) { s.tint = 0.5f; }, 0xFF000080u},
        {"the alpha mode", [](Settings &s) { s.alphaMode = 0; }, kMagenta},
        {"the filtering", [](Settings &s) { s.smooth = true; }, kRed},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        const Settings usual;
        Settings changed;
        change.make(changed);
        for (int i = 0; i < 3; ++i)
            frame([&] { drawWith(usual); });
        ASSERT_FALSE(frame([&] { drawWith(usual); }));
        EXPECT_TRUE(frame([&] { drawWith(changed); }));
        EXPECT_TRUE(sameColour(pixelAt(45, 15), change.shown, 2)) << std::hex << pixelAt(45, 15);
        EXPECT_TRUE(frame([&] { drawWith(usual); })) << "changed back";
        EXPECT_TRUE(sameColour(pixelAt(45, 15), kRed)) << std::hex << pixelAt(45, 15);
    }
    window()->setClipRect(false, 0, 0, 0, 0);
}

// The window manager may have drawn over the window's picture: the frames
// after the window is shown again are presented.
TEST_F(FrameJournal, TheWindowShownAgainIsPresented)
{
    for (const Uint8 kind : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SCOPED_TRACE(static_cast<int>(kind));
        settle();
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        event.window.windowID = SDL_GetWindowID(static_cast<SDL_Window *>(window()->getWindowHandle()));
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        window()->processEvents();
        EXPECT_TRUE(frame([this] { drawScene(); }));
    }
}

// The application begins drawing into its render buffer right after each
// present, outside any frame, and ends it inside the next frame: when that
// frame is dropped the end goes with it, which is no missing end, and the
// buffer still reaches the screen in the frames that are drawn.
TEST_F(FrameJournal, ARenderBufferBegunBetweenFramesIsNoMissingEndWhenTheFrameIsDropped)
{
    LogCapture log;
    int dropped = 0;
    for (int i = 0; i < 6; ++i) {
        m_target->markForClear();
        m_target->beginRenderToTarget();
        if (!frame([this] {
                fillWith(*m_painter, 0, 0, kSide, kSide, kGreen);
                m_target->endRenderToTarget();
                m_target->drawImageBlendedF(0, 0, kSide, kSide, 100, 100, false, false);
            }))
            ++dropped;
    }
    EXPECT_GE(dropped, 3);
    EXPECT_FALSE(log.contains("OpenGL: missing endRenderToTarget"));
    EXPECT_TRUE(sameColour(pixelAt(105, 105), kGreen));

    // A frame that is drawn and leaves a target open is still reported.
    frame([this] {
        m_target->beginRenderToTarget();
        fillWith(*m_painter, 0, 0, kSide, kSide, kBlue);
    });
    EXPECT_TRUE(log.contains("OpenGL: missing endRenderToTarget"));
}

// A frame leaves state for the next one (here a colour set after the last
// draw): the second of two equal frames draws otherwise than the first, and
// is presented with what it draws.
TEST_F(FrameJournal, StateLeftForTheNextFrameIsPresented)
{
    const auto draw = [this] {
        m_sprite->drawImageBlendedF(0, 0, kSide, kSide, 10, 10, false, false);
        m_sprite->setBlitColor(0, 1, 0, 1);
    };
    EXPECT_TRUE(frame(draw));
    EXPECT_TRUE(sameColour(pixelAt(15, 15), kRed));
    EXPECT_TRUE(frame(draw));
    EXPECT_TRUE(sameColour(pixelAt(15, 15), kBlack)) << "red tinted green";
    EXPECT_FALSE(frame(draw));
}

// What a frame keeps is drawn in its order: nested targets, a target drawn
// into again without a clear, a batch and the settings between draws end in
// the picture the same calls draw at once.
TEST_F(FrameJournal, KeptDrawingDrawsWhatDirectDrawingDraws)
{
    std::unique_ptr<KGraphic> outer(createKGraphic());
    ASSERT_TRUE(outer->makeRenderTarget(64, 64, true, true, false));
    std::unique_ptr<KBatch> batch(createKBatch());
    ASSERT_TRUE(batch->allocateQuads(8));
    const auto draw = [&] {
        clearTo(kBlack);
        outer->markForClear();
        outer->beginRenderToTarget();
        fillWith(*m_painter, 0, 0, 64, 64, kYellow);
        m_target->markForClear();
        m_target->beginRenderToTarget();
        fillWith(*m_painter, 0, 0, 8, 8, kCyan);
        m_target->endRenderToTarget(); // the outer target resumes
        m_target->drawImageBlendedF(0, 0, kSide, kSide, 4, 4, false, false);
        outer->endRenderToTarget();
        outer->drawImageBlendedF(0, 0, 64, 64, 200, 200, false, false);
        m_target->beginRenderToTarget(); // no clear: the cyan corner stays
        fillWith(*m_painter, 8, 8, 16, 16, kMagenta);
        m_target->endRenderToTarget();
        m_target->drawImageBlendedF(0, 0, kSide, kSide, 300, 300, false, false);
        batch->beginBatch(m_sprite.get());
        m_sprite->setBlitColor(1, 1, 1, 1);
        batch->addImage(0, 0, kSide, kSide, 400, 400, false, false);
        batch->endBatch();
        m_sprite->setBlitColor(0, 0, 1, 1);
        m_sprite->drawImageBlendedF(0, 0, kSide, kSide, 500, 500, false, false);
        m_sprite->setBlitColor(1, 1, 1, 1);
    };
    draw();
    const std::vector<uint32_t> direct = readBack(0, 0, kWidth, kHeight);
    EXPECT_TRUE(sameColour(pixelAt(205, 205), kCyan));
    EXPECT_TRUE(sameColour(pixelAt(301, 301), kCyan));
    EXPECT_TRUE(sameColour(pixelAt(310, 310), kMagenta));
    EXPECT_TRUE(sameColour(pixelAt(405, 405), kRed));
    EXPECT_TRUE(sameColour(pixelAt(505, 505), kBlack));
    ASSERT_TRUE(frame(draw));
    EXPECT_EQ(readBack(0, 0, kWidth, kHeight), direct);
}

// New pixels uploaded, or a texture freed, in the middle of a frame: what
// was kept is drawn first (with the pictures it was given), and that frame
// is presented whatever it shows.
TEST_F(FrameJournal, ChangesThatCannotWaitDrawTheFrameAtOnce)
{
    settle();
    EXPECT_TRUE(frame([this] {
        drawScene();
        m_sprite->drawImageBlendedF(0, 0, kSide, kSide, 600, 50, false, false);
        m_picture = solidPixels(kGreen, kSide);
        m_sprite->loadPixels(m_picture.data(), kSide, kSide, true, true, false, nullptr);
        m_sprite->drawImageBlendedF(0, 0, kSide, kSide, 650, 50, false, false);
    }));
    EXPECT_TRUE(sameColour(pixelAt(605, 55), kRed));
    EXPECT_TRUE(sameColour(pixelAt(655, 55), kGreen));

    // Freed with kept calls naming it: with its picture, and without one.
    std::unique_ptr<KGraphic> passing = makeTexture(solidPixels(kWhite, kSide), kSide, kSide);
    std::unique_ptr<KGraphic> empty(createKGraphic());
    settle();
    EXPECT_TRUE(frame([&] {
        drawScene();
        empty->setBlitColor(1, 0, 0, 1);
        empty.reset();
        passing->drawImageBlendedF(0, 0, kSide, kSide, 600, 10, false, false);
        passing.reset();
    }));
    EXPECT_TRUE(sameColour(pixelAt(605, 15), kWhite));
}

// Left alone, the window holds back frames that show something new until
// the budget allows the next present: a held frame puts no pixel on the
// screen, yet what it sets is in force for the frames after it. A frame
// that draws into a target of its own, input, a fade and the end of the
// wait bring frames back.
TEST_F(FrameJournal, IdlePacingHoldsNewFramesButKeepsWhatTheySet)
{
    struct BudgetGuard {
        BudgetGuard() { KPresentPacer::setIdleBudget(1e-9); } // any present waits the longest hold
        ~BudgetGuard() { KPresentPacer::setIdleBudget(0.0); }
    } budget;
    KPresentPacer &pacer = window()->presentPacer();
    const auto sprite = [this](float x) {
        return [this, x] {
            fillWith(*m_painter, 0, 0, kWidth, kHeight, kBlue);
            m_sprite->drawImageBlendedF(0, 0, kSide, kSide, x, 10, false, false);
        };
    };
    pacer.noteActivity(platform::monotonicMicroseconds());
    EXPECT_TRUE(frame(sprite(10)));
    pacer.noteActivity(platform::monotonicMicroseconds() - 2 * KPresentPacer::kActiveUs);

    const int64_t heldBefore = frameJournal().heldFrames();
    EXPECT_FALSE(frame([&] {
        sprite(40)();
        m_sprite->setAlphaMode(0); // additive from here on
    }));
    EXPECT_EQ(frameJournal().heldFrames() - heldBefore, 1);
    EXPECT_TRUE(sameColour(pixelAt(15, 15), kRed));
    EXPECT_TRUE(sameColour(pixelAt(45, 15), kBlue)) << "the held frame drew nothing";

    EXPECT_TRUE(frame([this] { drawScene(); })) << "a target's pass is never held";
    EXPECT_TRUE(sameColour(pixelAt(15, 15), kMagenta)) << "red added to blue: the held frame's setting";

    EXPECT_FALSE(frame(sprite(60)));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(static_cast<SDL_Window *>(window()->getWindowHandle()));
    motion.motion.x = 5;
    motion.motion.y = 5;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
    window()->processEvents();
    EXPECT_TRUE(frame(sprite(70))) << "input brings the frames back";
    pacer.noteActivity(platform::monotonicMicroseconds() - 2 * KPresentPacer::kActiveUs);
    EXPECT_FALSE(frame(sprite(80)));
    window()->setFadeLevel(0.5f);
    EXPECT_TRUE(frame(sprite(80))) << "a fade is never held";
    window()->setFadeLevel(1.0f);
    std::this_thread::sleep_for(std::chrono::microseconds(KPresentPacer::kLongestHoldUs));
    EXPECT_TRUE(frame(sprite(90))) << "the wait is over";
    EXPECT_TRUE(sameColour(pixelAt(95, 15), kMagenta));
}

} // namespace
