#pragma once
// The Direct3D 9 vertex batch (renderer code 3). Kind 0 holds pre-transformed
// vertices in window pixels, kind 1 lit vertices that the device's transforms
// place, kind 2 a static buffer of 3D triangles. Dynamic batches write into a
// ring buffer: each flush continues where the last ended (no overwrite) and
// discards the buffer when it starts again at 0.
#include "engine/window/d3d/KBatchD3DDevice.h"
#include "engine/window/d3d/d3d9_window_link.h"

class KGraphicD3D9;

struct KD3D9BatchCalls {
    using Device = IDirect3DDevice9;
    using VertexBuffer = IDirect3DVertexBuffer9;
    using WindowLink = KD3D9WindowLink;
    using Graphic = KGraphicD3D9;
    static constexpr const char *kLogPrefix = "D3D9";

    static void *lock(VertexBuffer &buffer, DWORD flags)
    {
        void *memory = nullptr;
        return buffer.Lock(0, 0, &memory, flags) == D3D_OK ? memory : nullptr;
    }
    static void selectStream(Device &device, VertexBuffer *buffer, DWORD fvf, UINT stride)
    {
        device.SetFVF(fvf);
        device.SetStreamSource(0, buffer, 0, stride);
    }
    static bool &worldMatrixChanged();
    static KD3DScreenMapping screenMapping();
};

extern template class KBatchD3DDevice<KD3D9BatchCalls>;

class KBatchD3D9 final : public KBatchD3DDevice<KD3D9BatchCalls> {};
