/*
 * Walks the index with three counters that keep their values between calls, so next resumes inside
 * the block it left.
 */
#include "framework/media/video/src/WebM/WebmFrameCursor.h"

#include "framework/media/video/src/VideoLog.h"

namespace QVCommon {

void WebmFrameCursor::rewind()
{
    m_cluster = m_block = m_frame = 0;
}

WebmFrameCursor::Frame WebmFrameCursor::next()
{
    const auto &clusters = m_index.clusters();
    for (; m_cluster < clusters.size(); ++m_cluster, m_block = 0) {
        const auto &blocks = clusters[m_cluster].blocks;
        for (; m_block < blocks.size(); ++m_block, m_frame = 0) {
            const WebmBlock &block = blocks[m_block];
            // The track is looked up only on entering a block; later frames of the same block skip
            // this test.
            if (m_frame == 0) {
                const WebmTrack *track = m_index.findTrack(block.track);
                if (!track || !track->video) {
                    videoLog(track ? "Skip block in non video track" : "Block in track of unknown type");
                    continue;
                }
            }
            if (m_frame < block.frames.size())
                return {&block.frames[m_frame++], m_index.secondsOf(block.timecode)};
        }
    }
    // The counters stay at the end, so further calls give null until rewind.
    return {};
}

} // namespace QVCommon
