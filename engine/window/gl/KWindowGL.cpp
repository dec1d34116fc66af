/*
 * Owns the game's OpenGL window: creates it, switches it between full screen and windowed mode,
 * fits the game's picture into the client area with bars where the shapes differ, and passes
 * system messages on. The constructor opens nothing; createGameWindow() does, then sets the GL
 * state, probes the driver and checks the requirements stored before. The picture's size, offsets
 * and scale are members shared by viewport, scissor, cursor confinement and mouse mapping, so a
 * change of size recomputes them before those are applied. A probe instance, made only to question
 * the driver, stays out of the input and the current-window pointers.
 */
#include "engine/window/gl/KWindowGL.h"

#include "engine/core/log.h"
#include "engine/core/window_input.h"
#include "engine/window/frame_journal.h"
#include "engine/window/aspect_correction.h"
#include "engine/window/gl/gl_driver.h"
#include "engine/window/texture_link.h"
#include "engine/window/window_text.h"
#include "engine/core/system.h"
#include "platform/clock.h"
#include "platform/input/messages.h"
#include "platform/video/display.h"

#include <algorithm>
#include <cstring>

namespace {

// The game window last created or toggled; null before the first one and after the destructor of
// the one it names. A probe is not entered here.
KWindowGL *g_currentGLWindow = nullptr;

const char *glText(GLenum name)
{
    return reinterpret_cast<const char *>(glGetString(name));
}

} // namespace

KWindowGL *getCurrentGLWindow()
{
    return g_currentGLWindow;
}

KWindowGL::KWindowGL() : KWindowGL(false) {}

KWindowGL::KWindowGL(bool probe) : m_probe(probe)
{
    m_projection.identity();
    m_extraProjection.identity();
}

KWindowGL::~KWindowGL()
{
    // A probe took neither the input nor the current-window pointers, so it has only its native
    // window to clean up. The game window releases its textures with its own context current, and
    // before cleanUp() destroys that context.
    if (!m_probe) {
        m_native.confineCursor(nullptr);
        if (m_native.exists()) {
            m_native.makeCurrent();
            glReleaseTextureObjects();
        }
        releaseWindowInput();
        if (g_currentGLWindow == this)
            g_currentGLWindow = nullptr;
        if (getCurrentKWindow() == this)
            setCurrentKWindow(nullptr);
    }
    cleanUp();
}

// Only stores the limits: createGameWindow() checks them, so this has to be called before it. The
// second argument is ignored.
void KWindowGL::setRequirements(int minTextureSize, uint32_t, uint32_t flags)
{
    m_minTextureSize = minTextureSize;
    m_requirementFlags = flags;
}

int KWindowGL::getDesktopWidth()
{
    return platform::desktopMode().width;
}

int KWindowGL::getDesktopHeight()
{
    return platform::desktopMode().height;
}

int KWindowGL::getDisplayFrequency()
{
    return m_fullScreen ? m_displayFrequency : platform::desktopMode().refreshRate;
}

bool KWindowGL::isWindowSizeAvailable(int clientWidth, int clientHeight)
{
    return platform::captionedWindowFits(clientWidth, clientHeight);
}

// Undoes a partly made window and returns false, so that a caller can return the result directly.
bool KWindowGL::failCreation(const char *line)
{
    if (!m_probe)
        logMessage("%s", line);
    cleanUp();
    return false;
}

void KWindowGL::resetAspect()
{
    m_bars = false;
    m_pillarBox = false;
    m_aspectScale = 1.0f;
    m_actualWidth = m_shownWidth = m_gameWidth;
    m_actualHeight = m_shownHeight = m_gameHeight;
    m_offsetX = 0;
    m_offsetY = 0;
    m_offsetTop = 0;
    m_modeWidth = m_gameWidth;
    m_modeHeight = m_gameHeight;
}

