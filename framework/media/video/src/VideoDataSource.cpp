/*
 * Supplies clip bytes either from an open file or from a vector filled in advance. The file source
 * opens lazily: read, seek and getSize all pass through openIfNeeded, so any of them can throw,
 * while getPosition leaves a closed file closed. The memory source does its file work and its size
 * checks in the constructor; after that, reads are copies that advance m_position.
 */
#include "framework/media/video/src/VideoDataSource.h"

#include "framework/media/video/src/VideoException.h"
#include "framework/media/video/src/VideoLog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>

namespace QVCommon {

namespace {

// The size of an open file from its status.
uint64_t sizeOf(FILE *file)
{
    struct stat status {};
    // A failed status call and an empty file both give 0, so callers can't tell them apart.
    return fstat(fileno(file), &status) == 0 && status.st_size > 0 ? static_cast<uint64_t>(status.st_size) : 0;
}

FILE *openForReading(const std::string &fileName)
{
    return std::fopen(fileName.c_str(), "rb");
}

} // namespace

VideoFileDataSource::VideoFileDataSource(std::string fileName) : m_fileName(std::move(fileName)) {}

VideoFileDataSource::~VideoFileDataSource()
{
    if (m_file)
        std::fclose(m_file);
}

void VideoFileDataSource::openIfNeeded()
{
    if (m_file)
        return;
    m_file = openForReading(m_fileName);
    if (!m_file) {
        const std::string message = "Can't open video file: " + m_fileName;
        videoLog(message);
        VIDEO_THROW(message);
    }
    // Measured once at opening; getSize keeps returning this value even if the file grows later.
    m_size = sizeOf(m_file);
}

int VideoFileDataSource::read(void *buffer, int count)
{
    openIfNeeded();
    if (count <= 0)
        return 0;
    return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(count), m_file));
}

void VideoFileDataSource::seek(uint64_t position)
{
    openIfNeeded();
    // off_t is signed, so the position is capped at INT64_MAX before the cast; a larger value
    // would turn negative.
    fseeko(m_file, static_cast<off_t>(std::min<uint64_t>(position, INT64_MAX)), SEEK_SET);
}

uint64_t VideoFileDataSource::getSize()
{
    openIfNeeded();
    return m_size;
}

uint64_t VideoFileDataSource::getPosition()
{
    if (!m_file)
        return 0;
    const off_t position = ftello(m_file);
    // ftello gives -1 on failure, which is reported as 0 rather than wrapping to a huge unsigned
    // position.
    return position > 0 ? static_cast<uint64_t>(position) : 0;
}

VideoMemoryFileDataSource::VideoMemoryFileDataSource(std::string fileName) : m_fileName(std::move(fileName))
{
    // The deleter closes the file on every way out, including the throws below.
    std::unique_ptr<FILE, int (*)(FILE *)> file(openForReading(m_fileName), &std::fclose);
    if (!file)
        VIDEO_THROW("Can't open video file: " + m_fileName);
    const uint64_t size = sizeOf(file.get());
    if (size >= (uint64_t(1) << 32))
        VIDEO_THROW("VideoMemoryFileDataSource doesn't support files larger than 4GB!");
    const char *tooLarge = "Unable to preload file to memory, file is too large.";
    // 4294967295 bytes passes the check above, being one less than 2^32, and is refused here.
    if (size == 0xFFFFFFFFu)
        VIDEO_THROW(tooLarge);
    try {
        m_data.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc &) {
        VIDEO_THROW(tooLarge);
    }
    if (std::fread(m_data.data(), 1, m_data.size(), file.get()) != m_data.size())
        VIDEO_THROW("Unable to preload file to memory, short read: " + m_fileName);
}

VideoMemoryFileDataSource::VideoMemoryFileDataSource(std::string fileName, std::vector<uint8_t> bytes)
    : m_fileName(std::move(fileName)), m_data(std::move(bytes))
{
}

int VideoMemoryFileDataSource::read(void *buffer, int count)
{
    if (count <= 0 || m_position >= m_data.size())
        return 0;
    // The test above keeps this subtraction from wrapping. With 10 bytes, position 8 and count 4,
    // n is 2.
    const size_t n = static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(count), m_data.size() - m_position));
    std::memcpy(buffer, m_data.data() + m_position, n);
    m_position += n;
    return static_cast<int>(n);
}

} // namespace QVCommon
