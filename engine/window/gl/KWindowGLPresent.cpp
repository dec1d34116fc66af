// The per-frame half of the OpenGL window: presenting, transforms, clipping,
// the 3D helpers, reading the picture back and binding pixel shaders.
#include "engine/window/gl/KWindowGL.h"

#include "engine/core/log.h"
#include "engine/core/system.h"
#include "engine/core/window_input.h"
#include "engine/window/gl/KPixelShaderGL.h"
#include "engine/window/focus_wait.h"
#include "engine/window/frame_journal.h"
#include "engine/window/picture_file.h"
#include "engine/window/pointer_events.h"
#include "engine/window/texture_link.h"
#include "platform/clock.h"
#include "platform/input/messages.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstring>
#include <thread>

void KWindowGL::setViewport(int x, int y, int width, int height)
{
    glViewport(x, y, width, height);
}

// Covers the shown part of the picture, not the whole scaled picture. GL counts scissor rows from
// the bottom of the client area, so the top offset is turned round: client height 1080, top offset
// 60 and shown height 960 give a lower edge of 60.
void KWindowGL::scissorToPicture()
{
    glScissor(m_offsetX, m_clientHeight - m_offsetTop - m_shownHeight, m_shownWidth, m_shownHeight);
    glEnable(GL_SCISSOR_TEST);
}

// Replaces the projection and leaves the model-view matrix selected; setViewTransform and drawBars
// load their identity straight afterwards and rely on that.
void KWindowGL::orthographic(float width, float height, bool yDown)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Swapping bottom and top is what turns the y axis: with yDown, y = 0 lies on the upper edge
    // of the viewport.
    glOrtho(0.0, width, yDown ? height : 0.0, yDown ? 0.0 : height, -100.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
}

// Only records the size: the projection follows at the next setViewTransform. Outside a render
// target setClipRect divides by both values, so neither may be zero when a clip is sent.
void KWindowGL::setViewSize(int width, int height)
{
    m_viewWidth = width;
    m_viewHeight = height;
}

void KWindowGL::setClearColor(float r, float g, float b, float a)
{
    // A call the journal keeps ends here, before any member or GL state changes. The other
    // journalled setters follow the same pattern, so work that must wait with the call belongs
    // below the kept() test.
    const KJournalCall call(this, &KWindowGL::setClearColor, r, g, b, a);
    if (call.kept())
        return;
    m_clearColor[0] = r;
    m_clearColor[1] = g;
    m_clearColor[2] = b;
    m_clearColor[3] = a;
}

void KWindowGL::getClearColor(float colour[4]) const
{
    std::copy(m_clearColor, m_clearColor + 4, colour);
}

