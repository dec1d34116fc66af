/*
 * Creates windows, textures, batches and pixel shaders for one of three renderers, chosen by a
 * code kept in a global. createKWindow sets that code once a window has been built, and the other
 * create functions read it, so the window has to come first unless setKRendererCode supplies the
 * code. Windows come from the built-in switch or from a replacement builder. The built-in paths
 * allocate with nothrow, so callers get null when memory runs out.
 */
#include "engine/core/factory.h"

#include "engine/texture/KGraphicGL.h"
#include "engine/texture/d3d/KGraphicD3D.h"
#include "engine/texture/d3d/KGraphicD3D9.h"
#include "engine/window/KBatchGL.h"
#include "engine/window/d3d/KBatchD3D.h"
#include "engine/window/d3d/KBatchD3D9.h"
#include "engine/window/d3d/KPixelShaderD3D.h"
#include "engine/window/d3d/KPixelShaderD3D9.h"
#include "engine/window/d3d/KWindowD3D.h"
#include "engine/window/d3d/KWindowD3D9.h"
#include "engine/window/gl/KPixelShaderGL.h"
#include "engine/window/gl/KWindowGL.h"

#include <new>

namespace {

int g_rendererCode = K_RENDERER_NONE;
KWindowBuilder g_windowBuilder = nullptr;

KWindow *buildEngineWindow(int rendererCode)
{
    switch (rendererCode) {
    case K_RENDERER_D3D8:
        return new (std::nothrow) KWindowD3D();
    case K_RENDERER_OPENGL:
        return new (std::nothrow) KWindowGL();
    case K_RENDERER_D3D9:
        return new (std::nothrow) KWindowD3D9();
    default:
        return nullptr;
    }
}

} // namespace

KWindow *createKWindow(int rendererCode)
{
    // Checked before the builder is chosen, so a replacement builder is not called for other
    // codes, such as 2.
    if (rendererCode != K_RENDERER_D3D8 && rendererCode != K_RENDERER_OPENGL && rendererCode != K_RENDERER_D3D9)
        return nullptr;
    KWindow *window = g_windowBuilder ? g_windowBuilder(rendererCode) : buildEngineWindow(rendererCode);
    // A failed build leaves the earlier code in force, so textures and batches still match the
    // last window that was built.
    if (window)
        g_rendererCode = rendererCode;
    return window;
}

KWindowBuilder setKWindowBuilder(KWindowBuilder builder)
{
    // Handing back the old builder lets a caller restore it afterwards; null here means the
    // engine's own classes were in use.
    KWindowBuilder previous = g_windowBuilder;
    g_windowBuilder = builder;
    return previous;
}

void setKRendererCode(int rendererCode)
{
    g_rendererCode = rendererCode;
}

// A renderer code whose classes do not exist yet gives null.
KGraphic *createKGraphic()
{
    if (g_rendererCode == K_RENDERER_OPENGL)
        return new (std::nothrow) KGraphicGL();
    if (g_rendererCode == K_RENDERER_D3D9)
        return new (std::nothrow) KGraphicD3D9();
    if (g_rendererCode == K_RENDERER_D3D8)
        return new (std::nothrow) KGraphicD3D();
    return nullptr;
}

KBatch *createKBatch()
{
    switch (g_rendererCode) {
    case K_RENDERER_OPENGL:
        return new (std::nothrow) KBatchGL();
    case K_RENDERER_D3D9:
        return new (std::nothrow) KBatchD3D9();
    case K_RENDERER_D3D8:
        return new (std::nothrow) KBatchD3D();
    default:
        return nullptr;
    }
}

KPixelShader *createKPixelShader()
{
    switch (g_rendererCode) {
    case K_RENDERER_OPENGL:
        return new (std::nothrow) KPixelShaderGL();
    case K_RENDERER_D3D9:
        return new (std::nothrow) KPixelShaderD3D9();
    case K_RENDERER_D3D8:
        return new (std::nothrow) KPixelShaderD3D();
    default:
        return nullptr;
    }
}

int getKRendererCode()
{
    return g_rendererCode;
}
