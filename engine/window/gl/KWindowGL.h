#pragma once
// The OpenGL window: a native window with a GL compatibility context, display
// mode switching for full screen with aspect correction and black bars, a probe
// of the driver's capabilities and extension entry points, and the per-frame
// presentation and transforms that all drawing goes through.
#include "engine/window/KFrameTimer.h"
#include "engine/window/KMessageTranslator.h"
#include "engine/window/KWindow.h"
#include "engine/window/KWindowProc.h"
#include "engine/window/present_pacer.h"
#include "engine/window/gl/KGLExtensions.h"
#include "platform/video/gl_window.h"

#include <array>
#include <memory>
#include <string>

class KPixelShaderGL;

class KWindowGL : public KWindow, private KWindowProcHost {
public:
    KWindowGL();
    ~KWindowGL() override;

    void enableAspectCorrection(bool enable) override { m_aspectCorrectionAllowed = enable; }
    void setRequirements(int minTextureSize, uint32_t minVideoMemory, uint32_t flags) override;
    int getDesktopWidth() override;
    int getDesktopHeight() override;
    int getDisplayFrequency() override;
    bool isWindowSizeAvailable(int clientWidth, int clientHeight) override;
    bool createGameWindow(int gameWidth, int gameHeight, int windowWidth, int windowHeight, int depth, bool windowed,
                          const char *title, uint32_t flags) override;
    bool toggleFullScreen(bool fullScreen) override;
    void setTitle(const char *title) override;
    void setFadeLevel(float level) override { m_fadeLevel = level; }
    bool isQuit() override { return m_proc.isQuit(); }
    void setQuit(bool quit) override { m_proc.setQuit(quit); }
    void terminate() override { m_proc.setQuit(true); }
    bool hasFocus() override { return m_native.hasFocus(); }
    void *getWindowHandle() override { return m_native.handle(); }
    bool isAccelerated() override;
    bool isAspectCorrected() override { return m_pillarBox; }
    void minimize() override { m_native.minimize(); }
    void restore() override { m_native.restore(); }
    int getWindowWidth() override { return m_gameWidth; }
    int getWindowHeight() override { return m_gameHeight; }
    int getActualWidth() override { return m_actualWidth; }
    int getActualHeight() override { return m_actualHeight; }
    int getDepth() override { return m_depth; }
    int getVideoMemoryKb() override { return -1; }
    int getAvailableTextureMemoryKb() override { return 0; }
    void getAdapterName(char *buffer, size_t size) override;
    bool getMaxTextureSize(int &width, int &height) override;
    bool supportsNonSquareTextures() override { return m_caps.nonSquareTextures; }
    void setMaxFrameRate(int rate) override;
    void resetFrameTimer() override { m_frameTimer.reset(); }
    double getFrameTime() override { return m_frameTimer.frameTime(); }
    void setClearColor(float r, float g, float b, float a) override;
    void setViewTransform(float offsetX, float offsetY, float angleDegrees, float zoom, bool clear) override;
    void resetViewTransform() override { setViewTransform(0, 0, 0, 1, false); }
    void applyWorldMatrix(const KMatrix4 &matrix) override;
    void setClipRect(bool enable, float x1, float y1, float x2, float y2) override;
    void setClipAndWorldMatrix(float x1, float y1, float x2, float y2, const KMatrix4 *world) override;
    // The GL's scissor and model-view matrix were changed behind the window's
    // back: the next clip and world matrix are sent again.
    void forgetAppliedState();
    void begin3D(bool clearDepth, bool writeDepth, int cullMode) override;
    void loadMatrix(int kind, const KMatrix4 &matrix) override;
    void setAmbientLight(float r, float g, float b, float a) override;
    void setLight(int index, const KLight *light) override;
    void setMaterialColor(float r, float g, float b, float a) override;
    void end3D() override;
    void processEvents() override;
    void flipBackBuffer(bool waitForFocus) override;
    void setMessageHook(KMessageHook hook) override { m_proc.setMessageHook(hook); }
    void setEventCallback(KEventCallback callback) override { m_proc.setEventCallback(callback); }
    void showSoftwareCursor(bool show) override { m_softwareCursor = show; }
    bool isSoftwareCursorVisible() override;
    bool saveBackBuffer(const char *path, int formatCode, int width, int height) override;
    void setPixelShader(KPixelShader *shader) override;
    void setPixelShaderConstant(int index, const float *values) override;
    // The texture target draws sample from now: the current pixel shader
    // binds its variant for it (the rectangle twin for rectangle textures).
    void noteTextureTarget(unsigned target);
    bool isTouchInputEnabled() override;
    void setTouchInputEnabled(bool enable) override;
    void leaveFullScreen() override;
    void resetDevice() override {}
    bool isDeviceReady() override { return true; }
    void setPixelsDiscarded(bool discarded) override;
    bool pixelsDiscarded() const { return m_pixelsDiscarded; }
    // Frames put on the screen since the window opened; a frame that shows
    // nothing new is not (frame_journal.h).
    int64_t presentedFrames() const { return m_presentedFrames; }
    KPresentPacer &presentPacer() { return m_presentPacer; }

