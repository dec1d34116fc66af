#pragma once
// What every renderer's texture does alike when it loads: reading a picture
// file for the load stages that decode, decoding by the name's extension, and
// handing decoded pictures to the pixel copies.
#include "engine/image/KImageData.h"
#include "engine/texture/texture_pixels.h"

#include <cstddef>
#include <cstdint>

// A whole file read for a load stage that decodes; the upload-only stage reads nothing.
struct KTextureFile {
    unsigned char *data = nullptr;
    size_t size = 0;

    KTextureFile() = default;
    KTextureFile(const KTextureFile &) = delete;
    KTextureFile &operator=(const KTextureFile &) = delete;
    ~KTextureFile() { delete[] data; }

    bool read(const char *path, int stage);
    int32_t length() const { return static_cast<int32_t>(size); }
};

// Decodes with the decoder `name`'s extension picks; false for a negative size.
bool decodeTextureFile(KImageData &image, const char *name, const unsigned char *data, int32_t size);

// Decode and upload, decode only, upload only.
bool isLoadStage(int stage);

KPixelSource pixelSourceOf(const KImageData &image);
// A copy of the pixels (for rescaling without touching the original); empty without pixels.
KImageData copyOfPixels(const KPixelSource &source);
