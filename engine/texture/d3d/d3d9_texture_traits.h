#pragma once
// What the Direct3D texture's common code needs of Direct3D 9 beyond the
// renderer's traits: its texture and surface interfaces, its window link, and
// the calls whose form Direct3D 8 changed (samplers, the render-target and
// depth selection, the back buffer, the vertex format).
#include "engine/window/d3d/d3d9_traits.h"
#include "engine/window/d3d/d3d9_window_link.h"

struct KD3D9TextureTraits : KD3D9Traits {
    using Texture = IDirect3DTexture9;
    using Surface = IDirect3DSurface9;
    using WindowLink = KD3D9WindowLink;

    static void setFilter(Device &device, DWORD stage, DWORD filter, bool withMipmaps)
    {
        device.SetSamplerState(stage, D3DSAMP_MAGFILTER, filter);
        device.SetSamplerState(stage, D3DSAMP_MINFILTER, filter);
        if (withMipmaps)
            device.SetSamplerState(stage, D3DSAMP_MIPFILTER, filter);
    }
    static void setAddress(Device &device, DWORD stage, DWORD mode)
    {
        device.SetSamplerState(stage, D3DSAMP_ADDRESSU, mode);
        device.SetSamplerState(stage, D3DSAMP_ADDRESSV, mode);
    }
    // Without a depth surface the one selected stays: Direct3D 9 keeps them apart.
    static void selectTarget(Device &device, Surface *colour, Surface *depth)
    {
        device.SetRenderTarget(0, colour);
        if (depth)
            device.SetDepthStencilSurface(depth);
    }
    static HRESULT getBackBuffer(Device &device, Surface **surface)
    {
        return device.GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, surface);
    }
    static void setVertexFormat(Device &device, DWORD format) { device.SetFVF(format); }
};
