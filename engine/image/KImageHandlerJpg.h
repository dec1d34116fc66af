#pragma once
// JPEG files through libjpeg: grey or colour on reading, colour on writing.
#include "engine/image/KImageHandler.h"

class KImageHandlerJpg : public KImageHandler {
public:
    bool decodeImage(const unsigned char *data, size_t size, KImageData &record) override;
    bool encodeImage(unsigned char *&data, size_t &size, const KImageData &record, int quality) override;
};
