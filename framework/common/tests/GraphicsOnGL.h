#pragma once
// An application object over a real OpenGL window (headless under
// SDL_VIDEODRIVER=offscreen) whose logical screen is the window, one game
// pixel to one window pixel, so that tests draw through Graphics and read
// the picture back from the back buffer.
#include "engine/tests/ScopedRendererCode.h"
#include "testsupport/PixelColours.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/media/CImageBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GraphicsOnGL : public ::testing::Test {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

protected:
    void SetUp() override;
    void TearDown() override;

    // A render-target image of that size, cleared at its first use.
    static std::unique_ptr<QVCommon::CImageBase> makeTarget(int width, int height);
    // An image of one colour, drawn unsmoothed.
    static std::unique_ptr<QVCommon::CImageBase> makeFilledImage(int width, int height, uint32_t colour);
    // Draws an image's texture 1:1 on the window at (x, y), blended.
    void showOnScreen(QVCommon::CImageBase *image, int x, int y);

    // The context drawing straight to the window.
    std::unique_ptr<QVCommon::Graphics> screen;

private:
    ScopedRendererCode m_rendererCode;
    std::unique_ptr<QVCommon::QvAppBaseDidor> m_app;
};

// Fills the window's whole picture with a colour 0xAABBGGRR.
void clearTo(uint32_t colour);
// The window's pixel 0xAABBGGRR at (x, y), counted from the top.
uint32_t pixelAt(int x, int y);

// The colour 0xAABBGGRR of r, g, b, a bytes.
constexpr uint32_t rgba(int r, int g, int b, int a = 255)
{
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
           static_cast<uint32_t>(a) << 24;
}


// True when red, green and blue differ by at most `tolerance`.
bool sameColour(uint32_t a, uint32_t b, int tolerance = 0);

// A window pixel and the colour expected there.
struct Probe {
    int x, y;
    uint32_t colour;
};
void expectPixels(const std::vector<Probe> &probes, const std::string &label, int tolerance = 1);
