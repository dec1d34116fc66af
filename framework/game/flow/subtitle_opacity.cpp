/*
 * Derives an opacity from the track's clock: the fade at the track's two ends comes first, and a
 * long enough gap between lines replaces it.
 */
#include "framework/game/flow/subtitle_opacity.h"

#include "framework/common/xml/CSubtitlesLibrary.h"

#include <algorithm>

namespace QVGame {

float SubtitleOpacity(const QVCommon::CSubtitles &track, bool lineEmpty)
{
    // In double: clocks and line times come from data and may be far apart.
    const double t = track.time;
    const double sinceStart = t - track.firstStart;
    const double untilEnd = static_cast<double>(track.lastEnd) - t;
    double k = 1.0;
    // Before the start this is negative; the final clamp makes it 0.
    if (sinceStart < kSubtitleFadeMs)
        k = sinceStart / kSubtitleFadeMs;
    else if (untilEnd < kSubtitleFadeMs)
        k = untilEnd / kSubtitleFadeMs;

    if (lineEmpty) {
        int sincePrevious = 0;
        int untilNext = 0;
        track.GetCurrentItemDistance(&sincePrevious, &untilNext);
        if (static_cast<double>(sincePrevious) + untilNext > kSubtitleGapMs) {
            const int nearest = sincePrevious <= untilNext ? sincePrevious : untilNext;
            // With 200 ms since the earlier line and 1100 until the next, the gap is 1300 and the
            // result 1 - 200/500 = 0.6.
            k = nearest > kSubtitleFadeMs ? 0.0 : 1.0 - static_cast<double>(nearest) / kSubtitleFadeMs;
        }
    }
    return static_cast<float>(std::clamp(k, 0.0, 1.0));
}

} // namespace QVGame
