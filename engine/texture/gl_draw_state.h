#pragma once
// The OpenGL drawing state shared by every texture and batch of the current
// window: what is bound, the blend pair and colour last given to the GL (so
// that a run of draws with one texture sends no redundant calls), the client
// arrays of every texture draw, the y flip and the render-target stack.
#include "engine/window/gl/KGLExtensions.h"

class KWindowGL;
class KGraphicGL;

// Drawing coordinates are top-down; a vertex goes to the GL as (x, screenHeight - y).
constexpr int kRenderTargetStackDepth = 4;

struct KGLDrawState {
    KWindowGL *window = nullptr;
    // The window's capabilities as the texture layer sees them (copied when the window attaches).
    KGLCapabilities caps;
    // The game height; 0 while a render target is drawn into.
    float screenHeight = 0.0f;

    // Bound texture name and target; target 0 while texturing is off.
    GLuint boundName = 0;
    GLenum boundTarget = 0;
    // Texture coordinates are divided by these: the allocated size of an
    // ordinary 2D texture, 1.0 for rectangle textures (whose coordinates are texels).
    float divisorX = 1.0f;
    float divisorY = 1.0f;
    // Blending on (1), off (0) or unknown (-1).
    int blending = -1;
    // Blend pair last given to glBlendFunc; 0, 0 when unknown.
    GLenum blendSource = 0;
    GLenum blendDestination = 0;
    // The GL colour differs from opaque white.
    bool colourNotWhite = false;

    // The client arrays of every texture draw.
    GLfloat vertices[8] = {};
    GLfloat texCoords[8] = {};
    // The batch whose arrays are bound as the client arrays; null while they are the shared arrays above.
    const void *arrayOwner = nullptr;

    // The render target being drawn into first; empty entries null.
    KGraphicGL *targets[kRenderTargetStackDepth] = {};
};

// Inline: a blit reads it a dozen times.
extern KGLDrawState g_glDrawState;
inline KGLDrawState &glDrawState()
{
    return g_glDrawState;
}

// Forgets what is bound and given (no texture, divisors 1.0, blend pair
// unknown, colour white assumed, shared arrays assumed unbound).
void resetDrawCache();
// Texturing off for both targets, vertex array on, texture-coordinate and
// colour arrays off, the shared arrays as pointers, colour opaque white.
void resetDrawGLState();
// Texturing off in the GL and the cache, when it is on.
void disableTexturing();
// The same whatever the cache says (after a texture was bound behind its back).
void switchTexturingOff();
// Enables `target` (the other texture target disabled) and binds `name`, with
// the texture-coordinate array on; divisors as given. The window's pixel
// shader follows the target.
void bindTextureName(GLenum target, GLuint name, float divisorX, float divisorY);
// Blending on with that pair (sent only when it differs from the last).
void setBlendPair(GLenum source, GLenum destination);
// Magnification has no mipmaps: a mipmapped filter magnifies with its base filter.
GLenum magnificationOf(GLenum filter);
void setBlendingOff();
// Blending for an untextured colour of that alpha: an opaque colour under a
// pair that keeps the source and drops the target only replaces pixels, so
// blending goes off and the renderer writes them without reading the target.
void setFlatBlend(GLenum source, GLenum destination, float alpha);
void setDrawColour(float r, float g, float b, float a);
// Back to opaque white when the colour is not white.
void resetDrawColour();
// Points the client arrays back at the shared arrays when a batch took them.
void claimClientArrays();
// Draws the shared arrays' first `count` vertices.
void drawSharedArrays(GLenum mode, int count);
// The attached window discards every pixel drawn: a draw would change
// nothing, and is not given to the GL at all. The GL would otherwise wait
// for what the draw reads, such as a render target still being drawn.
bool drawsDiscarded();

void pushRenderTarget(KGraphicGL *target);
KGraphicGL *popRenderTarget();
KGraphicGL *currentRenderTarget();
// Takes every entry of that target off the stack.
void removeRenderTarget(KGraphicGL *target);