// Runs in two coordinate systems: the seams in game units under the view transform the caller has
// just reset, the bars in client pixels. Viewport, scissor, projection and screen height are all
// switched for the bars and put back at the end.
void KWindowGL::drawBars()
{
    float gw = static_cast<float>(m_gameWidth), gh = static_cast<float>(m_gameHeight);
    // Seams where the stretched picture meets the bars.
    glFillRectAlpha(gw - 0.5f, -1.0f, gw + 2.0f, gh + 1.0f, 0, 0, 0, 1);
    glFillRectAlpha(-1.0f, gh - 0.5f, gw + 1.0f, gh + 2.0f, 0, 0, 0, 1);
    // Client 1920 wide, offset 240 and shown width 1440 put the right edge at 1680, which leaves
    // bars from 0 to 240 and from 1680 to 1920. A picture that reaches all four client edges needs
    // none, and the state is left untouched.
    const int right = m_offsetX + m_shownWidth, bottom = m_offsetTop + m_shownHeight;
    if (m_offsetX <= 0 && m_offsetTop <= 0 && right >= m_clientWidth && bottom >= m_clientHeight)
        return;
    setViewport(0, 0, m_clientWidth, m_clientHeight);
    // The scissor normally holds the picture's rectangle, which would cut away exactly the area
    // the bars are drawn in.
    glDisable(GL_SCISSOR_TEST);
    orthographic(static_cast<float>(m_clientWidth), static_cast<float>(m_clientHeight), false);
    glLoadIdentity();
    glSetScreenHeight(static_cast<float>(m_clientHeight));
    // The client around the picture, top-down: above, below, left, right.
    const float cw = static_cast<float>(m_clientWidth) + 1, ch = static_cast<float>(m_clientHeight) + 1;
    const float left = static_cast<float>(m_offsetX), top = static_cast<float>(m_offsetTop);
    const float pictureRight = static_cast<float>(right), pictureBottom = static_cast<float>(bottom);
    if (m_offsetTop > 0)
        glFillRectAlpha(-1, -1, cw, top, 0, 0, 0, 1);
    if (bottom < m_clientHeight)
        glFillRectAlpha(-1, pictureBottom, cw, ch, 0, 0, 0, 1);
    if (m_offsetX > 0)
        glFillRectAlpha(-1, -1, left, ch, 0, 0, 0, 1);
    if (right < m_clientWidth)
        glFillRectAlpha(pictureRight, -1, cw, ch, 0, 0, 0, 1);
    setViewport(m_offsetX, m_offsetY, m_actualWidth, m_actualHeight);
    scissorToPicture();
    // Brings the game-sized projection back and marks the world matrix unknown, so the next
    // applyWorldMatrix really sends its matrix after the identity loaded for the bars.
    setViewTransform(0, 0, 0, 1, false);
    glSetScreenHeight(static_cast<float>(m_gameHeight));
}

void KWindowGL::waitForFocus()
{
    if (m_proc.takeSkipFocusWait())
        return;
    // The condition also tests that the window exists, so a window destroyed in the background
    // does not count as one still waiting for focus.
    waitWhileInBackground(
        m_native.id(), [this] { return m_native.exists() && !m_native.hasFocus(); }, m_translator, m_proc,
        m_frameTimer);
}

// Updates now in place: each pass of the callback sleeps a millisecond and gives the clock's new
// reading, and flipBackBuffer then records the time after the wait as the time of this present.
void KWindowGL::pacePresent(int32_t &now)
{
    now = m_frameTimer.pace(m_maxFrameRate, now, [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return getMilliseconds();
    });
}

bool KWindowGL::softwareCursorDrawn()
{
    return m_softwareCursor && !m_proc.isSystemCursorShownOverFrame() && hasFocus();
}

// Held frames go without pixels: only where the GL can discard them, and
// never while the window fades.
bool KWindowGL::holdsNewFrame() const
{
    return m_caps.rasterDiscard && m_fadeLevel >= 1.0f &&
           m_presentPacer.holds(platform::monotonicMicroseconds(), KPresentPacer::idleBudget());
}

// Everything the present adds to the application's own drawing, gathered so that finishFrame can
// take it into account. A cursor that is not drawn gives -1 for both coordinates, so moving the
// mouse then changes nothing here.
KWindowGL::Presentation KWindowGL::presentation()
{
    const bool cursor = softwareCursorDrawn();
    return {cursor ? getWindowMouseX() : -1,
            cursor ? getWindowMouseY() : -1,
            m_fadeLevel < 1.0f ? std::bit_cast<int32_t>(m_fadeLevel) : 0,
            m_offsetX,
            m_offsetY,
            m_actualWidth,
            m_actualHeight,
            m_clientWidth,
            m_clientHeight};
}

