#pragma once
// The Direct3D 8 window (renderer code 0): the common body with one game size
// for both modes, a lockable back buffer the CPU reads to wait for the GPU and
// to capture, the desktop's rate pacing windowed frames, and a lost device
// handled only inside the frame: losing the front in full screen minimises
// the game, and the frame after it is back rebuilds the device.
#include "engine/window/d3d/KWindowD3DCommon.h"
#include "engine/window/d3d/d3d8_window_traits.h"

extern template class KWindowD3DCommon<KD3D8WindowTraits>;

class KWindowD3D : public KWindowD3DCommon<KD3D8WindowTraits> {
public:
    // The window-size arguments are not used: the window has the game size in both modes.
    bool createGameWindow(int gameWidth, int gameHeight, int windowWidth, int windowHeight, int depth, bool windowed,
                          const char *title, uint32_t flags) override;
    // The frame resets a lost device itself, so the application never has to.
    void resetDevice() override {}
    bool isDeviceReady() override { return true; }
    bool getBackBufferAsImage(KImageData &image, int width, int height) override;
    void setDefaultRenderStates() override;

    int desktopRefreshRate() const { return m_desktopRefreshRate; }

    // The window last created or rebuilt; null when none.
    static inline KWindowD3DCommon *&currentD3D8Window = currentWindow;

protected:
    // The desktop's display frequency as the system reports it (0 when it does
    // not know, which leaves windowed frames unpaced); the tests give their own.
    virtual int systemDesktopRefreshRate();
    // The taskbar button stops asking for attention; the tests count it.
    virtual void stopTaskbarFlashing();

    void logCreationStart(int fullScreenWidth, int fullScreenHeight, int windowWidth, int windowHeight,
                          bool windowed) override;
    void choosePresentation() override;
    void logDeviceFailure(HRESULT result) override;
    void afterPresent(HRESULT result) override;
    void afterEvents() override;
    void deviceAnswersWhileLost() override;
    int pacingRate() const override;

private:
    int m_desktopRefreshRate = 60;
};
