#pragma once
// A decoded frame as an RGBA picture, whatever the clip's output mode: the
// mode's name spells its bytes (R, G, B, A; X unused; GREY one luma byte,
// GREY3 three); Y, U and V show as red, green and blue.
#include "framework/media/video/src/VideoFrame.h"

#include <cstdint>
#include <string>
#include <vector>

namespace videodump {

struct Picture {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<uint32_t> pixels; // red in bits 0-7, alpha in 24-31
};

Picture pictureOf(const QVCommon::VideoFrame &frame, QVCommon::VideoOutputMode mode);

// The frame number the generator stamped on the picture. A clip named
// "*_a.ogv" carries its mask beside the colour picture, "*_va.ogv" below it;
// unless the mode took the mask as alpha, the number is read from the colour
// part alone.
int readFrameNumber(const Picture &picture, const std::string &clipName, QVCommon::VideoOutputMode mode);

// A PNG file, written whole or not at all.
bool writePng(const std::string &path, const Picture &picture);

} // namespace videodump
