#pragma once
// Every call that the window layer makes into the texture layer, in one place.
#include <cstddef>

class KGraphic;
class KWindowGL;

// A texture of the current renderer holding the PNG image, smooth filtered; null when none can be made.
KGraphic *loadCursorImage(const unsigned char *png, size_t size);
// Draws the whole image blended with its top-left corner at (x, y).
void drawCursorImage(KGraphic *image, float x, float y);
void deleteCursorImage(KGraphic *image);

// The texture layer's shared GL state follows this window from now on.
void glAttachTextureWindow(KWindowGL *window);
// Ends render targets left open and resets the shared drawing state; called before each present.
void glEndTextureFrame();
// Drawing coordinates are top-down: every vertex goes to the GL as y' = height - y.
void glSetScreenHeight(float height);
// Fills (x1, y1)-(x2, y2), game coordinates, blended with colour (r, g, b, a); nothing when a <= 0.
void glFillRectAlpha(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
// Frees the GL objects of every live texture and batch, before the context goes.
void glReleaseTextureObjects();
// Makes a 256 x 256 render target on a new texture and deletes it again; true when that worked.
bool glTestRenderTarget();
