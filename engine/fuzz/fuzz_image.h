#pragma once
// Shared body of the image decoder fuzz targets: decode, and rescale what
// decoded so that the rescaler sees every shape of picture too.
#include "engine/image/image_codecs.h"

#include <cstddef>
#include <cstdint>

inline int fuzzImageDecoder(int format, const uint8_t *data, size_t size)
{
    KImageData image;
    if (decodeImageData(image, format, data, size) && image.pixelCount() <= 4096 * 4096)
        rescaleImageData(image, image.width / 2 + 1, image.height / 3 + 1);
    return 0;
}
