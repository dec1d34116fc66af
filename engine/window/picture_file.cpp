#include "engine/window/picture_file.h"

#include "engine/image/image_codecs.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

bool writeWholeFile(const char *path, const unsigned char *data, size_t size)
{
    std::string temporary = std::string(path) + ".tmp";
    FILE *file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool written = std::fwrite(data, 1, size, file) == size;
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (written && std::rename(temporary.c_str(), path) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}

} // namespace

KPictureWrite writePictureFile(const char *path, int formatCode, const uint32_t *pixels, int width, int height,
                               int outWidth, int outHeight)
{
    KImageData image;
    if (!path || !pixels || !allocateImageData(image, width, height))
        return KPictureWrite::EncodeFailed;
    std::copy(pixels, pixels + image.pixelCount(), image.pixels);
    image.hasAlpha = false;
    rescaleImageData(image, outWidth, outHeight);
    unsigned char *encoded = nullptr;
    size_t size = 0;
    if (!encodeImageData(image, formatCode, encoded, size))
        return KPictureWrite::EncodeFailed;
    std::unique_ptr<unsigned char[]> owned(encoded);
    return writeWholeFile(path, encoded, size) ? KPictureWrite::Written : KPictureWrite::WriteFailed;
}
