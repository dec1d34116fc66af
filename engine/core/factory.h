#pragma once
// The renderer factory: the window chosen at start-up fixes the renderer, and
// every texture, batch and pixel shader made afterwards belongs to it.
//
// Renderer codes: 0 Direct3D 8, 1 OpenGL, 3 Direct3D 9. Every other code builds nothing.

class KWindow;
class KGraphic;
class KBatch;
class KPixelShader;

constexpr int K_RENDERER_NONE = -1;
constexpr int K_RENDERER_D3D8 = 0;
constexpr int K_RENDERER_OPENGL = 1;
constexpr int K_RENDERER_D3D9 = 3;

// A window of the code's renderer, constructed but not opened; remembers the code.
// Unknown codes give null and leave the remembered code as it was.
KWindow *createKWindow(int rendererCode);
// Objects of the remembered renderer; null before any window was made.
KGraphic *createKGraphic();
KBatch *createKBatch();
KPixelShader *createKPixelShader();

// The code of the last window built, K_RENDERER_NONE before the first.
int getKRendererCode();
// Puts back a remembered code (K_RENDERER_NONE: as before the first window),
// so that what one user of the factory chose does not outlive it (tests).
void setKRendererCode(int rendererCode);

// Builds the window of a renderer code for createKWindow, null when it cannot.
using KWindowBuilder = KWindow *(*)(int rendererCode);
// Replaces the engine's own window classes (null puts them back) and returns
// the builder used before: tests start the program on renderers that fail.
KWindowBuilder setKWindowBuilder(KWindowBuilder builder);
