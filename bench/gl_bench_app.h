// The application object of the benchmarks that draw: an OpenGL window of
// the game's logical size or the given one (headless unless SDL_VIDEODRIVER
// says otherwise), one game pixel to one window pixel.
#pragma once

#include "engine/core/factory.h"
#include "engine/window/KWindow.h"
#include "engine/window/gl/KWindowGL.h"
#include "framework/common/app/QvAppBaseDidor.h"

#include <cstdlib>

namespace bench {

class GlBenchApp : public QVCommon::QvAppBaseDidor {
public:
    static constexpr int kWidth = 1366;
    static constexpr int kHeight = 800;

    explicit GlBenchApp(int width = kWidth, int height = kHeight)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SetScreenSize(width, height);
        m_window = createKWindow(K_RENDERER_OPENGL);
        if (m_window && !m_window->createGameWindow(width, height, width, height, -1, true, "bench", 0)) {
            delete m_window;
            m_window = nullptr;
        }
        if (m_window)
            m_window->setViewTransform(0, 0, 0, 1, false);
    }
    bool ready() const { return m_window != nullptr; }
    KWindowGL *window() { return static_cast<KWindowGL *>(m_window); }
};

} // namespace bench
