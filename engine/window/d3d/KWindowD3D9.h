#pragma once
// The Direct3D 9 window (renderer code 3): the common body with a GPU wait
// through an event query and a capture through a system-memory copy.
#include "engine/window/d3d/KWindowD3DCommon.h"
#include "engine/window/d3d/d3d9_window_traits.h"

extern template class KWindowD3DCommon<KD3D9WindowTraits>;

class KWindowD3D9 : public KWindowD3DCommon<KD3D9WindowTraits> {
public:
    bool getBackBufferAsImage(KImageData &image, int width, int height) override;

    // The window last created or rebuilt; null when none.
    static inline KWindowD3DCommon *&currentD3D9Window = currentWindow;

protected:
    void logCreationStart(int fullScreenWidth, int fullScreenHeight, int windowWidth, int windowHeight,
                          bool windowed) override;
    void choosePresentation() override;
    void logDeviceFailure(HRESULT result) override;
    // With a frame-rate cap in full screen, the CPU waits for the GPU to finish the frame.
    void afterPresent(HRESULT result) override;
};
