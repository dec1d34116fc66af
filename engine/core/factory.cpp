#include "engine/core/factory.h"

#include "engine/texture/KGraphicGL.h"
#include "engine/window/KBatchGL.h"
#include "engine/window/d3d/KWindowD3D.h"
#include "engine/window/d3d/KWindowD3D9.h"
#include "engine/window/gl/KPixelShaderGL.h"
#include "engine/window/gl/KWindowGL.h"

#include <new>

namespace {
int g_rendererCode = K_RENDERER_NONE;
} // namespace

KWindow *createKWindow(int rendererCode)
{
    switch (rendererCode) {
    case K_RENDERER_D3D8:
        g_rendererCode = rendererCode;
        return new (std::nothrow) KWindowD3D();
    case K_RENDERER_OPENGL:
        g_rendererCode = rendererCode;
        return new (std::nothrow) KWindowGL();
    case K_RENDERER_D3D9:
        g_rendererCode = rendererCode;
        return new (std::nothrow) KWindowD3D9();
    default:
        return nullptr;
    }
}

// The texture, batch and shader classes of the Direct3D renderers do not exist
// here: their codes give null.
KGraphic *createKGraphic()
{
    if (g_rendererCode == K_RENDERER_OPENGL)
        return new (std::nothrow) KGraphicGL();
    return nullptr;
}

KBatch *createKBatch()
{
    if (g_rendererCode == K_RENDERER_OPENGL)
        return new (std::nothrow) KBatchGL();
    return nullptr;
}

KPixelShader *createKPixelShader()
{
    if (g_rendererCode == K_RENDERER_OPENGL)
        return new (std::nothrow) KPixelShaderGL();
    return nullptr;
}

int getKRendererCode()
{
    return g_rendererCode;
}
