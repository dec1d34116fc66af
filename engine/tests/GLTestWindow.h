#pragma once
// A real OpenGL window (headless under SDL_VIDEODRIVER=offscreen) for tests that
// draw through the texture layer and read the picture back from the back buffer.
#include "engine/tests/ScopedRendererCode.h"
#include "testsupport/PixelColours.h"
#include "engine/texture/KGraphic.h"
#include "engine/window/gl/KWindowGL.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GLTestWindow : public ::testing::Test {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    void SetUp() override;
    void TearDown() override;

    // Switches the capabilities the texture layer sees (the driver has them all).
    static void forceCapabilities(bool rectangleTextures, bool multitexture);

    // Fills the whole picture with a colour 0xAABBGGRR.
    static void clearTo(uint32_t colour);
    // The picture rectangle (x, y)-(x + w, y + h), top row first, pixels 0xAABBGGRR.
    static std::vector<uint32_t> readBack(int x, int y, int w, int h);
    static uint32_t pixelAt(int x, int y);
    // The primitives the GL was given while `draw` ran with the window
    // discarding every pixel.
    GLuint primitivesGivenWhileDiscarding(const std::function<void()> &draw);

    // A texture of the window's renderer holding the pixels.
    static std::unique_ptr<KGraphic> makeTexture(const std::vector<uint32_t> &pixels, int w, int h,
                                                 bool tiled = false, const KTileRecord *plan = nullptr);

    KWindowGL *window() const { return m_window.get(); }

private:
    ScopedRendererCode m_rendererCode;
    std::unique_ptr<KWindowGL> m_window;
};

// True when red, green and blue differ by at most `tolerance`.
bool sameColour(uint32_t a, uint32_t b, int tolerance = 0);
