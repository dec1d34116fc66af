/*
 * Serves two kinds of reading from one data source: the forward reads and skips of the webm
 * parser, and positioned reads that fetch whole frames. Only the parser's calls use and advance
 * m_position; the positioned ones leave it alone but do move the source. Each read therefore seeks
 * first, so the two kinds can be mixed in either order. The size is taken once, at construction,
 * and bounds both.
 */
#include "framework/media/video/src/WebM/MkvReaderVideoClip.h"

#include <algorithm>
#include <climits>

namespace QVCommon {

MkvReaderVideoClip::MkvReaderVideoClip(VideoDataSource *source)
    : m_source(source), m_size(source ? source->getSize() : 0)
{
}

void MkvReaderVideoClip::seekSource(uint64_t position)
{
    if (m_source->getPosition() != position)
        m_source->seek(position);
}

int MkvReaderVideoClip::Read(long long position, long length, unsigned char *buffer)
{
    if (!m_source || position < 0 || length < 0 || static_cast<uint64_t>(position) >= m_size)
        return -1;
    if (length == 0)
        return 0;
    // The source takes its count as an int, so a longer request is refused before the cast below
    // could change it.
    if (length > INT_MAX)
        return -1;
    seekSource(static_cast<uint64_t>(position));
    const int read = m_source->read(buffer, static_cast<int>(length));
    return read == length ? 0 : -1;
}

int MkvReaderVideoClip::Length(long long *total, long long *available) const
{
    if (!m_source)
        return -1;
    if (total)
        *total = static_cast<long long>(m_size);
    if (available)
        *available = static_cast<long long>(m_size);
    return 0;
}

webm::Status MkvReaderVideoClip::Read(std::size_t count, std::uint8_t *buffer, std::uint64_t *actuallyRead)
{
    *actuallyRead = 0;
    if (!m_source || m_position >= m_size)
        return webm::Status(webm::Status::kEndOfFile);
    seekSource(m_position);
    // With 4096 bytes asked for and 100 left, 100 are read and the status is kOkPartial.
    const int wanted = static_cast<int>(std::min<uint64_t>({count, m_size - m_position, INT_MAX}));
    const int read = m_source->read(buffer, wanted);
    if (read <= 0)
        return webm::Status(webm::Status::kEndOfFile);
    m_position += static_cast<uint64_t>(read);
    *actuallyRead = static_cast<uint64_t>(read);
    return webm::Status(static_cast<std::size_t>(read) == count ? webm::Status::kOkCompleted
                                                                 : webm::Status::kOkPartial);
}

webm::Status MkvReaderVideoClip::Skip(std::uint64_t count, std::uint64_t *actuallySkipped)
{
    *actuallySkipped = 0;
    if (!m_source || m_position >= m_size)
        return webm::Status(webm::Status::kEndOfFile);
    // Skipping touches only the position; the source follows at the next read.
    const uint64_t skipped = std::min(count, m_size - m_position);
    m_position += skipped;
    *actuallySkipped = skipped;
    return webm::Status(skipped == count ? webm::Status::kOkCompleted : webm::Status::kOkPartial);
}

} // namespace QVCommon
