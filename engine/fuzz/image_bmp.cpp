// Fuzz target of the BMP reader.
#include "engine/fuzz/fuzz_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzImageDecoder(K_IMAGE_BMP, data, size);
}
