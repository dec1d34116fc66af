/*
 * Manages the pixel array that a picture record owns: size check, allocation, hand-over by move,
 * and release. Decoders allocate into a local record and move it out on success, so an early
 * return frees a half-decoded picture through the destructor.
 */
#include "engine/image/KImageData.h"

#include <new>
#include <utility>

KImageData::~KImageData()
{
    delete[] pixels;
}

KImageData::KImageData(KImageData &&other) noexcept
    : width(other.width), height(other.height), hasAlpha(other.hasAlpha), pixels(std::exchange(other.pixels, nullptr))
{
    other.width = other.height = 0;
    other.hasAlpha = false;
}

KImageData &KImageData::operator=(KImageData &&other) noexcept
{
    if (this != &other) {
        delete[] pixels;
        width = std::exchange(other.width, 0);
        height = std::exchange(other.height, 0);
        hasAlpha = std::exchange(other.hasAlpha, false);
        pixels = std::exchange(other.pixels, nullptr);
    }
    return *this;
}

bool isAcceptedImageSize(int64_t width, int64_t height)
{
    // The side limits come first and keep the product small: 16384 x 1024 is exactly the pixel
    // limit and passes, 16384 x 1025 fails.
    return width > 0 && height > 0 && width <= kImageMaxSide && height <= kImageMaxSide &&
           static_cast<size_t>(width) * static_cast<size_t>(height) <= kImageMaxPixels;
}

bool allocateImageData(KImageData &record, int32_t width, int32_t height)
{
    if (!isAcceptedImageSize(width, height))
        return false;
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    uint32_t *pixels = new (std::nothrow) uint32_t[count];
    if (!pixels)
        return false;
    // The old array goes only once the new one exists, so a failed allocation leaves the record
    // intact. hasAlpha is not touched.
    delete[] record.pixels;
    record.pixels = pixels;
    record.width = width;
    record.height = height;
    return true;
}

void freeImageData(KImageData &record)
{
    // Width and height stay as they were; pixelCount() still gives 0 because it tests the pointer.
    delete[] record.pixels;
    record.pixels = nullptr;
}
