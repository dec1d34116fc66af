// Decodes arbitrary bytes in every encoding, forwards and backwards, inside the
// exact buffer (no terminator), as the text faces and file loaders do.
#include "engine/text/text_encoding.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A private copy, so that a read past the end is caught by ASan.
    std::vector<uint8_t> bytes(data, data + size);
    const void *text = bytes.empty() ? nullptr : bytes.data();
    int detected = -1;
    detectTextEncoding(text, static_cast<long>(size), detected);
    for (int encoding = K_ENCODING_8BIT; encoding <= K_ENCODING_UTF32; ++encoding) {
        long position = 0;
        long last = -1;
        while (position != last) {
            last = position;
            if (decodeCharacter(encoding, text, size, position, true) == 0)
                break;
        }
        long back = position;
        while (back > 0) {
            const long before = back;
            decodeCharacter(encoding, text, size, back, false);
            if (back >= before || back < 0)
                __builtin_trap();
        }
        countCharacters(text, size, encoding);
    }
    return 0;
}
