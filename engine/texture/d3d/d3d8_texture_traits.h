#pragma once
// What the Direct3D texture's common code needs of Direct3D 8 (the twin of
// d3d9_texture_traits.h): filter and address are texture-stage states, a
// render target is selected together with its depth surface, and the vertex
// format goes through SetVertexShader.
#include "engine/window/d3d/d3d8_traits.h"
#include "engine/window/d3d/d3d8_window_link.h"

struct KD3D8TextureTraits : KD3D8Traits {
    using Texture = IDirect3DTexture8;
    using Surface = IDirect3DSurface8;
    using WindowLink = KD3D8WindowLink;

    static void setFilter(Device &device, DWORD stage, DWORD filter, bool withMipmaps)
    {
        device.SetTextureStageState(stage, D3DTSS_MAGFILTER, filter);
        device.SetTextureStageState(stage, D3DTSS_MINFILTER, filter);
        if (withMipmaps)
            device.SetTextureStageState(stage, D3DTSS_MIPFILTER, filter);
    }
    static void setAddress(Device &device, DWORD stage, DWORD mode)
    {
        device.SetTextureStageState(stage, D3DTSS_ADDRESSU, mode);
        device.SetTextureStageState(stage, D3DTSS_ADDRESSV, mode);
    }
    // A null depth surface draws without a depth buffer.
    static void selectTarget(Device &device, Surface *colour, Surface *depth)
    {
        device.SetRenderTarget(colour, depth);
    }
    static HRESULT getBackBuffer(Device &device, Surface **surface)
    {
        return device.GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, surface);
    }
    static void setVertexFormat(Device &device, DWORD format) { device.SetVertexShader(format); }
};