// Scales by the smaller of the two ratios, so that the whole windowed area stays visible. An
// 800x600 window enlarged to 2000x1200 gives min(2.5, 2.0) = 2.0: 1600x1200 is shown with a bar of
// 200 pixels on the left and on the right.
void KWindowGL::fitWindowedPicture()
{
    resetAspect();
    // A zero size would divide by zero or give an empty picture; the plain unscaled values from
    // resetAspect() then stay in force.
    if (m_clientWidth <= 0 || m_clientHeight <= 0 || m_windowedWidth <= 0 || m_windowedHeight <= 0)
        return;
    const float scale = std::min(static_cast<float>(m_clientWidth) / static_cast<float>(m_windowedWidth),
                                 static_cast<float>(m_clientHeight) / static_cast<float>(m_windowedHeight));
    const auto scaled = [scale](int size) { return static_cast<int>(static_cast<float>(size) * scale); };
    m_aspectScale = scale;
    m_actualWidth = scaled(m_gameWidth);
    m_actualHeight = scaled(m_gameHeight);
    m_shownWidth = std::min(scaled(m_windowedWidth), m_clientWidth);
    m_shownHeight = std::min(scaled(m_windowedHeight), m_clientHeight);
    m_offsetX = (m_clientWidth - m_shownWidth) / 2;
    m_offsetTop = (m_clientHeight - m_shownHeight) / 2;
    // The viewport counts from the bottom, m_offsetTop from the top. The offset may be negative: a
    // game 600 lines high in a client area and windowed size of 500 gives 500 - 0 - 600 = -100, so
    // the top edges meet and the lowest 100 lines are cut off.
    m_offsetY = m_clientHeight - m_offsetTop - m_actualHeight;
    m_bars = m_shownWidth != m_clientWidth || m_shownHeight != m_clientHeight;
}

void KWindowGL::takeClientSize()
{
    m_native.clientSize(m_clientWidth, m_clientHeight);
}

// Full screen keeps the display mode's size, whatever the system says on the
// way there; a window takes the size the window manager gives it.
void KWindowGL::onClientResized(int width, int height)
{
    // A repeated size is ignored too, so that it does not force frames to be presented.
    if (m_fullScreen || width <= 0 || height <= 0 || (width == m_clientWidth && height == m_clientHeight))
        return;
    // Kept calls belong to the old viewport, so they are drawn before the sizes change.
    frameJournal().flush();
    frameJournal().invalidate();
    m_clientWidth = width;
    m_clientHeight = height;
    fitWindowedPicture();
    applyPicture();
}

// The viewport, the scissor and the pointer's mapping for the picture as it
// stands; a render target being drawn into keeps its own viewport until it ends.
void KWindowGL::applyPicture()
{
    if (!m_renderTargetActive) {
        setViewport(m_offsetX, m_offsetY, m_actualWidth, m_actualHeight);
        if (m_bars)
            scissorToPicture();
        else
            glDisable(GL_SCISSOR_TEST);
    }
    applyMouseMapping();
}

// Takes over the result of computeAspectCorrection(). m_modeWidth and m_modeHeight go in as the
// wanted mode and come out as the mode to use, so they must be set before the call. The client
// area is then taken to be the whole mode.
void KWindowGL::applyAspect(int desktopWidth, int desktopHeight)
{
    KAspectResult r = computeAspectCorrection(m_gameWidth, m_gameHeight, m_modeWidth, m_modeHeight, desktopWidth,
                                              desktopHeight, m_fullScreen, m_aspectCorrectionAllowed,
                                              kOpenGLAspectLog);
    m_actualWidth = m_shownWidth = r.actualWidth;
    m_actualHeight = m_shownHeight = r.actualHeight;
    m_offsetX = r.offsetX;
    m_offsetTop = r.offsetY;
    m_modeWidth = r.modeWidth;
    m_modeHeight = r.modeHeight;
    m_clientWidth = m_modeWidth;
    m_clientHeight = m_modeHeight;
    m_offsetY = m_clientHeight - m_offsetTop - m_actualHeight;
    m_pillarBox = r.pillarBox;
    m_bars = r.bars;
    m_aspectScale = r.scale;
    if (!m_probe)
        for (const auto &line : r.log)
            logMessage("%s", line.c_str());
}

// With bars the cursor stays on the picture, whoever draws the cursor: the
// pointer's mapping follows the picture, so every part of it stays in reach.
bool KWindowGL::cursorOnPicture() const
{
    return m_bars;
}

void KWindowGL::confineCursor()
{
    platform::ClientRect rect{0, 0, m_gameWidth - 1, m_gameHeight - 1};
    if (cursorOnPicture())
        rect = platform::ClientRect{m_offsetX, m_offsetTop, m_shownWidth, m_shownHeight};
    m_native.confineCursor(&rect);
}

