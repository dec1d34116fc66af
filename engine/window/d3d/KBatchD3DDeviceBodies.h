/*
 * Does the device side of a batch for one Direct3D version: creates, locks and releases its vertex
 * buffer, sets the state of a draw and issues triangle lists. The window, device and identity
 * matrix are static, so all batches of one Calls type share them, and setWindow must supply a
 * device before a buffer is created or drawn. adoptGraphic must have succeeded before blitColour
 * or prepareBatchDraw, since both dereference m_graphic.
 */
#pragma once
// The bodies of KBatchD3DDevice, for the one source of each renderer's batch
// that instantiates it (with its texture class complete).
#include "engine/window/d3d/KBatchD3DDevice.h"

template <class Calls> KBatchD3DDevice<Calls>::KBatchD3DDevice() : KBatchD3DCommon(s_batches, Calls::kLogPrefix) {}

template <class Calls> KBatchD3DDevice<Calls>::~KBatchD3DDevice()
{
    // Done here because, once the base destructor runs, a virtual call no longer reaches this
    // class's releaseVertexBuffer.
    freeVertices();
}

template <class Calls> KObjectList &KBatchD3DDevice<Calls>::liveObjects()
{
    return s_batches;
}

template <class Calls> void KBatchD3DDevice<Calls>::setWindow(WindowLink *window)
{
    s_window = window;
    // The pointer is copied now, so a window that changes its device must call setWindow again;
    // null clears both.
    s_device = window ? window->device : nullptr;
    s_identity = {};
    for (int i = 0; i < 4; ++i)
        s_identity.m[i][i] = 1.0f;
}

template <class Calls> void KBatchD3DDevice<Calls>::releaseAllBuffers()
{
    loseEveryBuffer(s_batches);
}

template <class Calls> bool KBatchD3DDevice<Calls>::hasDevice() const
{
    return s_device != nullptr;
}

template <class Calls> HRESULT KBatchD3DDevice<Calls>::createVertexBuffer(UINT length, const KD3DVertexKind &layout)
{
    // Default-pool memory does not survive a Reset, hence releaseAllBuffers before each one.
    const HRESULT result =
        s_device->CreateVertexBuffer(length, layout.usage, layout.fvf, D3DPOOL_DEFAULT, &m_vertexBuffer);
    if (result != D3D_OK)
        m_vertexBuffer = nullptr;
    return result;
}

template <class Calls> void *KBatchD3DDevice<Calls>::lockVertexBuffer(DWORD flags)
{
    return Calls::lock(*m_vertexBuffer, flags);
}

template <class Calls> void KBatchD3DDevice<Calls>::unlockVertexBuffer()
{
    m_vertexBuffer->Unlock();
}

template <class Calls> void KBatchD3DDevice<Calls>::releaseVertexBuffer()
{
    if (m_vertexBuffer)
        m_vertexBuffer->Release();
    m_vertexBuffer = nullptr;
}

template <class Calls> bool KBatchD3DDevice<Calls>::adoptGraphic(KGraphic *graphic)
{
    // A graphic of another renderer fails the cast, and the one adopted earlier stays.
    auto *own = dynamic_cast<Graphic *>(graphic);
    if (!own)
        return false;
    m_graphic = own;
    return true;
}

template <class Calls> KD3DBlitColour KBatchD3DDevice<Calls>::blitColour() const
{
    return {m_graphic->blitRed(), m_graphic->blitGreen(), m_graphic->blitBlue(), m_graphic->blitAlpha()};
}

template <class Calls> KD3DScreenMapping KBatchD3DDevice<Calls>::screenMapping() const
{
    return Calls::screenMapping();
}

template <class Calls> bool KBatchD3DDevice<Calls>::deviceLost() const
{
    return !s_window || !s_device || s_window->deviceLost;
}

template <class Calls> bool KBatchD3DDevice<Calls>::drawsDiscarded() const
{
    return s_window && s_window->pixelsDiscarded();
}

template <class Calls> void KBatchD3DDevice<Calls>::prepareBatchDraw()
{
    bool &worldChanged = Calls::worldMatrixChanged();
    // Without a device the flag stays set, so the identity is still sent at a later draw.
    if (worldChanged && s_device) {
        s_device->SetTransform(D3DTS_WORLD, &s_identity);
        worldChanged = false;
    }
    m_graphic->applyBlendedState(0);
}

template <class Calls> bool KBatchD3DDevice<Calls>::prepareStaticDraw(KGraphic *graphic)
{
    auto *own = dynamic_cast<Graphic *>(graphic);
    if (!own)
        return false;
    own->applyBlendedState(0);
    return true;
}

template <class Calls> void KBatchD3DDevice<Calls>::drawTriangles(DWORD fvf, int stride, int first, int triangles)
{
    Calls::selectStream(*s_device, m_vertexBuffer, fvf, static_cast<UINT>(stride));
    // `first` is a vertex index: first 6 with 2 triangles draws vertices 6 to 11.
    s_device->DrawPrimitive(D3DPT_TRIANGLELIST, static_cast<UINT>(first), static_cast<UINT>(triangles));
}
