/*
 * Encodes a copy of a screen picture and writes it to disk, keeping encoding and writing failures
 * apart. saveBackBufferPicture wraps writePictureFile and turns its result into a log line and a
 * bool.
 */
#include "engine/window/picture_file.h"

#include "engine/core/log.h"
#include "engine/image/image_codecs.h"
#include "platform/fs/AtomicFile.h"

#include <algorithm>
#include <memory>

KPictureWrite writePictureFile(const char *path, int formatCode, const uint32_t *pixels, int width, int height,
                               int outWidth, int outHeight)
{
    KImageData image;
    // A null path or null pixels is reported as EncodeFailed too, before any file is touched.
    if (!path || !pixels || !allocateImageData(image, width, height))
        return KPictureWrite::EncodeFailed;
    // The caller must supply width x height pixels. Working on a copy leaves the caller's buffer
    // unchanged by the rescale.
    std::copy(pixels, pixels + image.pixelCount(), image.pixels);
    image.hasAlpha = false;
    rescaleImageData(image, outWidth, outHeight);
    unsigned char *encoded = nullptr;
    size_t size = 0;
    if (!encodeImageData(image, formatCode, encoded, size))
        return KPictureWrite::EncodeFailed;
    // Takes ownership of the encoder's array so that it is freed after the write, whether that
    // succeeds or not.
    std::unique_ptr<unsigned char[]> owned(encoded);
    return platform::fs::writeFileAtomically(path, encoded, size) ? KPictureWrite::Written
                                                                  : KPictureWrite::WriteFailed;
}

bool saveBackBufferPicture(const char *logPrefix, const char *path, int formatCode, const uint32_t *pixels,
                           int width, int height, int outWidth, int outHeight)
{
    switch (writePictureFile(path, formatCode, pixels, width, height, outWidth, outHeight)) {
    case KPictureWrite::Written:
        return true;
    case KPictureWrite::EncodeFailed:
        logMessage("%s: failed to encode image in format %d for saveBackBuffer", logPrefix, formatCode);
        return false;
    case KPictureWrite::WriteFailed:
        logMessage("%s: failed to write %s for saveBackBuffer, ERROR", logPrefix, path ? path : "");
        return false;
    }
    // Reached only by a value outside the enum; it gives every path a return.
    return false;
}
