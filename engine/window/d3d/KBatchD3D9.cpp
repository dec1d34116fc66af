#include "engine/window/d3d/KBatchD3D9.h"

#include "engine/core/log.h"
#include "engine/texture/d3d/KGraphicD3D9.h"
#include "engine/texture/d3d/d3d9_drawing_state.h"

#include <cstdint>
#include <limits>

namespace {

KObjectList g_liveD3D9Batches;
// The window every Direct3D 9 batch draws through, and its device.
KD3D9WindowLink *g_batchWindow = nullptr;
IDirect3DDevice9 *g_batchDevice = nullptr;

} // namespace

KBatchD3D9::KBatchD3D9() : KBatchD3DCommon(g_liveD3D9Batches) {}

KBatchD3D9::~KBatchD3D9()
{
    freeVertices();
}

KObjectList &KBatchD3D9::liveObjects()
{
    return g_liveD3D9Batches;
}

void KBatchD3D9::setWindow(KD3D9WindowLink *window)
{
    g_batchWindow = window;
    g_batchDevice = window ? window->device : nullptr;
}

void KBatchD3D9::releaseAllBuffers()
{
    for (KObjectListable *item = g_liveD3D9Batches.head; item; item = item->next())
        static_cast<KBatchD3D9 *>(item)->loseBuffer();
}

void KBatchD3D9::restartFrame()
{
    restartRing();
}

bool KBatchD3D9::createBuffer()
{
    if (capacity() == 0)
        return true;
    dropVertexBuffer();
    const KD3DVertexKind *layout = d3dVertexKind(kind());
    if (!layout || !g_batchDevice)
        return false;
    const uint64_t length = static_cast<uint64_t>(capacity()) * static_cast<uint64_t>(layout->size);
    const HRESULT result = length > std::numeric_limits<UINT>::max()
                               ? D3DERR_OUTOFVIDEOMEMORY
                               : g_batchDevice->CreateVertexBuffer(static_cast<UINT>(length), layout->usage,
                                                                   layout->fvf, D3DPOOL_DEFAULT, &m_vertexBuffer);
    if (result == D3D_OK && m_vertexBuffer)
        return true;
    m_vertexBuffer = nullptr;
    logMessage("D3D9: CreateVertexBuffer returned 0x%X for %d %s vertices, error", static_cast<unsigned>(result),
               capacity(), layout->label);
    return false;
}

void *KBatchD3D9::lockVertexBuffer(DWORD flags)
{
    void *memory = nullptr;
    if (m_vertexBuffer->Lock(0, 0, &memory, flags) != D3D_OK)
        return nullptr;
    return memory;
}

void KBatchD3D9::unlockVertexBuffer()
{
    m_vertexBuffer->Unlock();
}

void KBatchD3D9::releaseVertexBuffer()
{
    if (m_vertexBuffer)
        m_vertexBuffer->Release();
    m_vertexBuffer = nullptr;
}

bool KBatchD3D9::adoptGraphic(KGraphic *graphic)
{
    auto *own = dynamic_cast<KGraphicD3D9 *>(graphic);
    if (!own)
        return false;
    m_graphicD3D9 = own;
    return true;
}

KD3DBlitColour KBatchD3D9::blitColour() const
{
    return {m_graphicD3D9->blitRed(), m_graphicD3D9->blitGreen(), m_graphicD3D9->blitBlue(),
            m_graphicD3D9->blitAlpha()};
}

KD3D9ScreenMapping KBatchD3D9::screenMapping() const
{
    return d3d9DrawingState().screenMapping;
}

bool KBatchD3D9::deviceLost() const
{
    return !g_batchWindow || !g_batchDevice || g_batchWindow->deviceLost;
}

bool KBatchD3D9::drawsDiscarded() const
{
    return g_batchWindow && !g_batchWindow->renderingToTarget && g_batchWindow->pixelsDiscarded();
}

void KBatchD3D9::prepareBatchDraw()
{
    KD3D9DrawingState &state = d3d9DrawingState();
    if (state.worldMatrixChanged && g_batchDevice) {
        g_batchDevice->SetTransform(D3DTS_WORLD, &state.identity);
        state.worldMatrixChanged = false;
    }
    m_graphicD3D9->applyBlendedState(0);
}

bool KBatchD3D9::prepareStaticDraw(KGraphic *graphic)
{
    auto *own = dynamic_cast<KGraphicD3D9 *>(graphic);
    if (!own)
        return false;
    own->applyBlendedState(0);
    return true;
}

void KBatchD3D9::drawTriangles(DWORD fvf, int stride, int first, int triangles)
{
    g_batchDevice->SetFVF(fvf);
    g_batchDevice->SetStreamSource(0, m_vertexBuffer, 0, static_cast<UINT>(stride));
    g_batchDevice->DrawPrimitive(D3DPT_TRIANGLELIST, static_cast<UINT>(first), static_cast<UINT>(triangles));
}