// Clicks land where the picture is drawn, in either mode.
bool KWindowGL::applyMouseMapping()
{
    // The factor is game lines per line of the window: 600 lines drawn 1200 high give 0.5. The
    // max() keeps a picture of no height from dividing by zero.
    return setMouseMapping(m_offsetX, m_offsetTop,
                           static_cast<float>(m_gameHeight) / static_cast<float>(std::max(1, m_actualHeight)));
}

void KWindowGL::setupInput()
{
    initWindowInput(this);
    applyMouseMapping();
}

bool KWindowGL::createGameWindow(int gameWidth, int gameHeight, int windowWidth, int windowHeight, int depth,
                                 bool windowed, const char *title, uint32_t)
{
    // A window this object made earlier goes first, so the method may be called again.
    cleanUp();
    if (!m_probe)
        logMessage("OpenGL: creating %dx%d game window (%s mode)", gameWidth, gameHeight,
                   windowed ? "windowed" : "fullscreen");
    m_gameWidth = gameWidth;
    m_gameHeight = gameHeight;
    // A window size of zero or less means the game's own size.
    m_windowedWidth = windowWidth > 0 ? windowWidth : gameWidth;
    m_windowedHeight = windowHeight > 0 ? windowHeight : gameHeight;
    m_fullScreen = !windowed;
    m_returnToFullScreen = false;
    resetAspect();

    platform::DisplayMode desktop = platform::desktopMode();
    // Done for windowed mode too, but there the fit to the real client size further down replaces
    // these values.
    applyAspect(desktop.width, desktop.height);
    m_depth = depth == -1 ? desktop.bitsPerPixel : depth;
    m_displayFrequency = desktop.refreshRate;

    m_title = windowTitleText(title);
    int clientWidth = m_fullScreen ? m_modeWidth : m_windowedWidth;
    int clientHeight = m_fullScreen ? m_modeHeight : m_windowedHeight;
    if (!m_native.create(clientWidth, clientHeight, m_depth, m_probe, std::string()))
        switch (m_native.lastFailure()) {
        case platform::GLWindow::Failure::Context:
            return failCreation("OpenGL: wglCreateContext ERROR");
        case platform::GLWindow::Failure::MakeCurrent:
            return failCreation("OpenGL: wglMakeCurrent ERROR");
        default:
            return failCreation("OpenGL: CreateWindowEx ERROR");
        }
    m_native.setTitle(m_title);

    if (m_fullScreen) {
        if (m_native.enterFullScreen(m_modeWidth, m_modeHeight, m_depth)) {
            if (!m_probe)
                logMessage("OpenGL: switched to fullscreen mode, %dx%dx%d", m_modeWidth, m_modeHeight, m_depth);
        } else {
            if (!m_probe)
                logMessage("OpenGL: failed to switch to fullscreen, continuing in windowed mode");
            // A refused mode switch is not a failed creation: with the flag cleared, the block
            // below fits the picture as for any window.
            m_fullScreen = false;
            m_native.leaveFullScreen(m_windowedWidth, m_windowedHeight);
        }
    }
    if (!m_fullScreen) {
        takeClientSize();
        fitWindowedPicture();
    }
    if (!m_probe)
        m_native.raise();

    m_viewWidth = m_gameWidth;
    m_viewHeight = m_gameHeight;
    if (!m_probe)
        setupInitialState();
    // The driver can be questioned only once a context exists. This fills m_caps, which
    // applySwapInterval() below depends on.
    probeDriver();
    if (!m_probe)
        logGLCapabilities(m_caps);

    // The cursor is confined in full screen only; in windowed mode it may leave the window.
    m_native.confineCursor(nullptr);
    if (m_fullScreen && !m_probe)
        confineCursor();
    m_renderTargetActive = false;
    if (!m_probe) {
        glAttachTextureWindow(this);
        g_currentGLWindow = this;
        setupInput();
        setCurrentKWindow(this);
        if (!checkRequirements())
            return false;
    }
    applySwapInterval();
    resetFrameTimer();
    processEvents();
    return true;
}

