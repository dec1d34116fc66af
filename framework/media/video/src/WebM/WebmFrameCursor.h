#pragma once
// Walks the video frames of a WebM index in decoding order: cluster by
// cluster, block by block, frame by frame. Blocks of other tracks, and of
// tracks the file does not declare, are passed over with a log line each.
#include "framework/media/video/src/WebM/WebmIndex.h"

namespace QVCommon {

class WebmFrameCursor {
public:
    struct Frame {
        const WebmFrameRef *ref = nullptr; // null at the end of the data
        double seconds = 0.0;              // the time of the frame's block
    };

    explicit WebmFrameCursor(const WebmIndex &index) : m_index(index) {}

    // Back to the first frame.
    void rewind();
    // The next frame; the cursor has moved past it.
    Frame next();

private:
    const WebmIndex &m_index;
    size_t m_cluster = 0;
    size_t m_block = 0;
    size_t m_frame = 0; // the next frame of the block
};

} // namespace QVCommon
