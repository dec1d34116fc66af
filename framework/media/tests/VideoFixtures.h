#pragma once
// The generated test clips (tools/assetgen/fixtures.def) and the frame number
// each of their pictures carries.
#include "framework/media/video/src/VideoFrame.h"
#include "tools/videodump/FramePicture.h"

#include <string>
#include <sys/resource.h>

inline std::string videoFixture(const std::string &name)
{
    return std::string(ADVENTURE_FIXTURES_DIR) + "/video/" + name;
}

// The number stamped on a frame of the named clip.
inline int stampOf(const QVCommon::VideoFrame &frame, QVCommon::VideoOutputMode mode, const std::string &clipName)
{
    return videodump::readFrameNumber(videodump::pictureOf(frame, mode), clipName, mode);
}

// The process's peak resident memory so far, in megabytes.
inline long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}
