/*
 * Opens a real OpenGL window before a test and destroys it afterwards, and gives tests helpers to
 * clear, draw and read the picture back. Coordinates count from the top left and are turned over
 * for the GL in readBack(). The capabilities in glDrawState() are shared with the texture layer:
 * SetUp() checks them once the window exists, and forceCapabilities() overwrites them.
 */
#include "GLTestWindow.h"

#include "engine/core/factory.h"
#include "engine/texture/gl_draw_state.h"
#include "engine/window/gl/KWindowGL.h"
#include "platform/video/gl_window.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>

void GLTestWindow::SetUp()
{
    m_window.reset(static_cast<KWindowGL *>(createKWindow(K_RENDERER_OPENGL)));
    ASSERT_NE(m_window, nullptr);
    ASSERT_TRUE(m_window->createGameWindow(kWidth, kHeight, kWidth, kHeight, -1, true, "texture test", 0));
    const KGLCapabilities &caps = glDrawState().caps;
    ASSERT_TRUE(caps.nonSquareTextures && caps.multitexture && caps.renderTargets && caps.vertexBuffers)
        << "the test driver offers every capability; tests switch them off themselves";
    m_window->setViewTransform(0, 0, 0, 1, false);
}

void GLTestWindow::TearDown()
{
    m_window.reset();
}

void GLTestWindow::forceCapabilities(bool rectangleTextures, bool multitexture)
{
    glDrawState().caps.nonSquareTextures = rectangleTextures;
    glDrawState().caps.multitexture = multitexture;
}

void GLTestWindow::clearTo(uint32_t colour)
{
    // glClear obeys the scissor box, so one left on by earlier drawing would keep part of the old
    // picture. It stays off afterwards.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(channel(colour, 0) / 255.0f, channel(colour, 1) / 255.0f, channel(colour, 2) / 255.0f,
                 channel(colour, 3) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<uint32_t> GLTestWindow::readBack(int x, int y, int w, int h)
{
    std::vector<uint32_t> rows(static_cast<size_t>(w) * h);
    // The vector holds rows of w * 4 bytes without padding; an alignment of 8 left set would pad
    // odd widths and write past its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // y counts from the top but the GL counts from the bottom: y = 10 and h = 20 start at 600 - 10
    // - 20 = 570.
    glReadPixels(x, kHeight - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // The GL reads bottom-up.
    std::vector<uint32_t> picture(rows.size());
    for (int row = 0; row < h; ++row)
        std::copy_n(rows.begin() + static_cast<size_t>(h - 1 - row) * w, w,
                    picture.begin() + static_cast<size_t>(row) * w);
    return picture;
}

uint32_t GLTestWindow::pixelAt(int x, int y)
{
    return readBack(x, y, 1, 1)[0];
}

GLuint GLTestWindow::primitivesGivenWhileDiscarding(const std::function<void()> &draw)
{
    const auto genQueries = reinterpret_cast<PFNGLGENQUERIESPROC>(platform::glProcAddress("glGenQueries"));
    const auto beginQuery = reinterpret_cast<PFNGLBEGINQUERYPROC>(platform::glProcAddress("glBeginQuery"));
    const auto endQuery = reinterpret_cast<PFNGLENDQUERYPROC>(platform::glProcAddress("glEndQuery"));
    const auto queryResult =
        reinterpret_cast<PFNGLGETQUERYOBJECTUIVPROC>(platform::glProcAddress("glGetQueryObjectuiv"));
    const auto deleteQueries = reinterpret_cast<PFNGLDELETEQUERIESPROC>(platform::glProcAddress("glDeleteQueries"));
    if (!genQueries || !beginQuery || !endQuery || !queryResult || !deleteQueries) {
        ADD_FAILURE() << "the driver has no queries";
        return 0;
    }
    GLuint query = 0;
    genQueries(1, &query);
    // Primitives are counted before rasterisation, so discarding pixels does not lower the number.
    // Discarding is switched off again before the return, so later drawing shows.
    m_window->setPixelsDiscarded(true);
    beginQuery(GL_PRIMITIVES_GENERATED, query);
    draw();
    endQuery(GL_PRIMITIVES_GENERATED);
    m_window->setPixelsDiscarded(false);
    GLuint primitives = 0;
    // Asking for GL_QUERY_RESULT waits until the GL has finished counting, so no polling is
    // needed.
    queryResult(query, GL_QUERY_RESULT, &primitives);
    deleteQueries(1, &query);
    return primitives;
}

std::unique_ptr<KGraphic> GLTestWindow::makeTexture(const std::vector<uint32_t> &pixels, int w, int h, bool tiled,
                                                    const KTileRecord *plan)
{
    std::unique_ptr<KGraphic> texture(createKGraphic());
    EXPECT_NE(texture, nullptr);
    // EXPECT does not end the test, so a null texture must be skipped here and is passed on to the
    // caller.
    if (texture) {
        EXPECT_TRUE(texture->loadPixels(pixels.data(), w, h, true, true, tiled, plan));
    }
    return texture;
}

bool sameColour(uint32_t a, uint32_t b, int tolerance)
{
    // Channels 0 to 2 are red, green and blue; alpha, channel 3, is left out.
    for (int c = 0; c < 3; ++c)
        if (std::abs(channel(a, c) - channel(b, c)) > tolerance)
            return false;
    return true;
}
