#include "engine/texture/gl_draw_state.h"

#include "engine/window/gl/KWindowGL.h"

#include <algorithm>

namespace {
KGLDrawState g_state;
} // namespace

KGLDrawState &glDrawState()
{
    return g_state;
}

void resetDrawCache()
{
    g_state.boundName = 0;
    g_state.boundTarget = 0;
    g_state.divisorX = 1.0f;
    g_state.divisorY = 1.0f;
    g_state.blending = -1;
    g_state.blendSource = 0;
    g_state.blendDestination = 0;
    g_state.colourNotWhite = false;
    g_state.arrayOwner = nullptr;
}

void resetDrawGLState()
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, g_state.vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, g_state.texCoords);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void disableTexturing()
{
    if (g_state.boundTarget != 0)
        switchTexturingOff();
}

void switchTexturingOff()
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    g_state.boundName = 0;
    g_state.boundTarget = 0;
    g_state.divisorX = 1.0f;
    g_state.divisorY = 1.0f;
}

void bindTextureName(GLenum target, GLuint name, float divisorX, float divisorY)
{
    if (g_state.boundTarget == 0)
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    if (g_state.boundTarget != target) {
        glDisable(target == GL_TEXTURE_2D ? GL_TEXTURE_RECTANGLE : GL_TEXTURE_2D);
        glEnable(target);
    }
    glBindTexture(target, name);
    if (g_state.window)
        g_state.window->noteTextureTarget(target);
    g_state.boundName = name;
    g_state.boundTarget = target;
    g_state.divisorX = divisorX;
    g_state.divisorY = divisorY;
}

void setBlendPair(GLenum source, GLenum destination)
{
    if (g_state.blending != 1) {
        glEnable(GL_BLEND);
        g_state.blending = 1;
    }
    if (g_state.blendSource == source && g_state.blendDestination == destination)
        return;
    glBlendFunc(source, destination);
    g_state.blendSource = source;
    g_state.blendDestination = destination;
}

void setFlatBlend(GLenum source, GLenum destination, float alpha)
{
    const bool keepsSource = source == GL_SRC_ALPHA || source == GL_ONE;
    const bool dropsTarget = destination == GL_ONE_MINUS_SRC_ALPHA || destination == GL_ZERO;
    if (alpha >= 1.0f && keepsSource && dropsTarget)
        setBlendingOff();
    else
        setBlendPair(source, destination);
}

void setBlendingOff()
{
    if (g_state.blending != 0) {
        glDisable(GL_BLEND);
        g_state.blending = 0;
    }
}

void setDrawColour(float r, float g, float b, float a)
{
    glColor4f(r, g, b, a);
    g_state.colourNotWhite = true;
}

void resetDrawColour()
{
    if (!g_state.colourNotWhite)
        return;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    g_state.colourNotWhite = false;
}

void claimClientArrays()
{
    if (!g_state.arrayOwner)
        return;
    g_state.arrayOwner = nullptr;
    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, g_state.vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, g_state.texCoords);
}

void drawSharedArrays(GLenum mode, int count)
{
    claimClientArrays();
    if (!drawsDiscarded())
        glDrawArrays(mode, 0, count);
}

bool drawsDiscarded()
{
    return g_state.window && g_state.window->pixelsDiscarded();
}

void pushRenderTarget(KGraphicGL *target)
{
    std::copy_backward(g_state.targets, g_state.targets + kRenderTargetStackDepth - 1,
                       g_state.targets + kRenderTargetStackDepth);
    g_state.targets[0] = target;
}

KGraphicGL *popRenderTarget()
{
    KGraphicGL *top = g_state.targets[0];
    std::copy(g_state.targets + 1, g_state.targets + kRenderTargetStackDepth, g_state.targets);
    g_state.targets[kRenderTargetStackDepth - 1] = nullptr;
    return top;
}

KGraphicGL *currentRenderTarget()
{
    return g_state.targets[0];
}

void removeRenderTarget(KGraphicGL *target)
{
    KGraphicGL **end = std::remove(g_state.targets, g_state.targets + kRenderTargetStackDepth, target);
    std::fill(end, g_state.targets + kRenderTargetStackDepth, nullptr);
}

GLenum magnificationOf(GLenum filter)
{
    if (filter == GL_LINEAR_MIPMAP_LINEAR)
        return GL_LINEAR;
    if (filter == GL_NEAREST_MIPMAP_NEAREST)
        return GL_NEAREST;
    return filter;
}