// Ends a frame in a fixed order: pointer confinement, the journal's decision, drawing and swap,
// then events, focus wait and frame pacing. Without a native window it does nothing at all, not
// even event processing.
void KWindowGL::flipBackBuffer(bool waitForFocusFlag)
{
    if (!m_native.exists())
        return;
    if (m_fullScreen) {
        // The game position is read before the mapping can change. If it does change, the pointer
        // is set back to the same game coordinates, so it does not jump within the picture.
        int gameX = getMouseX(), gameY = getMouseY();
        confineCursor();
        if (applyMouseMapping())
            setMousePosition(gameX, gameY);
    }
    {
        // What the present draws itself is no call of the application's.
        const KJournalNesting presenting;
        // Only Presented swaps the buffers and counts a frame; Held runs the frame with pixels
        // discarded. With any other fate neither branch runs, but the texture frame is still ended
        // and events and pacing still follow.
        const KFrameJournal::Fate fate = frameJournal().finishFrame(presentation(), holdsNewFrame());
        if (fate == KFrameJournal::Fate::Held) {
            // What the frame sets stays in force; its pixels never reach the GL.
            const bool discarded = m_pixelsDiscarded;
            // The previous setting is saved and put back, because the discard may already have
            // been on when the frame ended.
            setPixelsDiscarded(true);
            frameJournal().drawHeld();
            setPixelsDiscarded(discarded);
        } else if (fate == KFrameJournal::Fate::Presented) {
            // A clip left by the frame would cut off the cursor, seams and fade drawn from here
            // on.
            if (m_clipOn)
                setClipRect(false, 0, 0, 0, 0);
            // Drawn before the bars and the fade, so both cover it: the cursor darkens with the
            // picture.
            if (softwareCursorDrawn())
                drawSoftwareCursor();
            setViewTransform(0, 0, 0, 1, false);
            if (m_bars)
                drawBars();
            // Black is blended over the game area with the missing share of the level: level 0.25
            // gives an alpha of 0.75. The rectangle reaches one unit past each edge so that no
            // border stays bright.
            if (m_fadeLevel < 1.0f)
                glFillRectAlpha(-1.0f, -1.0f, static_cast<float>(m_gameWidth) + 1,
                                static_cast<float>(m_gameHeight) + 1, 0, 0, 0, 1.0f - m_fadeLevel);
            m_native.swap();
            ++m_presentedFrames;
            m_presentPacer.presented(platform::monotonicMicroseconds(), platform::processCpuSeconds(),
                                     KPresentPacer::idleBudget());
        }
        glEndTextureFrame();
    }
    // Comes after the journal nesting has gone out of scope, so that calls made by event handlers
    // count as the application's own.
    processEvents();
    if (waitForFocusFlag)
        waitForFocus();

    // Read only after events and the focus wait, so that time spent there is included. The pointer
    // tick needs the previous present's time and therefore has to come before record() replaces
    // it.
    int32_t now = getMilliseconds();
    if (isTouchMouseMode() && m_proc.eventCallback() && m_frameTimer.hasLastPresent())
        tickPointerEvents(now - m_frameTimer.lastPresent(), m_proc.eventCallback());
    pacePresent(now);
    m_frameTimer.record(now);

    if (m_returnToFullScreen) {
        toggleFullScreen(true);
        m_returnToFullScreen = false;
    }
}

