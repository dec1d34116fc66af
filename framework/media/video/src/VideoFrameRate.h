#pragma once
// The frame rates a clip may declare. A damaged header can declare billions
// of frames a second, or none: such a clip plays at the default rate.
#include <string>

namespace QVCommon {

constexpr float kDefaultFps = 25.0f;
constexpr double kLowestFps = 0.1;
constexpr double kHighestFps = 1000.0;

// The declared rate when it lies in the range; otherwise the default, with a
// log line naming the clip.
float checkedFrameRate(double declared, const std::string &clipName);

} // namespace QVCommon
