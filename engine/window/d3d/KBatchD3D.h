#pragma once
// The Direct3D 8 vertex batch (renderer code 0): the Direct3D 9 batch's kinds,
// ring and static buffer on a Direct3D 8 device, which takes the vertex
// format as its vertex shader and a stream without offset.
#include "engine/window/d3d/KBatchD3DDevice.h"
#include "engine/window/d3d/d3d8_window_link.h"

class KGraphicD3D;

struct KD3D8BatchCalls {
    using Device = IDirect3DDevice8;
    using VertexBuffer = IDirect3DVertexBuffer8;
    using WindowLink = KD3D8WindowLink;
    using Graphic = KGraphicD3D;
    static constexpr const char *kLogPrefix = "D3D8";

    static void *lock(VertexBuffer &buffer, DWORD flags)
    {
        BYTE *memory = nullptr;
        return buffer.Lock(0, 0, &memory, flags) == D3D_OK ? memory : nullptr;
    }
    static void selectStream(Device &device, VertexBuffer *buffer, DWORD fvf, UINT stride)
    {
        device.SetVertexShader(fvf);
        device.SetStreamSource(0, buffer, stride);
    }
    static bool &worldMatrixChanged();
    static KD3DScreenMapping screenMapping();
};

extern template class KBatchD3DDevice<KD3D8BatchCalls>;

class KBatchD3D final : public KBatchD3DDevice<KD3D8BatchCalls> {};
