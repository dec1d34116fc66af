// Any bytes given to the WAV parser: it must stay inside them and never
// report a format with a zero frame size.
#include "engine/sound/wav_parser.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KWaveFormat format;
    std::vector<uint8_t> pcm;
    if (parseWav(data, size, format, pcm) && format.blockAlign == 0)
        std::abort();
    if (pcm.size() > size)
        std::abort();
    return 0;
}
