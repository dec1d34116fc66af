/*
 * Holds the loading steps that do not depend on a renderer: reading a file, decoding it by name,
 * and viewing or copying the decoded pixels.
 */
#include "engine/texture/texture_load.h"

#include "engine/image/image_codecs.h"
#include "engine/resource/KResource.h"
#include "engine/texture/KGraphic.h"

#include <cstring>

bool KTextureFile::read(const char *path, int stage)
{
    if (stage == K_LOAD_UPLOAD_ONLY)
        return true;
    // The size limit keeps the cast in length() from overflowing.
    return KResource::loadFile(path, data, size) && size <= static_cast<size_t>(INT32_MAX);
}

bool decodeTextureFile(KImageData &image, const char *name, const unsigned char *data, int32_t size)
{
    return size >= 0 && decodeImageData(image, getImageFormat(name), data, static_cast<size_t>(size));
}

bool isLoadStage(int stage)
{
    return stage >= K_LOAD_DECODE_AND_UPLOAD && stage <= K_LOAD_UPLOAD_ONLY;
}

KPixelSource pixelSourceOf(const KImageData &image)
{
    return KPixelSource{image.pixels, image.width, image.height};
}

KImageData copyOfPixels(const KPixelSource &source)
{
    KImageData copy;
    // Without pixels, or when allocation fails, the copy is returned without any pixels copied
    // into it.
    if (source.pixels && allocateImageData(copy, source.width, source.height))
        std::memcpy(copy.pixels, source.pixels, copy.pixelCount() * sizeof(uint32_t));
    return copy;
}
