#pragma once
// The body both Direct3D windows share (one native window, the device that
// draws into it, and what keeps both alive across mode switches and lost
// devices), over the traits of a Direct3D version: its interfaces, the
// texture, batch and shader classes its device feeds, and the forms its log
// lines and calls take. Each window adds the hooks where the versions differ.
// The device's textures, batches and shaders draw with it; around every
// reset the window has them let go of their device objects and build them
// again.
#include "engine/window/KFrameTimer.h"
#include "engine/window/KMessageTranslator.h"
#include "engine/window/KWindow.h"
#include "engine/window/KWindowProc.h"
#include "engine/window/d3d/back_buffer_capture.h"
#include "engine/window/d3d/d3d_window_link.h"
#include "platform/d3d/runtime_loader.h"
#include "platform/video/gl_window.h"

#include <cstdint>
#include <string>

// The texture and render-target formats the window asks the device about, in
// the order of its log lines and of the texture module's tables.
constexpr int kD3D9FormatRows = 7;
extern const D3DFORMAT kD3D9FormatTable[kD3D9FormatRows];
extern const char *const kD3D9FormatNames[kD3D9FormatRows];

template <class Traits>
class KWindowD3DCommon : public KWindow, public Traits::WindowLink, private KWindowProcHost {
protected:
    using Link = typename Traits::WindowLink;
    using Direct3D = typename Traits::Direct3D;
    using Graphic = typename Traits::Graphic;
    using Batch = typename Traits::Batch;
    using Shader = typename Traits::Shader;

public:
    using Parameters = typename Traits::PresentParameters;
    using Link::clearColour;
    using Link::device;
    using Link::deviceLost;
    using Link::drawingHeight;
    using Link::drawingWidth;
    using Link::maxTextureHeight;
    using Link::maxTextureWidth;
    using Link::nonSquareTextures;
    using Link::renderingToTarget;
    using Link::renderTargetFormats;
    using Link::surfaceHeight;
    using Link::surfaceWidth;
    using Link::textureFormats;
    using Link::usesDepthBuffer;

    KWindowD3DCommon();
    ~KWindowD3DCommon() override;

    void enableAspectCorrection(bool enable) override { m_aspectCorrectionAllowed = enable; }
    void setRequirements(int minTextureSize, uint32_t minVideoMemory, uint32_t flags) override;
    int getDesktopWidth() override;
    int getDesktopHeight() override;
    int getDisplayFrequency() override;
    bool isWindowSizeAvailable(int clientWidth, int clientHeight) override;
    bool createGameWindow(int fullScreenWidth, int fullScreenHeight, int windowWidth, int windowHeight, int depth,
                          bool windowed, const char *title, uint32_t flags) override;
    bool toggleFullScreen(bool fullScreen) override;
    void setTitle(const char *title) override;
    void setFadeLevel(float level) override { m_fadeLevel = level; }
    bool isQuit() override { return m_proc.isQuit(); }
    void setQuit(bool quit) override { m_proc.setQuit(quit); }
    void terminate() override { m_proc.setQuit(true); }
    bool hasFocus() override { return m_native.exists() && windowInForeground(); }
    void *getWindowHandle() override { return m_native.handle(); }
    bool isAccelerated() override { return true; }
    bool isAspectCorrected() override { return m_aspectCorrected; }
    void minimize() override { m_native.minimize(); }
    void restore() override { m_native.restore(); }
    int getWindowWidth() override { return gameWidth(); }
    int getWindowHeight() override { return gameHeight(); }
    int getActualWidth() override { return m_actualWidth; }
    int getActualHeight() override { return m_actualHeight; }
    int getDepth() override { return m_actualDepth; }
    int getVideoMemoryKb() override;
    int getAvailableTextureMemoryKb() override;
    void getAdapterName(char *buffer, size_t size) override;
    bool getMaxTextureSize(int &width, int &height) override;
    bool supportsNonSquareTextures() override { return nonSquareTextures; }
    void setMaxFrameRate(int rate) override;
    void resetFrameTimer() override { m_frameTimer.reset(); }
    double getFrameTime() override { return m_frameTimer.frameTime(); }
    void setClearColor(float r, float g, float b, float a) override;
    void setViewTransform(float offsetX, float offsetY, float angleDegrees, float zoom, bool clear) override;
    void resetViewTransform() override { setViewTransform(0, 0, 0, 1, false); }
    void applyWorldMatrix(const KMatrix4 &matrix) override;
    void setClipRect(bool enable, float x1, float y1, float x2, float y2) override;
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
    bool isSoftwareCursorVisible() override { return !m_proc.isSystemCursorShownOverFrame() && hasFocus(); }
    bool saveBackBuffer(const char *path, int formatCode, int width, int height) override;
    void setPixelShader(KPixelShader *shader) override;
    void setPixelShaderConstant(int index, const float *values) override;
    bool isTouchInputEnabled() override { return m_touchInput; }
    void setTouchInputEnabled(bool enable) override;
    void leaveFullScreen() override;
    void resetDevice() override;
    bool isDeviceReady() override;
    void setPixelsDiscarded(bool discarded) override { m_pixelsDiscarded = discarded; }

