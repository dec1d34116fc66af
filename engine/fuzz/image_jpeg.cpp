// Fuzz target of the JPEG reader.
#include "engine/fuzz/fuzz_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzImageDecoder(K_IMAGE_JPG, data, size);
}
