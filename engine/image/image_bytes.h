#pragma once
// Bounds-checked little helpers shared by the codecs of engine/image.
#include "engine/image/KImageData.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A file image in memory. Every read is preceded by has(); the readers
// themselves assume the bytes are there.
struct ByteView {
    const unsigned char *data;
    size_t size;

    bool has(uint64_t offset, uint64_t count) const { return offset <= size && count <= size - offset; }
    uint16_t u16(size_t at) const { return static_cast<uint16_t>(data[at] | (data[at + 1] << 8)); }
    int16_t s16(size_t at) const { return static_cast<int16_t>(u16(at)); }
    uint32_t u32(size_t at) const
    {
        return data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) | (static_cast<uint32_t>(data[at + 3]) << 24);
    }
    int32_t s32(size_t at) const { return static_cast<int32_t>(u32(at)); }
};

// Checks the size of a picture about to be decoded; logs "<prefix>: unsupported
// image size of WxH" when the engine does not accept it.
bool checkDecodedSize(const char *prefix, int64_t width, int64_t height);

// Checks that a record can be encoded; logs "<prefix>: no picture to encode" otherwise.
bool checkEncodable(const char *prefix, const KImageData &record);

// Hands an encoded file over as the array the image interface promises.
void handOver(const std::vector<unsigned char> &bytes, unsigned char *&data, size_t &size);

inline void putLE16(std::vector<unsigned char> &out, uint32_t v)
{
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

inline void putLE32(std::vector<unsigned char> &out, uint32_t v)
{
    putLE16(out, v & 0xFFFF);
    putLE16(out, v >> 16);
}