    // What the textures and batches ask of the window.
    D3DVIEWPORT9 gameViewport() const override;
    KD3DScreenMapping screenMapping() const override;
    bool pixelsDiscarded() const override { return m_pixelsDiscarded; }
    void waitForDeviceRound() override { flipBackBuffer(true); }
    bool waitsAbandoned() override;

    // The steps of creation and of every mode switch.
    void applyAspectCorrection(int desktopWidth, int desktopHeight, int &screenWidth, int &screenHeight);
    void chooseFullScreenFormat();
    // Bits of the depth format chosen for the back buffer; 0 when one was
    // chosen before, or when the device offers none.
    int chooseDepthFormat();
    virtual void setDefaultRenderStates();
    // Lets go of the device, the runtime and the native window; may run any
    // number of times.
    void cleanup();

    bool isFullScreen() const { return m_fullScreen; }
    bool hasBars() const { return m_barsActive; }
    float aspectScale() const { return m_aspectScale; }
    int offsetX() const { return m_offsetX; }
    int offsetY() const { return m_offsetY; }
    bool isInsideScene() const { return m_insideScene; }
    uint32_t clearColor() const { return clearColour; }

    // No KWindow operation asks for it: render targets with depth and 3D
    // drawing with depth test need it set before creation.
    bool depthBufferWanted = false;

    // The one parameter record of CreateDevice and of every Reset.
    static inline Parameters presentParameters{};
    // The desktop's format, the windowed back buffer's.
    static inline D3DFORMAT desktopFormat = D3DFMT_UNKNOWN;
    // The window last created or rebuilt; null when none.
    static inline KWindowD3DCommon *currentWindow = nullptr;

protected:
    // Where the versions differ: the first line of creation, the swap and
    // interval of the mode and frame rate, CreateDevice's failure line, the
    // wait after a present, what follows the frame's events, a device that
    // answers again while marked lost, and the rate frames are paced to.
    virtual void logCreationStart(int fullScreenWidth, int fullScreenHeight, int windowWidth, int windowHeight,
                                  bool windowed) = 0;
    virtual void choosePresentation() = 0;
    virtual void logDeviceFailure(HRESULT result) = 0;
    virtual void afterPresent(HRESULT result) = 0;
    virtual void afterEvents() {}
    virtual void deviceAnswersWhileLost() {}
    virtual int pacingRate() const { return m_maxFrameRate; }
    // The actual area of a locked back buffer as the image, rescaled to
    // width x height; false (logged) for a format the copy cannot read.
    bool captureLockedBackBuffer(const KLockedSurface &surface, KImageData &image, int width, int height);
    // The back buffer and its description for a capture, or null (logged).
    typename Traits::Surface *backBufferToCapture(D3DSURFACE_DESC &desc);

