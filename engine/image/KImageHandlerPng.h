#pragma once
// PNG files through libpng, including the "CgBI" variant on reading.
#include "engine/image/KImageHandler.h"

class KImageHandlerPng : public KImageHandler {
public:
    bool decodeImage(const unsigned char *data, size_t size, KImageData &record) override;
    bool encodeImage(unsigned char *&data, size_t &size, const KImageData &record, int quality) override;
};
