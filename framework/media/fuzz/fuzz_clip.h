#pragma once
// Shared body of the video fuzz targets: bytes through a memory source into a
// clip of one backend, on one thread: load, decode, seek to the middle and to
// the start, decode again. Pictures above 256 x 256 are refused when the clip
// loads, so that every input stays quick.
#include "framework/media/video/src/VideoClip.h"
#include "framework/media/video/src/VideoException.h"
#include "framework/media/video/src/VideoLog.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace fuzzclip {

inline void quiet(const std::string &) {}

inline void decodeSome(QVCommon::VideoClip &clip, int frames)
{
    for (int i = 0; i < frames && clip.decodeOneFrame(); ++i)
        if (QVCommon::VideoFrame *frame = clip.takeDueFrame()) {
            if (frame->getBuffer()[0] == 0x5A) // reads the picture, as a sprite would
                clip.getTimer()->update(0.0f);
            clip.returnShownFrame();
        }
}

template <class Backend>
int run(const char *name, const uint8_t *data, size_t size)
{
    static const bool ready = [] {
        QVCommon::setVideoLogFunction(quiet);
        QVCommon::VideoClip::setPicturePixelLimit(256 * 256);
        return true;
    }();
    (void)ready;
    auto source = new QVCommon::VideoMemoryFileDataSource(name, std::vector<uint8_t>(data, data + size));
    auto clip = std::make_unique<Backend>(source, QVCommon::VF_RGBA, 2, false);
    try {
        clip->load();
        clip->setLooping(size % 2 == 0);
        decodeSome(*clip, 6);
        for (float seconds : {0.5f, -1.0f}) {
            clip->seek(seconds);
            if (clip->hasSeekPending())
                clip->performSeek();
            decodeSome(*clip, 3);
        }
    } catch (const QVCommon::_VideoGenericException &) {
    }
    return 0;
}

} // namespace fuzzclip
