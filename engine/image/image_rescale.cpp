/*
 * Resamples a record into a new pixel array and swaps it in at the end. Sample positions are 16.16
 * fixed-point numbers in old pixels; inside the picture four neighbours are averaged, at the
 * borders one pixel is copied. A size of zero or less, an empty record or a failed allocation
 * leaves the record unchanged.
 */
#include "engine/image/image_codecs.h"

#include "engine/core/log.h"

#include <algorithm>

namespace {

uint32_t averageOfFour(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Each byte is summed apart, up to 1020, so channels cannot carry into one another; the
        // division rounds down.
        uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + ((c >> shift) & 0xFF) + ((d >> shift) & 0xFF);
        out |= (sum / 4) << shift;
    }
    return out;
}

} // namespace

void rescaleImageData(KImageData &record, int32_t width, int32_t height)
{
    if (!record.pixels || width <= 0 || height <= 0 || (width == record.width && height == record.height))
        return;
    KImageData scaled;
    if (!allocateImageData(scaled, width, height)) {
        logMessage("Image: cannot rescale to %dx%d", width, height);
        return;
    }
    const int64_t oldWidth = record.width, oldHeight = record.height;
    // From 4 pixels to 2 the step is 131072: samples fall at 0.5 and 2.5, so new column 0 is an
    // edge and new column 1 averages old columns 1 and 2.
    const int64_t stepX = oldWidth * 65536 / width, stepY = oldHeight * 65536 / height;
    const uint32_t *src = record.pixels;
    auto at = [&](int64_t x, int64_t y) { return src[y * oldWidth + x]; };
    for (int32_t j = 0; j < height; ++j) {
        int64_t sampleY = 32768 + j * stepY, y0 = sampleY >> 16;
        for (int32_t i = 0; i < width; ++i) {
            int64_t sampleX = 32768 + i * stepX, x0 = sampleX >> 16;
            uint32_t value;
            if (x0 == 0 || y0 == 0 || x0 >= oldWidth || y0 >= oldHeight) {
                // At the edges the nearest pixel stands in for the four.
                int64_t x = std::clamp<int64_t>(((sampleX + 32768) >> 16) - 1, 0, oldWidth - 1);
                int64_t y = std::clamp<int64_t>(((sampleY + 32768) >> 16) - 1, 0, oldHeight - 1);
                value = at(x, y);
            } else {
                value = averageOfFour(at(x0 - 1, y0 - 1), at(x0, y0 - 1), at(x0 - 1, y0), at(x0, y0));
            }
            scaled.pixels[static_cast<size_t>(j) * width + i] = value;
        }
    }
    scaled.hasAlpha = record.hasAlpha;
    // Must wait until the loops end, since src points into the old pixels.
    record = std::move(scaled);
}
