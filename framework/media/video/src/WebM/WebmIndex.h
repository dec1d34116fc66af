#pragma once
// One walk over a WebM file that keeps what playback needs: the segment's
// duration and time scale, the tracks, and every block of every cluster with
// the file positions of its frames. Frame bytes are skipped, not read.
#include <webm/callback.h>

#include <cstdint>
#include <string>
#include <vector>

namespace QVCommon {

class MkvReaderVideoClip;

struct WebmTrack {
    uint64_t number = 0;
    bool video = false;
    std::string codecId;
    long long width = -1; // -1 when the track declares none
    long long height = -1;
    double frameRate = 0.0;        // the FrameRate element, 0 when absent
    uint64_t defaultDuration = 0;  // nanoseconds per frame, 0 when absent
};

struct WebmFrameRef {
    uint64_t position = 0;
    uint64_t size = 0;
};

struct WebmBlock {
    uint64_t track = 0;
    long long timecode = 0; // cluster time + block time, in time-scale units
    std::vector<WebmFrameRef> frames;
};

struct WebmCluster {
    std::vector<WebmBlock> blocks;
};

class WebmIndex : public webm::Callback {
public:
    enum class Result { Complete, NoSegment, BrokenHeaders, CutShort };

    // Walks the whole file through the reader.
    Result build(MkvReaderVideoClip &reader);

    bool hasDuration() const { return m_duration >= 0; }
    // Seconds; -1 when the segment declares none.
    double durationSeconds() const;
    double secondsOf(long long timecode) const;
    const std::vector<WebmTrack> &tracks() const { return m_tracks; }
    const std::vector<WebmCluster> &clusters() const { return m_clusters; }
    const WebmTrack *findTrack(uint64_t number) const;

    webm::Status OnSegmentBegin(const webm::ElementMetadata &metadata, webm::Action *action) override;
    webm::Status OnInfo(const webm::ElementMetadata &metadata, const webm::Info &info) override;
    webm::Status OnTrackEntry(const webm::ElementMetadata &metadata, const webm::TrackEntry &entry) override;
    webm::Status OnClusterBegin(const webm::ElementMetadata &metadata, const webm::Cluster &cluster,
                                webm::Action *action) override;
    webm::Status OnSimpleBlockBegin(const webm::ElementMetadata &metadata, const webm::SimpleBlock &block,
                                    webm::Action *action) override;
    webm::Status OnBlockBegin(const webm::ElementMetadata &metadata, const webm::Block &block,
                              webm::Action *action) override;
    webm::Status OnFrame(const webm::FrameMetadata &metadata, webm::Reader *reader,
                         std::uint64_t *bytesRemaining) override;

private:
    void startBlock(const webm::Block &block);

    bool m_sawSegment = false;
    double m_duration = -1.0;
    uint64_t m_timecodeScale = 1000000;
    long long m_clusterTimecode = 0;
    std::vector<WebmTrack> m_tracks;
    std::vector<WebmCluster> m_clusters;
};

} // namespace QVCommon
