// Render targets: framebuffer objects with texel row 0 at the top, nesting,
// resume and clear-once.
#include "GLTestWindow.h"
#include "testsupport/PixelColours.h"
#include "LogCapture.h"

#include "engine/core/factory.h"
#include "engine/texture/KGraphicGL.h"
#include "engine/window/gl/KWindowGL.h"

#include <GL/glext.h>

namespace {


// A refused size is recorded as a failure but does not stop the test, and the object is returned
// either way.
std::unique_ptr<KGraphic> makeTarget(int w, int h)
{
    std::unique_ptr<KGraphic> target(createKGraphic());
    EXPECT_TRUE(target->makeRenderTarget(w, h, true, true, false));
    return target;
}

// Alpha is fixed at 1, so a fill replaces what lies below it. It lands in whichever target is open
// at the time, or in the window when none is.
void fill(KGraphic &painter, float x1, float y1, float x2, float y2, uint32_t colour)
{
    painter.fillRect(x1, y1, x2, y2, channel(colour, 0) / 255.0f, channel(colour, 1) / 255.0f,
                     channel(colour, 2) / 255.0f, 1);
}

// The painter is a graphic that never becomes a target itself. It only issues fills, so where they
// show up tells which target or window was current.
class RenderTarget : public GLTestWindow {
protected:
    void SetUp() override
    {
        GLTestWindow::SetUp();
        m_painter.reset(createKGraphic());
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // m_painter without a check.
        ASSERT_NE(m_painter, nullptr);
    }

