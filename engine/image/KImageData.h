#pragma once
// A decoded picture: width x height 32-bit pixels 0xAABBGGRR (bytes R, G, B, A
// in memory), top row first, no row padding, alpha not premultiplied.
// The record owns its pixel array.
#include <cstddef>
#include <cstdint>

struct KImageData {
    int32_t width = 0;
    int32_t height = 0;
    bool hasAlpha = false;
    uint32_t *pixels = nullptr;

    KImageData() = default;
    ~KImageData();
    KImageData(const KImageData &) = delete;
    KImageData &operator=(const KImageData &) = delete;
    KImageData(KImageData &&other) noexcept;
    KImageData &operator=(KImageData &&other) noexcept;

    size_t pixelCount() const { return pixels ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0; }
};

// Decoders refuse pictures beyond these sizes, so that a forged header cannot
// ask for an allocation the size of the address space.
constexpr int32_t kImageMaxSide = 16384;
constexpr size_t kImageMaxPixels = size_t(1) << 24; // 64 MB of pixels, 4096 x 4096

// True when width x height is a picture the engine accepts.
bool isAcceptedImageSize(int64_t width, int64_t height);

// Replaces the record's pixels by a new, uninitialised array of width x height
// pixels. False (record unchanged) when the size is not accepted.
bool allocateImageData(KImageData &record, int32_t width, int32_t height);

// Frees the pixels and sets the pointer to null.
void freeImageData(KImageData &record);

inline uint32_t packPixel(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255)
{
    return r | (g << 8) | (b << 16) | (a << 24);
}
