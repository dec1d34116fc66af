/*
 * Accepts a declared rate only if it is finite and from 0.1 to 1000 inclusive, so 0, negative
 * values and NaN all give 25.
 */
#include "framework/media/video/src/VideoFrameRate.h"

#include "framework/media/video/src/VideoLog.h"

#include <cmath>

namespace QVCommon {

float checkedFrameRate(double declared, const std::string &clipName)
{
    if (std::isfinite(declared) && declared >= kLowestFps && declared <= kHighestFps)
        return static_cast<float>(declared);
    videoLog(clipName + ": frame rate " + std::to_string(declared) + " is out of range, playing at 25 fps");
    return kDefaultFps;
}

} // namespace QVCommon