    std::unique_ptr<KGraphic> m_painter;
};

TEST_F(RenderTarget, SizesFollowTheCapabilities)
{
    // The first flag allows rectangle textures. Each side is then rounded up to a power of two on
    // its own, 300 to 512 and 200 to 256; without the flag both sides take the larger result, 512.
    forceCapabilities(true, true);
    std::unique_ptr<KGraphic> rectangle = makeTarget(300, 200);
    EXPECT_EQ(rectangle->getTextureWidth(), 512);
    EXPECT_EQ(rectangle->getTextureHeight(), 256);
    EXPECT_EQ(static_cast<KGraphicGL *>(rectangle.get())->getTextureTarget(0),
              static_cast<GLenum>(GL_TEXTURE_RECTANGLE));
    // The logical width stays the requested one, whatever the texture was rounded up to.
    EXPECT_EQ(rectangle->getWidth(), 300);
    EXPECT_FALSE(rectangle->isRenderTargetLost());

    forceCapabilities(false, true);
    std::unique_ptr<KGraphic> square = makeTarget(300, 200);
    EXPECT_EQ(square->getTextureWidth(), 512);
    EXPECT_EQ(square->getTextureHeight(), 512);
    EXPECT_EQ(square->getWidth(), 300);
}

// A texture the driver cannot hold is not asked for: the target is refused
// with a log line (the driver would abort on it).
TEST_F(RenderTarget, SizesBeyondTheDriverLimitAreRefused)
{
    LogCapture log;
    int largest = 0, largestHeight = 0;
    ASSERT_TRUE(getCurrentKWindow()->getMaxTextureSize(largest, largestHeight));
    // One case exceeds the limit on both sides, the next two by a single texel on one side only,
    // so width and height must each be checked. At 1073741824, which is 2^30, width times height
    // no longer fits in 32 bits. Zero and negative sizes are refused with the same message.
    const struct {
        int width, height;
    } cases[] = {{1073741824, 1073741824}, {largest + 1, 16}, {16, largestHeight + 1}, {0, 16}, {16, -4}};
    for (const auto &c : cases) {
        std::unique_ptr<KGraphic> target(createKGraphic());
        EXPECT_FALSE(target->makeRenderTarget(c.width, c.height, true, true, false)) << c.width << "x" << c.height;
        // The log keeps growing over the loop, but the message carries the requested size, so a
        // line from an earlier case cannot satisfy a later one.
        EXPECT_TRUE(log.contains("OpenGL: render target of " + std::to_string(c.width) + "x" +
                                 std::to_string(c.height) + " refused: textures are at most " +
                                 std::to_string(largest) + "x" + std::to_string(largestHeight)))
            << log.text();
    }
}

TEST_F(RenderTarget, PictureComesOutUprightWithEitherTextureKind)
{
    for (bool rectangles : {true, false}) {
        SCOPED_TRACE(rectangles ? "rectangles" : "power of two");
        forceCapabilities(rectangles, true);
        std::unique_ptr<KGraphic> target = makeTarget(40, 30);
        target->beginRenderToTarget();
        // The strips are one pixel wide and lie on the very edges, so a picture flipped or shifted
        // by a single row shows. Drawn at (100, 100), row 0 lands on window row 100 and row 29 on
        // 129; upside down, red and blue would change places.
        fill(*m_painter, 0, 0, 40, 1, kRed);    // top row
        fill(*m_painter, 0, 29, 40, 30, kBlue); // bottom row
        fill(*m_painter, 0, 1, 1, 29, kGreen);  // left column
        target->endRenderToTarget();

        // Yellow goes down before the blended draw, so that untouched texels let it through:
        // window pixel (120, 115) is texel (20, 15), which no strip covers.
        clearTo(kYellow);
        target->drawImageBlended(0, 0, 40, 30, 100, 100, false, false);
        EXPECT_TRUE(sameColour(pixelAt(110, 100), kRed));
        EXPECT_TRUE(sameColour(pixelAt(110, 129), kBlue));
        EXPECT_TRUE(sameColour(pixelAt(100, 110), kGreen));
        EXPECT_TRUE(sameColour(pixelAt(120, 115), kYellow)) << "a new target is transparent";
    }
}

// The two halves are painted in separate begin and end pairs. If the second begin cleared as the
// first does, the red half would be gone when the target is drawn.
TEST_F(RenderTarget, ClearsOnlyOnTheFirstBeginOrWhenMarked)
{
    std::unique_ptr<KGraphic> target = makeTarget(32, 32);
    target->beginRenderToTarget();
    fill(*m_painter, 0, 0, 16, 32, kRed);
    target->endRenderToTarget();
    target->beginRenderToTarget(); // keeps the red half
    fill(*m_painter, 16, 0, 32, 32, kBlue);
    target->endRenderToTarget();

    clearTo(kYellow);
    target->drawImageBlended(0, 0, 32, 32, 0, 0, false, false);
    EXPECT_TRUE(sameColour(pixelAt(4, 4), kRed));
    EXPECT_TRUE(sameColour(pixelAt(20, 4), kBlue));

    // Marking alone draws nothing; the clear is carried out by the next begin, so an empty begin
    // and end pair is enough to make the target transparent again.
    target->markForClear();
    target->beginRenderToTarget();
    target->endRenderToTarget();
    clearTo(kYellow);
    target->drawImageBlended(0, 0, 32, 32, 0, 0, false, false);
    EXPECT_TRUE(sameColour(pixelAt(4, 4), kYellow));
}

// Traces the coordinates through both levels: the inner picture sits at 8 in the outer one, which
// sits at 200 in the window, so green covers 208 to 223 and red the rest of 200 to 263. Pixel 270
// lies outside and keeps the window's yellow.
TEST_F(RenderTarget, EndingAnInnerTargetResumesTheOuterWithoutClearingIt)
{
    std::unique_ptr<KGraphic> outer = makeTarget(64, 64);
    std::unique_ptr<KGraphic> inner = makeTarget(16, 16);
    outer->beginRenderToTarget();
    fill(*m_painter, 0, 0, 64, 64, kRed);
    inner->beginRenderToTarget();
    fill(*m_painter, 0, 0, 16, 16, kGreen);
    inner->endRenderToTarget();
    // Drawing continues in the outer target, still red.
    inner->drawImageBlended(0, 0, 16, 16, 8, 8, false, false);
    outer->endRenderToTarget();

    clearTo(kYellow);
    outer->drawImageBlended(0, 0, 64, 64, 200, 200, false, false);
    EXPECT_TRUE(sameColour(pixelAt(202, 202), kRed));
    EXPECT_TRUE(sameColour(pixelAt(210, 210), kGreen));
    EXPECT_TRUE(sameColour(pixelAt(230, 230), kRed));
    EXPECT_TRUE(sameColour(pixelAt(270, 270), kYellow)) << "drawing is back in the window";
}

TEST_F(RenderTarget, FrameEndEndsOpenTargetsOncePerTarget)
{
    LogCapture log;
    std::unique_ptr<KGraphic> outer = makeTarget(32, 32);
    std::unique_ptr<KGraphic> inner = makeTarget(32, 32);
    outer->beginRenderToTarget();
    inner->beginRenderToTarget();
    // Ending the frame has to close both targets, the inner and the one waiting below it.
    window()->flipBackBuffer(false);
    int missing = 0;
    // Lines are counted, since a plain search of the log could not tell one message from two.
    for (const std::string &line : log.lines())
        missing += line == "OpenGL: missing endRenderToTarget";
    EXPECT_EQ(missing, 2);

    // Drawing reaches the window again.
    clearTo(kBlue);
    fill(*m_painter, 0, 0, 10, 10, kRed);
    EXPECT_TRUE(sameColour(pixelAt(5, 5), kRed));
}

// Freeing a target while drawing goes into it, or while it waits to be
// resumed, hands drawing back and leaves no freed target on the stack.
TEST_F(RenderTarget, FreedTargetsLeaveTheStack)
{
    // The outer target is freed first, while it is not the current one, so it has to be taken out
    // from below the inner. When the inner goes next, there is no target left to resume and
    // drawing must return to the window.
    LogCapture log;
    std::unique_ptr<KGraphic> outer = makeTarget(32, 32);
    std::unique_ptr<KGraphic> inner = makeTarget(32, 32);
    outer->beginRenderToTarget();
    inner->beginRenderToTarget();
    outer.reset(); // waiting to be resumed
    inner.reset(); // drawn into
    clearTo(kBlue);
    fill(*m_painter, 0, 0, 10, 10, kRed);
    EXPECT_TRUE(sameColour(pixelAt(5, 5), kRed));
    // A target left on the stack would be reported here as missing its end.
    window()->flipBackBuffer(false);
    EXPECT_FALSE(log.contains("OpenGL: missing endRenderToTarget"));
}

// No makeRenderTarget call was made on this graphic, so begin and end must leave the current
// target alone; otherwise the fill would miss the window.
TEST_F(RenderTarget, NonTargetsIgnoreTargetCalls)
{
    std::unique_ptr<KGraphic> plain(createKGraphic());
    plain->markForClear();
    plain->beginRenderToTarget();
    clearTo(kBlue);
    fill(*m_painter, 0, 0, 10, 10, kRed);
    plain->endRenderToTarget();
    EXPECT_TRUE(sameColour(pixelAt(5, 5), kRed));
    EXPECT_FALSE(plain->isRenderTargetLost());
}

} // namespace

