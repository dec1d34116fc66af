#pragma once
// The glow behind a quest cell's picture: the picture in light grey where
// it is opaque, and around it a cyan glow that fades out over six pixels
// from its solid edge. The result is 10 pixels larger on every side.
// Pixels are 0xAABBGGRR, as decoded pictures hold them.
#include <cstdint>
#include <vector>

namespace QVCommon {
class CImageBase;
}

namespace QVGame {

constexpr int kHighlightBorder = 10;

std::vector<uint32_t> MakeQuestHighlight(const uint32_t *pixels, int width, int height);
// The picture scaled, then glowing; null (logged) when it has no pixels or
// the scale leaves nothing. The caller owns the result.
QVCommon::CImageBase *MakeQuestHighlightImage(QVCommon::CImageBase *picture, float scale);

} // namespace QVGame
