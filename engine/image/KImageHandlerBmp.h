#pragma once
// BMP files: Windows and OS/2 headers, 1/4/8/16/24/32 bits, RLE4, RLE8 and
// bitfields on reading; 24 bits (32 with alpha) on writing.
#include "engine/image/KImageHandler.h"

class KImageHandlerBmp : public KImageHandler {
public:
    bool decodeImage(const unsigned char *data, size_t size, KImageData &record) override;
    bool encodeImage(unsigned char *&data, size_t &size, const KImageData &record, int quality) override;
};
