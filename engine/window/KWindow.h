#pragma once
// The engine's game window: one native window with one rendering device, built
// by createKWindow for one renderer. All drawing and event coordinates are in
// game coordinates (the size given to createGameWindow).
#include "engine/core/KMatrix4.h"
#include "engine/core/KObjectListable.h"
#include "engine/window/KEvent.h"

#include <cstddef>
#include <cstdint>

class KPixelShader;

// One fixed-function light for setLight.
struct KLight {
    int32_t kind = 0; // 1 directional, anything else positional
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float dirX = 0.0f, dirY = 0.0f, dirZ = 0.0f;
    float constantAttenuation = 1.0f, linearAttenuation = 0.0f, quadraticAttenuation = 0.0f;
};

// setRequirements flag: the window must offer render targets.
constexpr uint32_t K_REQUIRE_RENDER_TARGETS = 1;

class KWindow : public KObjectBase {
public:
    // Releases the device and its resources, restores the display mode, destroys the native window.
    ~KWindow() override = default;

    virtual void enableAspectCorrection(bool enable) = 0;
    virtual void setRequirements(int minTextureSize, uint32_t minVideoMemory, uint32_t flags) = 0;
    virtual int getDesktopWidth() = 0;
    virtual int getDesktopHeight() = 0;
    virtual int getDisplayFrequency() = 0;
    // True when a captioned window around that client area fits on the desktop.
    virtual bool isWindowSizeAvailable(int clientWidth, int clientHeight) = 0;
    // depth -1 takes the desktop's. In windowed mode the client area is
    // windowWidth x windowHeight, and the application draws its picture on
    // that top-left part of the game coordinates. On failure everything is
    // released and false returned.
    virtual bool createGameWindow(int gameWidth, int gameHeight, int windowWidth, int windowHeight, int depth,
                                  bool windowed, const char *title, uint32_t flags) = 0;
    // True when the requested mode is reached or already active.
    virtual bool toggleFullScreen(bool fullScreen) = 0;
    virtual void setTitle(const char *title) = 0;
    // Below 1 the presented frame is covered with black at opacity 1 - level.
    virtual void setFadeLevel(float level) = 0;
    virtual bool isQuit() = 0;
    virtual void setQuit(bool quit) = 0;
    // Sets the quit flag and posts the quit message.
    virtual void terminate() = 0;
    virtual bool hasFocus() = 0;
    virtual void *getWindowHandle() = 0;
    virtual bool isAccelerated() = 0;
    virtual bool isAspectCorrected() = 0;
    virtual void minimize() = 0;
    virtual void restore() = 0;
    virtual int getWindowWidth() = 0;
    virtual int getWindowHeight() = 0;
    // Size of the picture rectangle.
    virtual int getActualWidth() = 0;
    virtual int getActualHeight() = 0;
    virtual int getDepth() = 0;
    virtual int getVideoMemoryKb() = 0;
    virtual int getAvailableTextureMemoryKb() = 0;
    // Copies the adapter description, always terminated.
    virtual void getAdapterName(char *buffer, size_t size) = 0;
    virtual bool getMaxTextureSize(int &width, int &height) = 0;
    virtual bool supportsNonSquareTextures() = 0;
    // > 0 caps presents per second; < 0 presents without waiting for vertical blank.
    virtual void setMaxFrameRate(int rate) = 0;
    virtual void resetFrameTimer() = 0;
    // Average of the recent frame times in ms; 1000/60 when nothing is measured.
    virtual double getFrameTime() = 0;
    virtual void setClearColor(float r, float g, float b, float a) = 0;
    // 2D projection for all later drawing: offset, rotation about the view centre, zoom.
    virtual void setViewTransform(float offsetX, float offsetY, float angleDegrees, float zoom, bool clear) = 0;
    virtual void resetViewTransform() = 0;
    virtual void applyWorldMatrix(const KMatrix4 &matrix) = 0;
    virtual void setClipRect(bool enable, float x1, float y1, float x2, float y2) = 0;
    // What a drawing context gives before every draw: the clip, then the
    // world matrix (left as it is for null). A window may leave out at once
    // what is in force already.
    virtual void setClipAndWorldMatrix(float x1, float y1, float x2, float y2, const KMatrix4 *world)
    {
        setClipRect(true, x1, y1, x2, y2);
        if (world)
            applyWorldMatrix(*world);
    }
    // cullMode 0 none, 1 clockwise front faces, 2 counter-clockwise front faces.
    virtual void begin3D(bool clearDepth, bool writeDepth, int cullMode) = 0;
    // kind 0 projection, 1 extra projection factor, 2 model-view.
    virtual void loadMatrix(int kind, const KMatrix4 &matrix) = 0;
    virtual void setAmbientLight(float r, float g, float b, float a) = 0;
    // Null switches light `index` off.
    virtual void setLight(int index, const KLight *light) = 0;
    virtual void setMaterialColor(float r, float g, float b, float a) = 0;
    virtual void end3D() = 0;
    // Handles every pending native message; each gives at most the events of the window procedure.
    virtual void processEvents() = 0;
    virtual void flipBackBuffer(bool waitForFocus) = 0;
    virtual void setMessageHook(KMessageHook hook) = 0;
    virtual void setEventCallback(KEventCallback callback) = 0;
    virtual void showSoftwareCursor(bool show) = 0;
    // The application draws its own cursor image only when this is true.
    virtual bool isSoftwareCursorVisible() = 0;
    // width or height 0 stands for the game size.
    virtual bool saveBackBuffer(const char *path, int formatCode, int width, int height) = 0;
    virtual void setPixelShader(KPixelShader *shader) = 0;
    virtual void setPixelShaderConstant(int index, const float *values) = 0;
    virtual bool isTouchInputEnabled() = 0;
    virtual void setTouchInputEnabled(bool enable) = 0;
    // When full screen: windowed now, full screen again at the next flipBackBuffer.
    virtual void leaveFullScreen() = 0;
    virtual void resetDevice() = 0;
    virtual bool isDeviceReady() = 0;
    // While set, drawing goes through every step but writes no pixels; a
    // renderer that cannot leave the pixels out draws them as usual.
    virtual void setPixelsDiscarded(bool discarded) = 0;
};

// The window of any renderer that was last created or switched successfully; null when none.
KWindow *getCurrentKWindow();
void setCurrentKWindow(KWindow *window);

// Set by the application while it draws its own cursor; the window keeps the
// system cursor hidden over its client area while it is set.
bool isSystemCursorHidden();
void setSystemCursorHidden(bool hidden);