void KWindowGL::setViewTransform(float offsetX, float offsetY, float angleDegrees, float zoom, bool clear)
{
    const KJournalCall call(this, &KWindowGL::setViewTransform, offsetX, offsetY, angleDegrees, zoom, clear);
    if (call.kept())
        return;
    // glClear obeys the scissor, so an active clip has to go first or the clear below would fill
    // only its rectangle.
    if (m_clipOn)
        setClipRect(false, 0, 0, 0, 0);
    float vw = static_cast<float>(m_viewWidth), vh = static_cast<float>(m_viewHeight);
    float halfVW = static_cast<float>(m_viewWidth / 2), halfVH = static_cast<float>(m_viewHeight / 2);
    orthographic(vw, vh, m_renderTargetActive);
    // The model-view matrix is rebuilt below, so the remembered world matrix no longer describes
    // what the GL holds.
    m_worldMatrixKnown = false;
    if (clear) {
        glClearColor(m_clearColor[0], m_clearColor[1], m_clearColor[2], m_clearColor[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glLoadIdentity();
    if (!m_renderTargetActive) {
        // GL applies these to a vertex last call first: centre to origin, zoom, rotate, then back
        // with the offset. In an 800 by 600 view with zoom 2, x = 400 stays put and x = 500 moves
        // to 600.
        glTranslatef(halfVW + offsetX, halfVH + offsetY, 0);
        glRotatef(angleDegrees, 0, 0, 1);
        glScalef(zoom, zoom, 1);
        glTranslatef(-halfVW, -halfVH, 0);
        return;
    }
    float gh = static_cast<float>(m_gameHeight);
    float halfGW = static_cast<float>(m_gameWidth / 2), halfGH = static_cast<float>(m_gameHeight / 2);
    // The turn and zoom pivot on the centre of the game size, not of the target. Without them the
    // vertical shifts add up to the target's height: game 600 and target 256 give -344, then +600,
    // so 256, the same shift applyWorldMatrix uses.
    glTranslatef(0, vh - gh, 0);
    glTranslatef(offsetX, offsetY, 0);
    glTranslatef(halfGW, halfGH, 0);
    glRotatef(angleDegrees, 0, 0, 1);
    glScalef(zoom, zoom, 1);
    glTranslatef(-halfGW, -halfGH, 0);
    glTranslatef(0, gh, 0);
}

// Compared as bytes: the same bits give the GL the same matrix, and
// comparing sixteen floats cost more.
bool KWindowGL::worldMatrixInForce(const KMatrix4 &matrix) const
{
    // Values that are equal but differ in bits, such as 0.0 and -0.0, count as a change; that
    // costs one extra send and nothing else.
    return m_worldMatrixKnown && std::memcmp(matrix.m, m_worldMatrix.m, sizeof matrix.m) == 0;
}

bool KWindowGL::clipInForce(bool enable, float x1, float y1, float x2, float y2) const
{
    // For switching off, the rectangle is ignored: only whether a clip is on matters. An enabled
    // clip must also be known, since other code may have moved the scissor meanwhile.
    if (!enable)
        return !m_clipOn;
    return m_clipOn && m_clipKnown && x1 == m_clipRequest[0] && y1 == m_clipRequest[1] && x2 == m_clipRequest[2] &&
           y2 == m_clipRequest[3];
}

// The drawing context gives its clip and matrix before every draw; the GL
// hears only of a change, and the journal of nothing that is in force.
void KWindowGL::setClipAndWorldMatrix(float x1, float y1, float x2, float y2, const KMatrix4 *world)
{
    // A null world asks for the clip alone and leaves the matrix as it is. If just one of the two
    // has changed, both calls are made and each drops its own part when that is unchanged.
    if (frameJournal().skipsUnchanged() && clipInForce(true, x1, y1, x2, y2) &&
        (!world || worldMatrixInForce(*world)))
        return;
    setClipRect(true, x1, y1, x2, y2);
    if (world)
        applyWorldMatrix(*world);
}

void KWindowGL::applyWorldMatrix(const KMatrix4 &matrix)
{
    // Tested twice on purpose: when the journal does not skip unchanged calls it must still be
    // told of this one, yet the GL is spared the repeated matrix either way.
    const bool unchanged = worldMatrixInForce(matrix);
    if (unchanged && frameJournal().skipsUnchanged())
        return;
    const KJournalCall call(this, &KWindowGL::applyWorldMatrix, matrix);
    if (call.kept() || unchanged)
        return;
    m_worldMatrix = matrix;
    m_worldMatrixKnown = true;
    // While a target is drawn into, drawing is not flipped (height 0).
    float screenHeight = m_renderTargetActive ? 0.0f : static_cast<float>(m_gameHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (m_renderTargetActive)
        glTranslatef(0, static_cast<float>(m_viewHeight), 0);
    // Wrapping the matrix in these shifts makes it act about the top edge of the y-up picture.
    // With height 600 and a scale of 2, y = 600 stays, while y = 500 becomes -100, then -200, then
    // 400.
    glTranslatef(0, screenHeight, 0);
    glMultMatrixf(matrix.m);
    glTranslatef(0, -screenHeight, 0);
}

void KWindowGL::setClipRect(bool enable, float x1, float y1, float x2, float y2)
{
    const bool unchanged = clipInForce(enable, x1, y1, x2, y2);
    if (unchanged && frameJournal().skipsUnchanged())
        return;
    const KJournalCall call(this, &KWindowGL::setClipRect, enable, x1, y1, x2, y2);
    if (call.kept() || unchanged)
        return;
    if (!enable) {
        // With bars, no clip still means the picture's rectangle, so that drawing cannot spill
        // onto them.
        if (m_bars)
            scissorToPicture();
        else
            glDisable(GL_SCISSOR_TEST);
        m_clipOn = false;
        return;
    }
    // Limits to the view and drops fractions: 10.9 becomes 10 and -5 becomes 0.
    auto clampTo = [](float v, int limit) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit))); };
    int left = clampTo(x1, m_viewWidth), right = clampTo(x2, m_viewWidth);
    int top = clampTo(y1, m_viewHeight), bottom = clampTo(y2, m_viewHeight);
    if (m_renderTargetActive) {
        // In a render target one view unit is one pixel and y is not turned, so the rectangle goes
        // through unscaled.
        glScissor(left, top, right - left, bottom - top);
    } else {
        // Each edge is scaled by itself, so clips that share an edge meet without a gap. Offset
        // 240, picture 1440 wide and view 800 put left = 100 at 240 + 180 = 420. Vertically,
        // picture 1080, view 600 and no offset put top 50 and bottom 150 at 990 and 810.
        int boxLeft = m_offsetX + left * m_actualWidth / m_viewWidth;
        int boxRight = m_offsetX + right * m_actualWidth / m_viewWidth;
        int boxBottom = m_offsetY + m_actualHeight - bottom * m_actualHeight / m_viewHeight;
        int boxTop = m_offsetY + m_actualHeight - top * m_actualHeight / m_viewHeight;
        glScissor(boxLeft, boxBottom, boxRight - boxLeft, boxTop - boxBottom);
    }
    glEnable(GL_SCISSOR_TEST);
    // Kept as asked for, before clamping and scaling, because clipInForce compares against what
    // callers pass in.
    const float request[4] = {x1, y1, x2, y2};
    std::copy(request, request + 4, m_clipRequest);
    m_clipKnown = true;
    m_clipOn = true;
}

