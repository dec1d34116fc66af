#pragma once
// The Direct3D 9 vertex batch (renderer code 3). Kind 0 holds pre-transformed
// vertices in window pixels, kind 1 lit vertices that the device's transforms
// place, kind 2 a static buffer of 3D triangles. Dynamic batches write into a
// ring buffer: each flush continues where the last ended (no overwrite) and
// discards the buffer when it starts again at 0.
#include "engine/window/KBatch.h"
#include "engine/window/d3d/KBatchD3DCommon.h"
#include "engine/window/d3d/d3d9_window_link.h"

class KGraphicD3D9;

class KBatchD3D9 : public KBatchD3DCommon {
public:
    KBatchD3D9();
    ~KBatchD3D9() override;

    // The KBatch operations are the common Direct3D batch's; this class
    // brings the Direct3D 9 buffer and device calls.

    // --- What the window calls.

    // Remembers the window and its device for every batch.
    static void setWindow(KD3D9WindowLink *window);
    // Before every reset and when the window closes: every batch lets go of
    // its vertex buffer and learns it was lost.
    static void releaseAllBuffers();
    static KObjectList &liveObjects();
    // After a reset, on every batch in list order.
    bool createBuffer() override;
    // At every frame's flip: the next draw starts the ring again at 0.
    void restartFrame();

protected:
    bool hasVertexBuffer() const override { return m_vertexBuffer != nullptr; }
    void *lockVertexBuffer(DWORD flags) override;
    void unlockVertexBuffer() override;
    void releaseVertexBuffer() override;
    bool adoptGraphic(KGraphic *graphic) override;
    KD3DBlitColour blitColour() const override;
    KD3D9ScreenMapping screenMapping() const override;
    bool deviceLost() const override;
    bool drawsDiscarded() const override;
    void prepareBatchDraw() override;
    bool prepareStaticDraw(KGraphic *graphic) override;
    void drawTriangles(DWORD fvf, int stride, int first, int triangles) override;

private:
    IDirect3DVertexBuffer9 *m_vertexBuffer = nullptr;
    KGraphicD3D9 *m_graphicD3D9 = nullptr;
};
