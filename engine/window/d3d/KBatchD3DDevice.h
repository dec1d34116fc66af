#pragma once
// A Direct3D batch on one device version: the module state each renderer
// keeps apart (its class list, window, device and identity world) and the
// buffer and draw calls, with the few calls whose form differs between the
// versions taken from Calls:
//   Device, VertexBuffer, WindowLink, Graphic   the renderer's types
//   kLogPrefix                                  "D3D9" or "D3D8"
//   lock(buffer, flags), selectStream(device, buffer, fvf, stride)
//   worldMatrixChanged(), screenMapping()       its shared drawing state
// The bodies are in KBatchD3DDeviceBodies.h, instantiated once by each
// renderer's batch source.
#include "engine/window/d3d/KBatchD3DCommon.h"

template <class Calls> class KBatchD3DDevice : public KBatchD3DCommon {
public:
    using WindowLink = typename Calls::WindowLink;

    KBatchD3DDevice();
    ~KBatchD3DDevice() override;

    // --- What the window calls.

    // Remembers the window and its device for every batch, and makes the
    // identity world they put back.
    static void setWindow(WindowLink *window);
    // Before every reset and when the window closes: every batch lets go of
    // its vertex buffer and learns it was lost.
    static void releaseAllBuffers();
    static KObjectList &liveObjects();

protected:
    bool hasDevice() const override;
    HRESULT createVertexBuffer(UINT length, const KD3DVertexKind &layout) override;
    bool hasVertexBuffer() const override { return m_vertexBuffer != nullptr; }
    void *lockVertexBuffer(DWORD flags) override;
    void unlockVertexBuffer() override;
    void releaseVertexBuffer() override;
    bool adoptGraphic(KGraphic *graphic) override;
    KD3DBlitColour blitColour() const override;
    KD3DScreenMapping screenMapping() const override;
    bool deviceLost() const override;
    bool drawsDiscarded() const override;
    void prepareBatchDraw() override;
    bool prepareStaticDraw(KGraphic *graphic) override;
    void drawTriangles(DWORD fvf, int stride, int first, int triangles) override;

private:
    using Device = typename Calls::Device;
    using Graphic = typename Calls::Graphic;

    static inline KObjectList s_batches;
    static inline WindowLink *s_window = nullptr;
    static inline Device *s_device = nullptr;
    static inline D3DMATRIX s_identity{};

    typename Calls::VertexBuffer *m_vertexBuffer = nullptr;
    Graphic *m_graphic = nullptr;
};