void KWindowGL::setupInitialState()
{
    glShadeModel(GL_SMOOTH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    m_projection.identity();
    orthographic(static_cast<float>(m_gameWidth), static_cast<float>(m_gameHeight), false);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    setViewport(m_offsetX, m_offsetY, m_actualWidth, m_actualHeight);
    glSetScreenHeight(static_cast<float>(m_gameHeight));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Cleared and flipped twice, so that with two buffers neither shows old contents.
    for (int pass = 0; pass < 2; ++pass) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        flipBackBuffer(true);
    }
    logMessage("OpenGL: game window successfully created, actual size is %dx%d", m_actualWidth, m_actualHeight);
}

void KWindowGL::probeDriver()
{
    KGLDriverAnswers answers;
    answers.version = glText(GL_VERSION);
    answers.vendor = glText(GL_VENDOR);
    answers.renderer = glText(GL_RENDERER);
    answers.extensions = glText(GL_EXTENSIONS);
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    answers.maxTextureSize = maxTexture;
    // Support is found out by trying: the call sets the interval and its result becomes the
    // capability.
    answers.swapControl = m_native.setSwapInterval(m_maxFrameRate >= 0 ? 1 : 0);
    answers.loader = platform::glProcAddress;
    m_adapterName = answers.renderer ? std::string(answers.renderer).substr(0, kWindowTextLimit) : std::string();
    const KGLDriver driver = readGLDriver(answers, m_probe);
    m_accelerated = driver.accelerated;
    m_maxTextureSize = driver.maxTextureSize;
    m_caps = driver.caps;
    // Without the extension this enum would raise a GL error, so it is touched only where fragment
    // programs are usable.
    if (m_caps.fragmentPrograms)
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
}

bool KWindowGL::checkRequirements()
{
    if (checkGLRequirements(m_maxTextureSize, m_minTextureSize, m_requirementFlags, glTestRenderTarget,
                            glText(GL_EXTENSIONS)))
        return true;
    cleanUp();
    return false;
}

// A negative m_maxFrameRate sets the interval to 0, so that presenting does not wait for the
// display; zero and above set it to 1.
void KWindowGL::applySwapInterval()
{
    if (m_caps.swapControl)
        m_native.setSwapInterval(m_maxFrameRate >= 0 ? 1 : 0);
}

void KWindowGL::setMaxFrameRate(int rate)
{
    m_maxFrameRate = rate;
    applySwapInterval();
}

bool KWindowGL::toggleFullScreen(bool fullScreen)
{
    if (!m_native.exists())
        return false;
    if (fullScreen == m_fullScreen)
        return true;
    // Kept drawing goes to the picture it was meant for; the new one is presented anew.
    frameJournal().flush();
    platform::DisplayMode desktop = platform::desktopMode();
    m_fullScreen = fullScreen;
    // The pointer's position is read before the mapping changes and set again after setupInput()
    // has installed the new mapping.
    int gameX = getMouseX(), gameY = getMouseY();
    m_native.confineCursor(nullptr);
    bool result = true;
    if (fullScreen) {
        m_modeWidth = m_gameWidth;
        m_modeHeight = m_gameHeight;
        applyAspect(desktop.width, desktop.height);
        m_depth = desktop.bitsPerPixel;
        m_displayFrequency = desktop.refreshRate;
        logMessage("OpenGL: toggling display mode to fullscreen");
        if (m_native.enterFullScreen(m_modeWidth, m_modeHeight, m_depth)) {
            logMessage("OpenGL: toggled to fullscreen mode, %dx%dx%d", m_modeWidth, m_modeHeight, m_depth);
            m_native.show();
            confineCursor();
        } else {
            logMessage("OpenGL: failed to switch to fullscreen, continuing in windowed mode");
            // The rest of the method still runs, as for a window; only the result tells the caller
            // that the switch failed.
            m_fullScreen = false;
            takeClientSize();
            fitWindowedPicture();
            result = false;
        }
    } else {
        logMessage("OpenGL: toggling to windowed mode");
        m_native.leaveFullScreen(m_windowedWidth, m_windowedHeight);
        m_depth = desktop.bitsPerPixel;
        m_native.show();
        m_native.raise();
        takeClientSize();
        fitWindowedPicture();
    }
    setViewport(m_offsetX, m_offsetY, m_actualWidth, m_actualHeight);

    m_viewWidth = m_gameWidth;
    m_viewHeight = m_gameHeight;
    m_renderTargetActive = false;
    glAttachTextureWindow(this);
    g_currentGLWindow = this;
    setupInput();
    setMousePosition(gameX, gameY);
    setCurrentKWindow(this);
    // The scissor limits glClear, so it is switched off to blacken the bars as well. One clear
    // before the flip and one after cover both buffers; then the scissor returns if there are
    // bars.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    flipBackBuffer(true);
    glClear(GL_COLOR_BUFFER_BIT);
    if (m_bars)
        scissorToPicture();
    m_proc.hideCursorShownOverFrame();
    applySwapInterval();
    resetFrameTimer();
    processEvents();
    return result;
}

