#pragma once
// The Direct3D 9 window (renderer code 3): one native window, the device that
// draws into it, and what keeps both alive across mode switches and lost
// devices. The device's textures, batches and shaders draw with it; around
// every reset the window has them let go of their device objects and build
// them again.
#include "engine/window/KFrameTimer.h"
#include "engine/window/KMessageTranslator.h"
#include "engine/window/KWindow.h"
#include "engine/window/KWindowProc.h"
#include "engine/window/d3d/d3d9_window_link.h"
#include "platform/d3d/runtime_loader.h"
#include "platform/video/gl_window.h"

#include <cstdint>
#include <string>

class KPixelShaderD3D9;

// The texture and render-target formats the window asks the device about, in
// the order of its log lines and of the texture module's tables.
constexpr int kD3D9FormatRows = 7;
extern const D3DFORMAT kD3D9FormatTable[kD3D9FormatRows];
extern const char *const kD3D9FormatNames[kD3D9FormatRows];

class KWindowD3D9 : public KWindow, public KD3D9WindowLink, private KWindowProcHost {
public:
    KWindowD3D9();
    ~KWindowD3D9() override;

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
    KD3D9ScreenMapping screenMapping() const override;
    bool pixelsDiscarded() const override { return m_pixelsDiscarded; }
    void waitForDeviceRound() override { flipBackBuffer(true); }
    bool waitsAbandoned() override;
    bool getBackBufferAsImage(KImageData &image, int width, int height) override;

    // The steps of creation and of every mode switch.
    void applyAspectCorrection(int desktopWidth, int desktopHeight, int &screenWidth, int &screenHeight);
    void chooseFullScreenFormat();
    // Bits of the depth format chosen for the back buffer; 0 when one was
    // chosen before, or when the device offers none.
    int chooseDepthFormat();
    void setDefaultRenderStates();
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
    static D3DPRESENT_PARAMETERS presentParameters;
    // The desktop's format, the windowed back buffer's.
    static D3DFORMAT desktopFormat;
    // The window last created or rebuilt; null when none.
    static KWindowD3D9 *currentD3D9Window;

protected:
    // What the system answers about the window and time, which the scripted
    // tests give themselves.
    virtual bool windowInForeground() { return m_native.hasFocus(); }
    virtual int32_t clockMs();
    virtual void sleepMs(int ms);

private:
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
    void setPresentationInterval();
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
    void waitForGpu();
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
    IDirect3D9 *m_d3d = nullptr;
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