    // What the renderer's texture, batch and shader classes read.
    const KGLCapabilities &capabilities() const { return m_caps; }
    bool isFullScreen() const { return m_fullScreen; }
    bool hasBars() const { return m_bars; }
    // The picture's lower-left corner in GL window coordinates (y up).
    int getOffsetX() const { return m_offsetX; }
    int getOffsetY() const { return m_offsetY; }
    int getModeWidth() const { return m_modeWidth; }
    int getModeHeight() const { return m_modeHeight; }
    // The size the 2D projection maps: the game size, or a render target's while one is drawn into.
    void setViewSize(int width, int height);
    void setRenderTargetActive(bool active) { m_renderTargetActive = active; }
    bool isRenderTargetActive() const { return m_renderTargetActive; }
    void getClearColor(float colour[4]) const;
    // Makes this window's context current again (after a probe or a render target).
    void makeContextCurrent() { m_native.makeCurrent(); }

    // The picture as 8-bit RGBA rows, top row first (the picture rectangle of the back buffer).
    std::unique_ptr<uint32_t[]> readPicture(int &width, int &height);

private:
    // Whether a clip or a world matrix given now would change nothing.
    bool clipInForce(bool enable, float x1, float y1, float x2, float y2) const;
    bool worldMatrixInForce(const KMatrix4 &matrix) const;
    explicit KWindowGL(bool probe);

    // KWindowProcHost
    bool isFullScreenMode() override { return m_fullScreen; }
    void *nativeHandle() override { return m_native.handle(); }
    void clientCursor(int &x, int &y) override;
    void releaseCursorClip() override { m_native.confineCursor(nullptr); }
    void showAndFocus() override;
    void setSystemCursorShown(bool shown) override;

    bool failCreation(const char *line);
    void cleanUp();
    void applyAspect(int desktopWidth, int desktopHeight);
    void resetAspect();
    // The windowed picture: the windowed size's part of the game coordinates
    // scaled to fit the client area, centred, with bars around it.
    void fitWindowedPicture();
    // The client area changed size: picture, viewport, scissor and pointer
    // mapping follow it.
    void onClientResized(int width, int height);
    void takeClientSize();
    void applyPicture();
    bool cursorOnPicture() const;
    void confineCursor();
    // The mapping that goes with the cursor's confinement; true when it changed.
    bool applyMouseMapping();
    void setupInput();
    void setupInitialState();
    void probeDriver();
    bool checkRequirements();
    void applySwapInterval();
    void setViewport(int x, int y, int width, int height);
    void scissorToPicture();
    void drawBars();
    void waitForFocus();
    void pacePresent(int32_t &now);
    bool softwareCursorDrawn();
    // What the present draws over the frame: the cursor's place (-1 when
    // not drawn), the fade level's bits (0 without a fade), the picture's place.
    using Presentation = std::array<int32_t, 9>;
    Presentation presentation();
    bool holdsNewFrame() const;
    void setShaderConstant(int index, std::array<float, 4> values);
    void applyLight(int index, bool on, KLight light);
    void orthographic(float width, float height, bool yDown);

    bool m_aspectCorrectionAllowed = false;
    bool m_probe = false;
    int m_minTextureSize = 512;
    uint32_t m_requirementFlags = 0;
    platform::GLWindow m_native;
    KMessageTranslator m_translator;
    KWindowProc m_proc{*this};
    int m_gameWidth = 0;
    int m_gameHeight = 0;
    int m_actualWidth = 0;
    int m_actualHeight = 0;
    // The picture's lower-left corner in the GL's window coordinates (y up),
    // and its top edge below the client area's top.
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_offsetTop = 0;
    // The part of the picture the application draws on: all of it in full
    // screen, the windowed size's share of the game coordinates in a window.
    int m_shownWidth = 0;
    int m_shownHeight = 0;
    // The client size asked for in windowed mode (the window size given at
    // creation), and the client area's size as the system reports it.
    int m_windowedWidth = 0;
    int m_windowedHeight = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_viewWidth = 0;
    int m_viewHeight = 0;
    int m_modeWidth = 0;
    int m_modeHeight = 0;
    int m_depth = -1;
    int m_displayFrequency = 60;
    bool m_pillarBox = false;
    bool m_bars = false;
    float m_aspectScale = 1.0f;
    bool m_fullScreen = false;
    bool m_returnToFullScreen = false;
    int m_maxFrameRate = 0;
    KFrameTimer m_frameTimer;
    int64_t m_presentedFrames = 0;
    KPresentPacer m_presentPacer;
    bool m_renderTargetActive = false;
    bool m_pixelsDiscarded = false;
    float m_fadeLevel = 1.0f;
    float m_clearColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool m_clipOn = false;
    // The clip last sent (while m_clipOn) and the world matrix last applied;
    // each is sent again only when it changes or is not known.
    float m_clipRequest[4] = {};
    bool m_clipKnown = false;
    KMatrix4 m_worldMatrix;
    bool m_worldMatrixKnown = false;
    std::wstring m_title;
    std::string m_adapterName;
    int m_maxTextureSize = 0;
    bool m_accelerationProbed = false;
    bool m_accelerated = false;
    KGLCapabilities m_caps;
    bool m_softwareCursor = false;
    KPixelShaderGL *m_pixelShader = nullptr;
    // Constant registers 0 and 1 as last set: callers set them before they
    // make their shader current, so each shader made current loads them.
    static constexpr int kKeptShaderRegisters = 2;
    float m_shaderRegisters[kKeptShaderRegisters][4] = {};
    bool m_shaderRegisterSet[kKeptShaderRegisters] = {};
    unsigned m_textureTarget = 0;
    KMatrix4 m_projection;
    KMatrix4 m_extraProjection;
};

// The OpenGL window whose context is in use; null when none.
KWindowGL *getCurrentGLWindow();
