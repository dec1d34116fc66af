#pragma once
// One image file format: decodes a file held in memory into a KImageData record
// and encodes a record back into a file image. A handler serves one call.
#include "engine/core/KObjectListable.h"
#include "engine/image/KImageData.h"

#include <cstddef>

class KImageHandler : public KObjectBase {
public:
    // True when record received a new pixel array; on failure record is untouched.
    virtual bool decodeImage(const unsigned char *data, size_t size, KImageData &record) = 0;
    // True when data is a new array (delete[] by the caller) of size bytes.
    virtual bool encodeImage(unsigned char *&data, size_t &size, const KImageData &record, int quality) = 0;
};