// Clears as well as draws go without pixels while the discard is on.
void KWindowGL::setPixelsDiscarded(bool discarded)
{
    const KJournalCall call(this, &KWindowGL::setPixelsDiscarded, discarded);
    if (call.kept())
        return;
    // Where the GL cannot discard, the flag stays false, so pixelsDiscarded() tells what is really
    // in force.
    if (discarded == m_pixelsDiscarded || !m_caps.rasterDiscard)
        return;
    if (discarded)
        glEnable(GL_RASTERIZER_DISCARD);
    else
        glDisable(GL_RASTERIZER_DISCARD);
    m_pixelsDiscarded = discarded;
}

void KWindowGL::forgetAppliedState()
{
    // m_clipOn is left alone: clearing it would make a later request to switch the clip off look
    // already done, and the scissor would stay.
    m_clipKnown = false;
    m_worldMatrixKnown = false;
}

void KWindowGL::begin3D(bool clearDepth, bool writeDepth, int cullMode)
{
    const KJournalCall call(this, &KWindowGL::begin3D, clearDepth, writeDepth, cullMode);
    if (call.kept())
        return;
    glEnable(GL_DEPTH_TEST);
    // Set before the clear because the depth mask governs glClear too: with writeDepth false the
    // depth buffer keeps its contents even if clearDepth is true.
    glDepthMask(writeDepth ? GL_TRUE : GL_FALSE);
    if (cullMode == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(cullMode == 1 ? GL_CW : GL_CCW);
    }
    glClearDepth(1.0);
    if (clearDepth)
        glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // The scissor is off while m_clipOn may still be set; marking the clip unknown makes the next
    // identical rectangle go to the GL again.
    m_clipKnown = false;
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void KWindowGL::loadMatrix(int kind, const KMatrix4 &matrix)
{
    const KJournalCall call(this, &KWindowGL::loadMatrix, kind, matrix);
    if (call.kept())
        return;
    // Kinds 0 and 1 are two factors of one projection. Both are remembered, so a change to either
    // reloads the product, in which the kind 1 matrix reaches the vertex first. Kind 2 replaces
    // the model-view matrix; other kinds load nothing.
    if (kind == 0 || kind == 1) {
        (kind == 0 ? m_projection : m_extraProjection) = matrix;
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(m_projection.m);
        glMultMatrixf(m_extraProjection.m);
    } else if (kind == 2) {
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(matrix.m);
        m_worldMatrixKnown = false;
    }
    glMatrixMode(GL_MODELVIEW);
}

void KWindowGL::setAmbientLight(float r, float g, float b, float a)
{
    const KJournalCall call(this, &KWindowGL::setAmbientLight, r, g, b, a);
    if (call.kept())
        return;
    const GLfloat colour[] = {r, g, b, a};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, colour);
}

