/*
 * Keeps a cached picture of the OpenGL drawing state next to the GL's own, so that blend, colour
 * and texturing calls can be skipped when nothing would change. The cache is only right while
 * changes go through these functions; after outside changes it has to be reset or the state
 * forced. Shared-array draws first take the client arrays back from a batch that claimed them. The
 * render targets form a small fixed stack with the current one at index 0.
 */
#include "engine/texture/gl_draw_state.h"

#include "engine/window/gl/KWindowGL.h"

#include <algorithm>

KGLDrawState g_glDrawState;

void resetDrawCache()
{
    // Only the cache changes here and no GL call is made; resetDrawGLState is the counterpart that
    // sets the GL and leaves the cache alone. The white colour and shared arrays assumed here are
    // what that function establishes.
    g_glDrawState.boundName = 0;
    g_glDrawState.boundTarget = 0;
    g_glDrawState.divisorX = 1.0f;
    g_glDrawState.divisorY = 1.0f;
    g_glDrawState.blending = -1;
    g_glDrawState.blendSource = 0;
    g_glDrawState.blendDestination = 0;
    g_glDrawState.colourNotWhite = false;
    g_glDrawState.arrayOwner = nullptr;
}

void resetDrawGLState()
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, g_glDrawState.vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, g_glDrawState.texCoords);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void disableTexturing()
{
    if (g_glDrawState.boundTarget != 0)
        switchTexturingOff();
}

void switchTexturingOff()
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    g_glDrawState.boundName = 0;
    g_glDrawState.boundTarget = 0;
    g_glDrawState.divisorX = 1.0f;
    g_glDrawState.divisorY = 1.0f;
}

void bindTextureName(GLenum target, GLuint name, float divisorX, float divisorY)
{
    // Target 0 means texturing was off, the one cached state in which the coordinate array is
    // disabled.
    if (g_glDrawState.boundTarget == 0)
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // The other target must go off because an enabled rectangle texture takes precedence over a 2D
    // one in fixed-function GL.
    if (g_glDrawState.boundTarget != target) {
        glDisable(target == GL_TEXTURE_2D ? GL_TEXTURE_RECTANGLE : GL_TEXTURE_2D);
        glEnable(target);
    }
    glBindTexture(target, name);
    if (g_glDrawState.window)
        g_glDrawState.window->noteTextureTarget(target);
    g_glDrawState.boundName = name;
    g_glDrawState.boundTarget = target;
    g_glDrawState.divisorX = divisorX;
    g_glDrawState.divisorY = divisorY;
}

void setBlendPair(GLenum source, GLenum destination)
{
    // Unknown (-1) also fails this test, so the first call after a reset always reaches the GL.
    if (g_glDrawState.blending != 1) {
        glEnable(GL_BLEND);
        g_glDrawState.blending = 1;
    }
    if (g_glDrawState.blendSource == source && g_glDrawState.blendDestination == destination)
        return;
    glBlendFunc(source, destination);
    g_glDrawState.blendSource = source;
    g_glDrawState.blendDestination = destination;
}

void setFlatBlend(GLenum source, GLenum destination, float alpha)
{
    // With alpha 1, GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA give source x 1 + target x 0, the
    // plain source. At alpha 0.5 the target still shows through, so blending stays on.
    const bool keepsSource = source == GL_SRC_ALPHA || source == GL_ONE;
    const bool dropsTarget = destination == GL_ONE_MINUS_SRC_ALPHA || destination == GL_ZERO;
    if (alpha >= 1.0f && keepsSource && dropsTarget)
        setBlendingOff();
    else
        setBlendPair(source, destination);
}

void setBlendingOff()
{
    if (g_glDrawState.blending != 0) {
        glDisable(GL_BLEND);
        g_glDrawState.blending = 0;
    }
}

void setDrawColour(float r, float g, float b, float a)
{
    glColor4f(r, g, b, a);
    g_glDrawState.colourNotWhite = true;
}

void resetDrawColour()
{
    if (!g_glDrawState.colourNotWhite)
        return;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    g_glDrawState.colourNotWhite = false;
}

void claimClientArrays()
{
    if (!g_glDrawState.arrayOwner)
        return;
    g_glDrawState.arrayOwner = nullptr;
    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, g_glDrawState.vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, g_glDrawState.texCoords);
}

void drawSharedArrays(GLenum mode, int count)
{
    // The arrays are claimed even if the draw is then discarded, so arrayOwner is null afterwards
    // either way.
    claimClientArrays();
    if (!drawsDiscarded())
        glDrawArrays(mode, 0, count);
}

bool drawsDiscarded()
{
    return g_glDrawState.window && g_glDrawState.window->pixelsDiscarded();
}

void pushRenderTarget(KGraphicGL *target)
{
    // The ranges overlap, so the entries move starting from the last. Pushing onto a full stack
    // drops the deepest target.
    std::copy_backward(g_glDrawState.targets, g_glDrawState.targets + kRenderTargetStackDepth - 1,
                       g_glDrawState.targets + kRenderTargetStackDepth);
    g_glDrawState.targets[0] = target;
}

KGraphicGL *popRenderTarget()
{
    KGraphicGL *top = g_glDrawState.targets[0];
    std::copy(g_glDrawState.targets + 1, g_glDrawState.targets + kRenderTargetStackDepth, g_glDrawState.targets);
    g_glDrawState.targets[kRenderTargetStackDepth - 1] = nullptr;
    return top;
}

KGraphicGL *currentRenderTarget()
{
    return g_glDrawState.targets[0];
}

void removeRenderTarget(KGraphicGL *target)
{
    // Remaining targets close up in their order; std::remove leaves old values behind the new end,
    // which the fill clears to null.
    KGraphicGL **end = std::remove(g_glDrawState.targets, g_glDrawState.targets + kRenderTargetStackDepth, target);
    std::fill(end, g_glDrawState.targets + kRenderTargetStackDepth, nullptr);
}

GLenum magnificationOf(GLenum filter)
{
    if (filter == GL_LINEAR_MIPMAP_LINEAR)
        return GL_LINEAR;
    if (filter == GL_NEAREST_MIPMAP_NEAREST)
        return GL_NEAREST;
    return filter;
}
