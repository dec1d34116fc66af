#pragma once
// How visible a clip's subtitle backdrop and line are at the track's clock:
// the whole track fades in over its first 500 ms and out over its last 500;
// across a gap of more than a second between two lines the backdrop fades
// out after the earlier line and in before the later one.
namespace QVCommon {
class CSubtitles;
}

namespace QVGame {

constexpr int kSubtitleFadeMs = 500;
constexpr int kSubtitleGapMs = 1000;

// 0..1. lineEmpty: the subtitle line exists and shows no text at this time
// (only then do gaps count).
float SubtitleOpacity(const QVCommon::CSubtitles &track, bool lineEmpty);

} // namespace QVGame
