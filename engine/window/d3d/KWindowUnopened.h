/*
 * Overrides the KWindow calls mostly with inline stubs: drawing, device and mode calls do nothing,
 * and most queries return fixed values. The state added here is two flags, one for quitting and
 * one for touch input, which setters change and getters read back. Apart from these flags, no
 * inline answer depends on an earlier call.
 */
#pragma once
// A window whose device is never opened: the application's test windows build
// on it. Every slot answers as a window that was never created; only the
// desktop queries give real values, since the application asks them before
// creation.
#include "engine/window/KWindow.h"

class KWindowUnopened : public KWindow {
public:
    void enableAspectCorrection(bool) override {}
    void setRequirements(int, uint32_t, uint32_t) override {}
    int getDesktopWidth() override;
    int getDesktopHeight() override;
    int getDisplayFrequency() override { return 60; }
    bool isWindowSizeAvailable(int clientWidth, int clientHeight) override;
    // Nothing is switched. Asking for windowed mode (false) gives true, and asking for full screen
    // (true) gives false.
    bool toggleFullScreen(bool fullScreen) override { return !fullScreen; }
    void setTitle(const char *) override {}
    void setFadeLevel(float) override {}
    bool isQuit() override { return m_quit; }
    void setQuit(bool quit) override { m_quit = quit; }
    // Raises the same flag as setQuit(true), so isQuit is true afterwards until setQuit(false)
    // clears it.
    void terminate() override { m_quit = true; }
    bool hasFocus() override { return false; }
    void *getWindowHandle() override { return nullptr; }
    bool isAccelerated() override { return true; }
    bool isAspectCorrected() override { return false; }
    void minimize() override {}
    void restore() override {}
    int getWindowWidth() override { return 0; }
    int getWindowHeight() override { return 0; }
    int getActualWidth() override { return 0; }
    int getActualHeight() override { return 0; }
    // The answer is -1 here, while the size and memory queries give 0, so a caller cannot test
    // them all for one value.
    int getDepth() override { return -1; }
    int getVideoMemoryKb() override { return 0; }
    int getAvailableTextureMemoryKb() override { return 0; }
    void getAdapterName(char *buffer, size_t size) override;
    bool getMaxTextureSize(int &width, int &height) override;
    bool supportsNonSquareTextures() override { return false; }
    void setMaxFrameRate(int) override {}
    void resetFrameTimer() override {}
    // A constant with no clock behind it: 1000.0 / 60.0 is about 16.67, which agrees with the 60
    // from getDisplayFrequency.
    double getFrameTime() override { return 1000.0 / 60.0; }
    void setClearColor(float, float, float, float) override {}
    void setViewTransform(float, float, float, float, bool) override {}
    void resetViewTransform() override {}
    void applyWorldMatrix(const KMatrix4 &) override {}
    void setClipRect(bool, float, float, float, float) override {}
    void begin3D(bool, bool, int) override {}
    void loadMatrix(int, const KMatrix4 &) override {}
    void setAmbientLight(float, float, float, float) override {}
    void setLight(int, const KLight *) override {}
    void setMaterialColor(float, float, float, float) override {}
    void end3D() override {}
    void processEvents() override {}
    void flipBackBuffer(bool) override {}
    void setMessageHook(KMessageHook) override {}
    void setEventCallback(KEventCallback) override {}
    void showSoftwareCursor(bool) override {}
    bool isSoftwareCursorVisible() override { return false; }
    bool saveBackBuffer(const char *, int, int, int) override { return false; }
    void setPixelShader(KPixelShader *) override {}
    void setPixelShaderConstant(int, const float *) override {}
    bool isTouchInputEnabled() override { return m_touchInput; }
    // The choice is only remembered for isTouchInputEnabled; nothing reaches the platform.
    void setTouchInputEnabled(bool enable) override { m_touchInput = enable; }
    void leaveFullScreen() override {}
    void resetDevice() override {}
    // True with no device behind it, so a loop that waits for readiness ends at once;
    // getWindowHandle still gives null.
    bool isDeviceReady() override { return true; }
    void setPixelsDiscarded(bool) override {}

private:
    // Raised only through terminate or setQuit, since processEvents is empty and handles no close
    // request.
    bool m_quit = false;
    bool m_touchInput = false;
};
