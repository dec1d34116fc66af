/*
 * Turns a frame count and delays into a complete timetable, then finds the cel for a time in it.
 * Setup settles the frame map first, because its length decides the frame count on which the
 * delays and the total time depend. GetCel only reads these fields and does not need Setup to have
 * run.
 */
#include "framework/common/media/ImageAnimInfo.h"

#include <algorithm>
#include <climits>

namespace QVCommon {

void ImageAnimInfo::Setup(int count, int beginDelay, int endDelay)
{
    frameCount = std::max(count, 1);
    frameDelay = std::max(frameDelay, 1);
    // Four cels give the map 0 1 2 3 2 1: both end cels are listed once, so neither shows twice in
    // a row when the cycle repeats.
    if (type == PingPong && frameCount > 1) {
        frameMap.clear();
        for (int i = 0; i < frameCount; ++i)
            frameMap.push_back(i);
        for (int i = frameCount - 2; i >= 1; --i)
            frameMap.push_back(i);
    }
    if (!frameMap.empty())
        frameCount = static_cast<int32_t>(frameMap.size());
    if (beginDelay > 0) {
        // One slot is enough here; the rest are added below as zeros and replaced by frameDelay.
        // Three frames of 100 ms with a begin delay of 500 become 500, 100, 100, in total 700.
        if (perFrameDelays.empty())
            perFrameDelays.resize(1);
        perFrameDelays[0] = beginDelay;
    }
    if (endDelay > 0) {
        if (perFrameDelays.size() < static_cast<size_t>(frameCount))
            perFrameDelays.resize(frameCount);
        perFrameDelays[frameCount - 1] = endDelay;
    }
    // Delays come from data: the total stops at the largest time there is.
    int64_t total = 0;
    if (perFrameDelays.empty()) {
        total = static_cast<int64_t>(frameCount) * frameDelay;
    } else {
        perFrameDelays.resize(frameCount);
        for (int32_t &delay : perFrameDelays) {
            if (delay < 1)
                delay = frameDelay;
            total += delay;
        }
    }
    totalTime = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

int ImageAnimInfo::GetCel(int timeMs) const
{
    // Infos set by hand may carry counts and delays Setup would have mended.
    const int count = std::max(frameCount, 1);
    const int delay = std::max(frameDelay, 1);
    auto celOfFrame = [&](int frame) {
        return frame >= 0 && static_cast<size_t>(frame) < frameMap.size() ? frameMap[frame] : frame;
    };
    // Tested before the remainder is taken, since at totalTime that would be 0 and show the first
    // frame again.
    if (type == Once && timeMs >= totalTime)
        return frameMap.empty() ? count - 1 : frameMap.back();
    int t = totalTime > 0 ? timeMs % totalTime : 0;
    int frame = count - 1;
    if (perFrameDelays.empty()) {
        frame = (t / delay) % count;
    } else {
        for (size_t i = 0; i < perFrameDelays.size() && i < static_cast<size_t>(count); ++i) {
            // With delays 500, 100, 100 and time 550, t goes to 50, then to -50, which picks frame
            // 1.
            t -= perFrameDelays[i];
            if (t < 0) {
                frame = static_cast<int>(i);
                break;
            }
        }
    }
    return celOfFrame(frame);
}

} // namespace QVCommon
