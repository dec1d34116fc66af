/*
 * Gives each test a window, an application object and a context `screen` drawing on it, with
 * helpers that fill the window, show images and read pixels back. SetUp makes the window before
 * the context, and TearDown lets the application object go last. Colours travel as packed
 * 0xAABBGGRR values: clearTo splits one into channels, pixelAt reads one back, and expectPixels
 * compares the two without alpha. Reading takes the back buffer, so no frame has to be presented
 * first.
 */
#include "framework/common/tests/GraphicsOnGL.h"

#include "engine/core/factory.h"
#include "engine/texture/KGraphic.h"
#include "engine/window/KWindow.h"
#include "framework/common/media/FontManager.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/media/QvImageDidor.h"

#include <GL/gl.h>

#include <cstdlib>

using namespace QVCommon;

namespace {

class WindowedApp : public QvAppBaseDidor {
public:
    WindowedApp(int width, int height)
    {
        SetScreenSize(width, height);
        m_window = createKWindow(K_RENDERER_OPENGL);
        // A window that cannot be made leaves m_window null, which SetUp's assertion turns into a
        // test failure.
        if (m_window && !m_window->createGameWindow(width, height, width, height, -1, true, "graphics test", 0)) {
            delete m_window;
            m_window = nullptr;
        }
        // The caches fonts take their glyph pages from.
        m_imageManager = new ImageManager;
        m_fontManager = new FontManager;
    }
};

} // namespace

void GraphicsOnGL::SetUp()
{
    m_app = std::make_unique<WindowedApp>(kWidth, kHeight);
    // A failure returns from SetUp with `screen` still null; TearDown runs all the same, and
    // resetting an empty pointer does nothing.
    ASSERT_NE(m_app->GetWindow(), nullptr);
    m_app->GetWindow()->setViewTransform(0, 0, 0, 1, false);
    screen.reset(CreateGraphics(nullptr));
    clearTo(rgba(0, 0, 0));
}

void GraphicsOnGL::TearDown()
{
    screen.reset();
    Graphics::EndCurrentTarget();
    m_app.reset();
}

void clearTo(uint32_t colour)
{
    // glClear obeys the scissor box, so a clip left on by earlier drawing would keep part of the
    // old picture.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(channel(colour, 0) / 255.0f, channel(colour, 1) / 255.0f, channel(colour, 2) / 255.0f,
                 channel(colour, 3) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

uint32_t pixelAt(int x, int y)
{
    // The bytes arrive as R, G, B, A, which a little-endian machine reads as 0xAABBGGRR.
    uint32_t pixel = 0;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // The GL counts rows from the bottom.
    glReadPixels(x, GraphicsOnGL::kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

std::unique_ptr<CImageBase> GraphicsOnGL::makeTarget(int width, int height)
{
    auto image = std::make_unique<QvImageDidor>();
    EXPECT_TRUE(image->MakeRenderTarget(width, height, true, true, false));
    image->MarkForClear();
    return image;
}

std::unique_ptr<CImageBase> GraphicsOnGL::makeFilledImage(int width, int height, uint32_t colour)
{
    auto image = std::make_unique<QvImageDidor>();
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, colour);
    image->SetBits(pixels.data(), width, height);
    image->SetNoFiltering(true);
    return image;
}

void GraphicsOnGL::showOnScreen(CImageBase *image, int x, int y)
{
    // Ends an open render target, which may be `image` itself, so that the drawing lands on the
    // window.
    screen->PrepareTarget();
    KGraphic *texture = ToImageDidor(image)->GetGraphic();
    texture->setAlphaMode(1);
    texture->setBlitColor(1, 1, 1, 1);
    texture->drawImageBlended(0, 0, static_cast<float>(image->GetWidth()), static_cast<float>(image->GetHeight()),
                              static_cast<short>(x), static_cast<short>(y), false, false);
}

bool sameColour(uint32_t a, uint32_t b, int tolerance)
{
    // Channels 0 to 2 are red, green and blue; alpha is left out.
    for (int c = 0; c < 3; ++c)
        if (std::abs(channel(a, c) - channel(b, c)) > tolerance)
            return false;
    return true;
}

void expectPixels(const std::vector<Probe> &probes, const std::string &label, int tolerance)
{
    for (const Probe &p : probes) {
        uint32_t actual = pixelAt(p.x, p.y);
        EXPECT_TRUE(sameColour(actual, p.colour, tolerance))
            << label << ": pixel " << p.x << "," << p.y << " is " << std::hex << actual << " not " << p.colour;
    }
}
