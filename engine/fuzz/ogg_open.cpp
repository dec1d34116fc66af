// Any bytes opened as Ogg Vorbis from memory, decoded in stream-sized pieces,
// rewound and read again.
#include "engine/sound/KOggDecoder.h"

#include <cstdlib>
#include <vector>

// vorbisfile itself loses the serial-number list of some damaged streams
// while it reads their headers (an 8-byte block it allocates and never
// frees, after which it has cleared the file itself); the decoder holds
// nothing of a stream that failed to open.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libvorbisfile\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KOggDecoder decoder;
    if (decoder.open(data, size) != 0)
        return 0;
    std::vector<uint8_t> piece(0x8000);
    // A few megabytes of output are enough to walk any input of fuzzing size.
    long total = 0;
    for (long got; total < (8 << 20) && (got = decoder.read(piece.data(), static_cast<int>(piece.size()))) != 0;) {
        if (got > static_cast<long>(piece.size()))
            std::abort();
        if (got > 0)
            total += got;
        else if (got != -3) // a hole in the data is reported and decoding goes on
            break;
    }
    if (decoder.rewind())
        decoder.read(piece.data(), static_cast<int>(piece.size()));
    decoder.close();
    return 0;
}