// m_returnToFullScreen is set only when full screen was really in force, so a call in windowed
// mode does not mark a return. createGameWindow() clears it.
void KWindowGL::leaveFullScreen()
{
    if (!m_fullScreen)
        return;
    toggleFullScreen(false);
    m_returnToFullScreen = true;
}

// May be called without a window or twice in a row, as leaving full screen and destroying both ask
// whether one exists. Full screen has to be left while the window is still there.
void KWindowGL::cleanUp()
{
    m_native.confineCursor(nullptr);
    if (m_fullScreen && m_native.exists()) {
        m_native.leaveFullScreen(m_windowedWidth, m_windowedHeight);
        if (!m_probe)
            logMessage("OpenGL: switched back to windowed mode");
    }
    if (m_native.exists()) {
        m_native.destroy();
        if (!m_probe)
            logMessage("OpenGL: cleaned up");
    }
}

// The first call makes a short-lived 800x600 probe window and copies its answer; later calls
// return the stored one. The inner block ends the probe's life before makeCurrent(), so that this
// window's context is the current one afterwards.
bool KWindowGL::isAccelerated()
{
    if (!m_accelerationProbed) {
        {
            KWindowGL probe(true);
            probe.createGameWindow(800, 600, 800, 600, -1, true, "_didor_test_opengl_acceleration", 0);
            m_accelerated = probe.m_accelerated;
        }
        m_accelerationProbed = true;
        m_native.makeCurrent();
    }
    return m_accelerated;
}

void KWindowGL::setTitle(const char *title)
{
    if (!m_native.exists())
        return;
    m_title = windowTitleText(title);
    m_native.setTitle(m_title);
}

void KWindowGL::getAdapterName(char *buffer, size_t size)
{
    copyAdapterName(m_adapterName, buffer, size);
}

// GL reports one limit for both sides, so the two values are equal. They come from the driver
// probe of createGameWindow().
bool KWindowGL::getMaxTextureSize(int &width, int &height)
{
    width = m_maxTextureSize;
    height = m_maxTextureSize;
    return true;
}

// The software cursor shows only with the focus and while the system's cursor is not over the
// frame, so the two do not appear together.
bool KWindowGL::isSoftwareCursorVisible()
{
    return hasFocus() && !m_proc.isSystemCursorShownOverFrame();
}

bool KWindowGL::isTouchInputEnabled()
{
    return isTouchMouseMode();
}

void KWindowGL::setTouchInputEnabled(bool enable)
{
    setTouchMouseMode(enable);
}

void KWindowGL::processEvents()
{
    // The acceleration probe leaves every message, a quit request included,
    // to the game window.
    if (m_probe)
        return;
    platform::InputMessage input;
    // The window is checked again before each message, since handling the last one may have
    // destroyed it.
    while (m_native.exists() && platform::pollMessage(m_native.id(), input)) {
        m_presentPacer.noteActivity(platform::monotonicMicroseconds());
        // A new size is applied before the message is translated and handled, so the handlers
        // already work with the new picture and mouse mapping.
        if (input.kind == platform::MessageKind::Resized)
            onClientResized(input.x, input.y);
        // The window manager may have drawn over the picture meanwhile.
        if (input.kind == platform::MessageKind::Exposed || input.kind == platform::MessageKind::FocusGained)
            frameJournal().invalidate();
        for (const KNativeMessage &message : m_translator.translate(input))
            m_proc.handle(message, getMilliseconds());
    }
}

void KWindowGL::clientCursor(int &x, int &y)
{
    platform::cursorPositionIn(m_native.handle(), x, y);
}

void KWindowGL::showAndFocus()
{
    m_native.restore();
    m_native.raise();
}

void KWindowGL::setSystemCursorShown(bool shown)
{
    platform::showSystemCursor(shown);
}