void KWindowGL::setMaterialColor(float r, float g, float b, float a)
{
    const KJournalCall call(this, &KWindowGL::setMaterialColor, r, g, b, a);
    if (call.kept())
        return;
    const GLfloat colour[] = {r, g, b, a};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, colour);
}

// Turns the pointer into a value before the journal sees the call, so a kept call does not depend
// on the caller's light staying alive. Null means switch the light off.
void KWindowGL::setLight(int index, const KLight *light)
{
    applyLight(index, light != nullptr, light ? *light : KLight{});
}

void KWindowGL::applyLight(int index, bool on, KLight light)
{
    const KJournalCall call(this, &KWindowGL::applyLight, index, on, light);
    if (call.kept())
        return;
    // GL guarantees at least eight lights, 0 to 7.
    if (index < 0 || index > 7)
        return;
    GLenum id = static_cast<GLenum>(GL_LIGHT0 + index);
    if (!on) {
        glDisable(id);
        return;
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // GL transforms a light's position by the model-view matrix in force when it is set. With the
    // identity, positions and directions are taken in eye space; the push and pop keep the
    // remembered world matrix valid.
    glLoadIdentity();
    const GLfloat none[] = {0, 0, 0, 0}, white[] = {1, 1, 1, 1};
    const GLfloat diffuse[] = {light.r, light.g, light.b, light.a};
    const GLfloat directional[] = {light.dirX, light.dirY, light.dirZ, 0};
    const GLfloat positional[] = {light.x, light.y, light.z, 1};
    glLightfv(id, GL_AMBIENT, none);
    glLightfv(id, GL_DIFFUSE, diffuse);
    glLightfv(id, GL_SPECULAR, white);
    // The fourth component decides: 0 makes the vector a direction, with the light infinitely far
    // away, and 1 makes it a point in space.
    glLightfv(id, GL_POSITION, light.kind == 1 ? directional : positional);
    glLightf(id, GL_CONSTANT_ATTENUATION, light.constantAttenuation);
    glLightf(id, GL_LINEAR_ATTENUATION, light.linearAttenuation);
    glLightf(id, GL_QUADRATIC_ATTENUATION, light.quadraticAttenuation);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, white);
    // Overwrites the diffuse colour from setMaterialColor, so a material colour has to be set
    // after the lights are switched on.
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glEnable(id);
    glEnable(GL_LIGHTING);
    glPopMatrix();
}

