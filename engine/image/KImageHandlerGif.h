#pragma once
// GIF files, read only: the first image of the file on its logical screen,
// interlaced or not. Transparency is not read.
#include "engine/image/KImageHandler.h"

class KImageHandlerGif : public KImageHandler {
public:
    bool decodeImage(const unsigned char *data, size_t size, KImageData &record) override;
    bool encodeImage(unsigned char *&data, size_t &size, const KImageData &record, int quality) override;
};
