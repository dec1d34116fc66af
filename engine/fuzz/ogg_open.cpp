// Any bytes opened as Ogg Vorbis from memory, decoded in stream-sized pieces,
// rewound and read again.
#include "engine/sound/KOggDecoder.h"

#include <cstdlib>
#include <vector>

// Leaks inside the Vorbis libraries that the decoder cannot reach:
// - vorbisfile loses the serial-number list of some damaged streams while it
//   reads their headers (an 8-byte block it allocates and never frees);
// - opening a chained stream whose later link has broken headers fails after
//   vorbisfile has read the headers of the link before it into a vorbis_info
//   and vorbis_comment of its own (vorbis_info_init, vorbis_synthesis_headerin)
//   that it never clears: about 6 KB per open, lost inside ov_open_callbacks,
//   which has already cleared the file when it reports the failure (seed
//   chained_broken_link.ogg). The game offers a file that failed to open to
//   the engine only once a run.
// The allocation stacks end inside the libraries (they keep no frame
// pointers), so the suppressions name the library functions that allocate.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libvorbisfile\n"
           "leak:vorbis_info_init\n"
           "leak:vorbis_synthesis_headerin\n";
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