    // What the system answers about the window and time, which the scripted
    // tests give themselves.
    virtual bool windowInForeground() { return m_native.hasFocus(); }
    virtual int32_t clockMs();
    virtual void sleepMs(int ms);

    // KWindowProcHost
    bool isFullScreenMode() override { return m_fullScreen; }
    void *nativeHandle() override { return m_native.handle(); }
    void clientCursor(int &x, int &y) override;
    void releaseCursorClip() override { m_native.confineCursor(nullptr); }
    void showAndFocus() override;
    void setSystemCursorShown(bool shown) override;

    // The game size of the mode.
    int gameWidth() const { return m_fullScreen ? m_fullScreenWidth : m_windowedWidth; }
    int gameHeight() const { return m_fullScreen ? m_fullScreenHeight : m_windowedHeight; }
    bool failCreation();
    bool failCreation(const char *line);
    bool createDevice(DWORD behaviour);
    void readAdapterIdentifier();
    bool readDeviceCaps();
    void readFormatSupport();
    bool checkRequirements(uint32_t videoMemory);
    void updateActualDepth();
    void clearAndPresentTwice(DWORD colour);
    HRESULT setViewport(int x, int y, int width, int height);
    void setGameViewport();
    // Outside a render target, the actual area: the game's viewport.
    void setClipViewportOff();
    void sendProjectionAndView(const float *projection, const float *view);
    // The cursor kept on the picture in full screen; true when the mouse
    // mapping changed.
    bool confineFullScreenCursor();
    bool cursorOnActualArea() const;
    // The mouse in game coordinates, each cut to a signed 16-bit value.
    static void rememberMouse(int16_t &x, int16_t &y);
    void drawBars();
    void waitForFocus();

    // The two halves of every reset.
    void releaseBeforeReset();
    void rebuildAfterReset(DWORD clearColour, bool clearLostFlag, bool logViewport);
    void attachModules();
    // TestCooperativeLevel until the device can be reset; false when the
    // game stops meanwhile.
    bool waitForResettableDevice(const char *operation);
    // Reset until it succeeds; false when the game stops meanwhile, or after
    // `attempts` failures when that is above 0 (`attempts` then holds the
    // failing count, else the successful attempt's number).
    bool resetUntilDone(const char *operation, int limit, int &attempts, HRESULT &lastResult);
    void beginNextScene();

    bool m_aspectCorrectionAllowed = false;
    int m_minTextureSize = 512;
    uint32_t m_minVideoMemory = 4194304;
    uint32_t m_requirementFlags = 0;
    platform::d3d::LoadedLibrary *m_library = nullptr;
    Direct3D *m_d3d = nullptr;
    bool m_insideScene = false;
    platform::GLWindow m_native;
    KMessageTranslator m_translator;
    KWindowProc m_proc{*this};
    bool m_inputOwned = false;
    int m_windowedWidth = 0;
    int m_windowedHeight = 0;
    int m_fullScreenWidth = 0;
    int m_fullScreenHeight = 0;
    int m_actualWidth = 0;
    int m_actualHeight = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_requestedDepth = -1;
    int m_actualDepth = -1;
    int m_displayFrequency = 60;
    bool m_aspectCorrected = false;
    bool m_barsActive = false;
    float m_aspectScale = 1.0f;
    bool m_fullScreen = false;
    bool m_returnToFullScreen = false;
    int m_maxFrameRate = 0;
    KFrameTimer m_frameTimer;
    float m_fadeLevel = 1.0f;
    bool m_clipActive = false;
    float m_clip[4] = {};
    std::wstring m_title;
    std::string m_adapterDescription;
    uint32_t m_textureMemory = 0;
    bool m_softwareCursor = false;
    KPixelShader *m_pixelShader = nullptr;
    bool m_touchInput = false;
    bool m_pixelsDiscarded = false;
    // The centring, rotation, zoom and offset of the last view transform, or
    // the caller's world matrix with the centring; the clip builds on it.
    float m_baseView[16] = {};
};
