#pragma once
// The timing of an animated cel sheet: which cel shows at a given time.
#include <cstdint>
#include <vector>

namespace QVCommon {

struct ImageAnimInfo {
    enum Type { None = 0, Once = 1, PingPong = 2, Loop = 3 };

    int32_t type = None;
    int32_t frameDelay = 1; // milliseconds per frame without per-frame delays
    int32_t frameCount = 1;
    std::vector<int32_t> perFrameDelays; // empty: every frame lasts frameDelay
    std::vector<int32_t> frameMap;       // empty: frame n shows cel n
    int32_t totalTime = 0;

    // Completes the timing once type, frame delay, per-frame delays and frame
    // map are set: the frame count, ping-pong's own frame map, the first and
    // last frame's delays when above 0, and the total time.
    void Setup(int count, int beginDelay, int endDelay);
    // The cel shown at timeMs: "once" stops on its last cel, every other type
    // cycles.
    int GetCel(int timeMs) const;
};

} // namespace QVCommon
