#pragma once
// The Direct3D 9 vertex batch (renderer code 3). Kind 0 holds pre-transformed
// vertices in window pixels, kind 1 lit vertices that the device's transforms
// place, kind 2 a static buffer of 3D triangles. Dynamic batches write into a
// ring buffer: each flush continues where the last ended (no overwrite) and
// discards the buffer when it starts again at 0.
#include "engine/window/KBatch.h"
#include "engine/window/d3d/d3d9_window_link.h"

class KBatchD3D9 : public KBatch {
public:
    KBatchD3D9();
    ~KBatchD3D9() override;

    // (The KBatch operations are declared here by the batch's author.)

    // --- What the window calls.

    // Remembers the window and its device for every batch.
    static void setWindow(KD3D9WindowLink *window);
    // Before every reset and when the window closes: every batch lets go of
    // its vertex buffer and learns it was lost.
    static void releaseAllBuffers();
    static KObjectList &liveObjects();
    // After a reset, on every batch in list order.
    bool createBuffer();
    // At every frame's flip: the next draw starts the ring again at 0.
    void restartFrame();
};
