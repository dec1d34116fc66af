#pragma once
// Reads the PCM format and the sample bytes of a RIFF WAVE file in memory.
#include "engine/sound/KWaveFormat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Walks the chunks after the "RIFF"/"WAVE" header until both a "fmt " and a
// "data" chunk were seen; every "data" chunk met before that is appended to
// pcm (cut at the end of the bytes). True when a usable "fmt " chunk was found:
// one that holds its 16 bytes of fields and gives a non-zero frame size.
bool parseWav(const uint8_t *data, size_t size, KWaveFormat &format, std::vector<uint8_t> &pcm);
