#pragma once
// The WebM parser's reader over a clip's data source: sequential reads and
// skips for the container walk, and positioned reads of whole frames.
#include "framework/media/video/src/VideoDataSource.h"

#include <webm/reader.h>

namespace QVCommon {

class MkvReaderVideoClip : public webm::Reader {
public:
    // The source stays the clip's.
    explicit MkvReaderVideoClip(VideoDataSource *source);

    // length bytes at position into buffer: 0 when all were read; -1 without
    // a source, for a negative position or length, a position at or past the
    // end, or a short read. A length of 0 gives 0.
    int Read(long long position, long length, unsigned char *buffer);
    // The source's size into both (either may be null); -1 without a source.
    int Length(long long *total, long long *available) const;

    webm::Status Read(std::size_t count, std::uint8_t *buffer, std::uint64_t *actuallyRead) override;
    webm::Status Skip(std::uint64_t count, std::uint64_t *actuallySkipped) override;
    std::uint64_t Position() const override { return m_position; }

private:
    // Moves the source to the position unless it is there already.
    void seekSource(uint64_t position);

    VideoDataSource *m_source;
    uint64_t m_size;
    uint64_t m_position = 0; // where the container walk is
};

} // namespace QVCommon