namespace {

// 1000 x 600 in full screen on the headless 1024 x 768 desktop: a 1024 x 614
// picture with black bars above and below.
TEST(RenderTargetWithBars, EndingATargetScissorsToThePictureAgain)
{
    // Locals are destroyed in reverse order: the target goes before its window, and the renderer
    // code is restored last.
    ScopedRendererCode rendererCode;
    std::unique_ptr<KWindowGL> window(static_cast<KWindowGL *>(createKWindow(K_RENDERER_OPENGL)));
    window->enableAspectCorrection(true);
    // The picture keeps its shape at the full width: 1024 * 600 / 1000 gives 614 rows, which
    // leaves 154 of the 768 for the bars.
    ASSERT_TRUE(window->createGameWindow(1000, 600, 1000, 600, -1, false, "bars", 0));
    ASSERT_TRUE(window->hasBars());
    std::unique_ptr<KGraphic> target = makeTarget(64, 64);
    target->beginRenderToTarget();
    // The scissor box is in window coordinates and would cut into a 64 x 64 target, so it is off
    // while one is open.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    target->endRenderToTarget();

    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    GLint scissor[4] = {}, viewport[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Viewport and scissor must both match the picture, or later draws would be misplaced or spill
    // into the bars.
    const GLint picture[4] = {window->getOffsetX(), window->getOffsetY(), window->getActualWidth(),
                              window->getActualHeight()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(scissor[i], picture[i]) << i;
        EXPECT_EQ(viewport[i], picture[i]) << i;
    }
}

} // namespace

namespace {

// The target object outlives the window on purpose. Its texture is gone by then, so the calls that
// follow, and its destructor at the end, have to cope without a window.
TEST(RenderTargetWithoutWindow, TexturesOutlivingTheirWindowMakeNoTargets)
{
    ScopedRendererCode rendererCode;
    std::unique_ptr<KWindowGL> window(static_cast<KWindowGL *>(createKWindow(K_RENDERER_OPENGL)));
    ASSERT_TRUE(window->createGameWindow(64, 64, 64, 64, -1, true, "short-lived", 0));
    std::unique_ptr<KGraphic> target = makeTarget(16, 16);
    window.reset();
    EXPECT_EQ(target->getTextureWidth(), 1) << "freed with the window";
    EXPECT_FALSE(target->makeRenderTarget(16, 16, true, true, false));
    target->beginRenderToTarget();
    target->endRenderToTarget();
}

} // namespace
