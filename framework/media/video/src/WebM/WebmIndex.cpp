/*
 * Turns the callbacks of the webm parser into a list of tracks and a list of clusters with the
 * positions of their frames. build feeds the file through the parser, which calls the On methods
 * as it meets the elements: a cluster sets the base time, a block opens an entry in the last
 * cluster, and each frame is added to the last block. Times stay in file units until secondsOf or
 * durationSeconds converts them.
 */
#include "framework/media/video/src/WebM/WebmIndex.h"

#include "framework/media/video/src/WebM/MkvReaderVideoClip.h"

#include <webm/webm_parser.h>

namespace QVCommon {

WebmIndex::Result WebmIndex::build(MkvReaderVideoClip &reader)
{
    webm::WebmParser parser;
    const webm::Status status = parser.Feed(this, &reader);
    // Tested before the status, so a walk that met no segment gives NoSegment whatever the parser
    // reports.
    if (!m_sawSegment)
        return Result::NoSegment;
    if (status.completed_ok())
        return Result::Complete;
    // After a failure, one cluster begun is enough to count as cut short, and what was gathered
    // stays usable.
    return m_clusters.empty() ? Result::BrokenHeaders : Result::CutShort;
}

double WebmIndex::durationSeconds() const
{
    return hasDuration() ? m_duration * static_cast<double>(m_timecodeScale) / 1e9 : -1.0;
}

double WebmIndex::secondsOf(long long timecode) const
{
    // The scale is in nanoseconds per unit: a timecode of 1500 at 1000000 gives 1.5 seconds.
    return static_cast<double>(timecode) * static_cast<double>(m_timecodeScale) / 1e9;
}

// The first track wins if a number occurs twice. The pointer is into m_tracks and holds until a
// track is added.
const WebmTrack *WebmIndex::findTrack(uint64_t number) const
{
    for (const auto &track : m_tracks)
        if (track.number == number)
            return &track;
    return nullptr;
}

webm::Status WebmIndex::OnSegmentBegin(const webm::ElementMetadata &, webm::Action *action)
{
    m_sawSegment = true;
    *action = webm::Action::kRead;
    return webm::Status(webm::Status::kOkCompleted);
}

webm::Status WebmIndex::OnInfo(const webm::ElementMetadata &, const webm::Info &info)
{
    // A scale of 0 would put every block at time 0, so the default is kept instead.
    if (info.timecode_scale.value() > 0)
        m_timecodeScale = info.timecode_scale.value();
    if (info.duration.is_present() && info.duration.value() >= 0)
        m_duration = info.duration.value();
    return webm::Status(webm::Status::kOkCompleted);
}

webm::Status WebmIndex::OnTrackEntry(const webm::ElementMetadata &, const webm::TrackEntry &entry)
{
    WebmTrack track;
    track.number = entry.track_number.value();
    track.video = entry.track_type.value() == webm::TrackType::kVideo;
    track.codecId = entry.codec_id.value();
    track.defaultDuration = entry.default_duration.is_present() ? entry.default_duration.value() : 0;
    if (entry.video.is_present()) {
        const webm::Video &video = entry.video.value();
        const auto dimension = [](const webm::Element<std::uint64_t> &e) {
            // A size above 2^30 counts as undeclared, which also keeps later casts to int in
            // range.
            return e.is_present() && e.value() <= 1u << 30 ? static_cast<long long>(e.value()) : -1LL;
        };
        track.width = dimension(video.pixel_width);
        track.height = dimension(video.pixel_height);
        track.frameRate = video.frame_rate.is_present() ? video.frame_rate.value() : 0.0;
    }
    m_tracks.push_back(std::move(track));
    return webm::Status(webm::Status::kOkCompleted);
}

webm::Status WebmIndex::OnClusterBegin(const webm::ElementMetadata &, const webm::Cluster &cluster,
                                       webm::Action *action)
{
    // Clearing the top bit keeps the signed value from being negative.
    m_clusterTimecode = static_cast<long long>(cluster.timecode.value() & INT64_MAX);
    m_clusters.emplace_back();
    *action = webm::Action::kRead;
    return webm::Status(webm::Status::kOkCompleted);
}

void WebmIndex::startBlock(const webm::Block &block)
{
    if (m_clusters.empty())
        m_clusters.emplace_back(); // a block outside any cluster still plays
    WebmBlock entry;
    entry.track = block.track_number;
    // Block times are signed and relative to the cluster: 5000 and -20 give 4980.
    entry.timecode = m_clusterTimecode + block.timecode;
    m_clusters.back().blocks.push_back(std::move(entry));
}

webm::Status WebmIndex::OnSimpleBlockBegin(const webm::ElementMetadata &, const webm::SimpleBlock &block,
                                           webm::Action *action)
{
    // The entry must exist before the parser goes on, since kRead leads to the OnFrame calls that
    // fill it.
    startBlock(block);
    *action = webm::Action::kRead;
    return webm::Status(webm::Status::kOkCompleted);
}

webm::Status WebmIndex::OnBlockBegin(const webm::ElementMetadata &, const webm::Block &block, webm::Action *action)
{
    startBlock(block);
    *action = webm::Action::kRead;
    return webm::Status(webm::Status::kOkCompleted);
}

webm::Status WebmIndex::OnFrame(const webm::FrameMetadata &metadata, webm::Reader *reader,
                                std::uint64_t *bytesRemaining)
{
    // An empty frame is not recorded, as there would be nothing to decode.
    if (!m_clusters.empty() && !m_clusters.back().blocks.empty() && metadata.size > 0)
        m_clusters.back().blocks.back().frames.push_back({metadata.position, metadata.size});
    return Skip(reader, bytesRemaining);
}

} // namespace QVCommon
