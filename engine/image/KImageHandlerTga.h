#pragma once
// TGA files: true-colour (15/16/24/32 bits), colour-mapped and grey 8-bit
// pictures, raw or run-length encoded, any origin; written as raw true-colour.
// A colour map longer than 256 entries is read: its first 256 are all that an
// 8-bit index reaches, the rest are skipped.
#include "engine/image/KImageHandler.h"

class KImageHandlerTga : public KImageHandler {
public:
    bool decodeImage(const unsigned char *data, size_t size, KImageData &record) override;
    bool encodeImage(unsigned char *&data, size_t &size, const KImageData &record, int quality) override;
};
