#pragma once
// The credits' scroll: from just above the bottom of the clip to above the
// top of the screen, 5 s for every full 250 pixels of lines (at least 1 s),
// by the system's millisecond clock. While the roll is not to move (the
// window in the background, another screen on top) its start and end move
// on with the clock, so it stands still and nothing is skipped.
#include "framework/common/graphics/geometry.h"

namespace Game {

struct CreditsRoll {
    static constexpr int kMinDurationMs = 1000;
    static constexpr int kStepHeight = 250;
    static constexpr int kStepMs = 5000;
    // The roll starts this far above the clip's bottom and ends this far above the screen.
    static constexpr int kMargin = 100;

    static int DurationFor(int totalHeight);
    // The system's millisecond counter as a signed value, never negative.
    static int Now();

    // totalHeight of the lines, clip the rectangle they roll in.
    void Start(int totalHeight, const QVCommon::Rect &clip, int now);
    // The progress 0..1 (beyond 1 once the time is up) after moving the
    // clock to now; frozen keeps the roll where it stands.
    float Advance(int now, bool frozen);
    bool IsStarted() const { return endTick > 0; }

    QVCommon::Point start;
    QVCommon::Point end;
    QVCommon::Point current;
    int startTick = 0;
    int lastTick = 0;
    int endTick = 0;
    float progress = 0.0f;
};

} // namespace Game