// Returns to the flat drawing state. Single lights keep their enabled flag and would shine again
// once a later setLight turns lighting back on; the ambient light is reset to black.
void KWindowGL::end3D()
{
    const KJournalCall call(this, &KWindowGL::end3D);
    if (call.kept())
        return;
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    const GLfloat none[] = {0, 0, 0, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
}

std::unique_ptr<uint32_t[]> KWindowGL::readPicture(int &width, int &height)
{
    // Calls the journal kept have not reached the GL, so it is flushed before the pixels are read.
    frameJournal().flush();
    width = m_actualWidth;
    height = m_actualHeight;
    const size_t rowPixels = static_cast<size_t>(width);
    const size_t pixelCount = rowPixels * static_cast<size_t>(height);
    // Read as RGBA straight into the result: bytes R, G, B, A in memory are
    // the packed 0xAABBGGRR the pictures use. Rows come bottom up.
    static_assert(std::endian::native == std::endian::little);
    // Allocated without zeroing, as the read fills the whole block.
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[pixelCount]);
    uint32_t *const first = pixels.get();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(m_offsetX, m_offsetY, width, height, GL_RGBA, GL_UNSIGNED_BYTE, first);
    // Row copies and a pointer loop: the picture is megabytes, and element
    // by element through the containers is slow in unoptimised and checked builds.
    const size_t rowBytes = rowPixels * sizeof(uint32_t);
    std::unique_ptr<uint32_t[]> row(new uint32_t[rowPixels]);
    // Swaps rows from the outside in. With an odd height the middle one stays: of 5 rows, 0 and 4
    // then 1 and 3 change places.
    for (int y = 0; y < height / 2; ++y) {
        uint32_t *top = first + rowPixels * static_cast<size_t>(y);
        uint32_t *bottom = first + rowPixels * static_cast<size_t>(height - 1 - y);
        std::memcpy(row.get(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.get(), rowBytes);
    }
    // A window with an alpha channel may hold less than opaque.
    for (uint32_t *pixel = first, *end = first + pixelCount; pixel != end; ++pixel)
        *pixel |= 0xFF000000u;
    return pixels;
}

bool KWindowGL::saveBackBuffer(const char *path, int formatCode, int width, int height)
{
    // Zero stands for the game's size, separately for each dimension. The picture is read at its
    // size on the screen, so both sizes are handed on.
    if (width == 0)
        width = m_gameWidth;
    if (height == 0)
        height = m_gameHeight;
    int pictureWidth = 0, pictureHeight = 0;
    std::unique_ptr<uint32_t[]> pixels = readPicture(pictureWidth, pictureHeight);
    return saveBackBufferPicture("OpenGL", path, formatCode, pixels.get(), pictureWidth, pictureHeight, width,
                                 height);
}

void KWindowGL::setPixelShader(KPixelShader *shader)
{
    const KJournalCall call(this, &KWindowGL::setPixelShader, shader);
    if (call.kept())
        return;
    // The shader must be a KPixelShaderGL or null. It is remembered even without fragment program
    // support, but then nothing is bound.
    m_pixelShader = static_cast<KPixelShaderGL *>(shader);
    if (!m_caps.fragmentPrograms)
        return;
    if (m_pixelShader && m_pixelShader->bind(m_textureTarget)) {
        glEnable(GL_FRAGMENT_PROGRAM_ARB);
        // Registers set before this shader became current reach it too.
        for (int index = 0; index < kKeptShaderRegisters; ++index) {
            if (m_shaderRegisterSet[index])
                m_pixelShader->setConstant(index, m_shaderRegisters[index]);
        }
    } else if (!m_pixelShader) {
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
    }
}

void KWindowGL::noteTextureTarget(unsigned target)
{
    if (target == m_textureTarget)
        return;
    // Remembered even while no shader is current, so that the next setPixelShader binds the
    // variant for this target.
    m_textureTarget = target;
    if (m_pixelShader && m_caps.fragmentPrograms)
        m_pixelShader->bind(target);
}

void KWindowGL::setPixelShaderConstant(int index, const float *values)
{
    // The four floats are copied into an array here, so the journalled call carries values and not
    // the caller's pointer. Null is ignored.
    if (values)
        setShaderConstant(index, {values[0], values[1], values[2], values[3]});
}

void KWindowGL::setShaderConstant(int index, std::array<float, 4> values)
{
    const KJournalCall call(this, &KWindowGL::setShaderConstant, index, values);
    if (call.kept())
        return;
    // Registers 0 and 1 are kept for shaders made current later. Any other index goes only to the
    // current shader: setting register 5 while none is current has no effect.
    if (index >= 0 && index < kKeptShaderRegisters) {
        std::copy(values.begin(), values.end(), m_shaderRegisters[index]);
        m_shaderRegisterSet[index] = true;
    }
    if (m_pixelShader)
        m_pixelShader->setConstant(index, values.data());
}
