// Any bytes played as a WebM clip.
#include "framework/media/fuzz/fuzz_clip.h"
#include "framework/media/video/src/WebM/VideoClip_WebM.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzclip::run<QVCommon::VideoClip_WebM>("fuzz.webm", data, size);
}
