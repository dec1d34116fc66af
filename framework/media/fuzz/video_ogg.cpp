// Any bytes played as an Ogg Theora clip.
#include "framework/media/fuzz/fuzz_clip.h"
#include "framework/media/video/src/Theora/VideoClip_Theora.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzclip::run<QVCommon::VideoClip_Theora>("fuzz.ogv", data, size);
}
