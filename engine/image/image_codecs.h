#pragma once
// The engine's image codecs: picks a handler by the file name's extension and
// converts between image files in memory and KImageData records.
#include "engine/image/KImageData.h"

#include <cstddef>

enum KImageFormat {
    K_IMAGE_BMP = 0,
    K_IMAGE_JPG = 1,
    K_IMAGE_TGA = 2,
    K_IMAGE_PNG = 3,
    K_IMAGE_GIF = 4,
};

// The quality encodeImageData gives the JPEG encoder.
constexpr int kImageEncodeQuality = 94;

// Format code of a file name by its extension (".bmp", ".jpg", ".tga", ".png",
// ".gif", any letter case), or -1.
int getImageFormat(const char *name);

// Decodes a file image of the given format into record; false for an unknown
// format or data the codec cannot read (record untouched).
bool decodeImageData(KImageData &record, int format, const unsigned char *data, size_t size);

// Encodes record in the given format into a new array (delete[] by the caller).
bool encodeImageData(const KImageData &record, int format, unsigned char *&data, size_t &size);

// Replaces the record's pixels by a copy rescaled to width x height, each new
// pixel the average of the four old pixels around its sample position.
void rescaleImageData(KImageData &record, int32_t width, int32_t height);
