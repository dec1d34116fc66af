#include "engine/window/texture_link.h"

#include <GL/gl.h>

namespace {
float g_screenHeight = 0.0f;
} // namespace

KGraphic *loadCursorImage(const unsigned char *, size_t)
{
    return nullptr;
}

void drawCursorImage(KGraphic *, float, float) {}

void deleteCursorImage(KGraphic *) {}

void glAttachTextureWindow(KWindowGL *)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void glEndTextureFrame()
{
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void glSetScreenHeight(float height)
{
    g_screenHeight = height;
}

void glFillRectAlpha(float x1, float y1, float x2, float y2, float r, float g, float b, float a)
{
    if (a <= 0.0f)
        return;
    const GLfloat vertices[] = {x1, g_screenHeight - y1, x2, g_screenHeight - y1,
                                x1, g_screenHeight - y2, x2, g_screenHeight - y2};
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(r, g, b, a);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void glReleaseTextureObjects() {}

bool glTestRenderTarget()
{
    return false;
}
