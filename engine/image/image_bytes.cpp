/*
 * Refuses pictures of an unaccepted size, or without pixels, with a log line, and copies finished
 * files into arrays for the caller.
 */
#include "engine/image/image_bytes.h"

#include "engine/core/log.h"

#include <cstring>

bool checkDecodedSize(const char *prefix, int64_t width, int64_t height)
{
    if (isAcceptedImageSize(width, height))
        return true;
    logMessage("%s: unsupported image size of %lldx%lld", prefix, static_cast<long long>(width),
               static_cast<long long>(height));
    return false;
}

bool checkEncodable(const char *prefix, const KImageData &record)
{
    if (record.pixels && isAcceptedImageSize(record.width, record.height))
        return true;
    logMessage("%s: no picture to encode", prefix);
    return false;
}

// Empty input still gives a new zero-length array to free with delete[]; memcpy is skipped because
// data() may be null.
void handOver(const std::vector<unsigned char> &bytes, unsigned char *&data, size_t &size)
{
    data = new unsigned char[bytes.size()];
    if (!bytes.empty())
        std::memcpy(data, bytes.data(), bytes.size());
    size = bytes.size();
}
