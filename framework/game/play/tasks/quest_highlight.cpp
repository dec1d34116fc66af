/*
 * Builds the highlight picture pixel by pixel from the alpha of the source. Opaque pixels turn
 * grey; any other takes a cyan whose alpha depends on the distance to the nearest strong pixel,
 * one with alpha above 200. A table of sums built once per picture first rules out windows without
 * a strong pixel, so that the costly search runs only near the shape. The image version scales
 * before it glows, which keeps the glow equally wide at every scale.
 */
#include "framework/game/play/tasks/quest_highlight.h"

#include "framework/common/media/CImageBase.h"
#include "framework/common/media/ImageManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace QVGame {

namespace {

constexpr int kSearchFrom = -6;
constexpr int kSearchTo = 7;
constexpr uint32_t kStrongAlpha = 200;
const float kGlowReach = std::sqrt(72.0f) + 1.0f;
// Farther than any offset of the window: no glow.
constexpr float kNoStrongPixel = 9.0f;

uint32_t Alpha(uint32_t pixel)
{
    return pixel >> 24;
}

// Averages the channels and lifts the result by 50, with full white from 180 on: 90, 120 and 150
// average 120 and give 170.
uint32_t Grey(uint32_t pixel)
{
    const uint32_t r = pixel & 0xff, g = (pixel >> 8) & 0xff, b = (pixel >> 16) & 0xff;
    const uint32_t grey = (r + g + b) / 3;
    const uint32_t lit = grey < 180 ? grey + 50 : 255;
    return 0xff000000u | (lit << 16) | (lit << 8) | lit;
}

// Full up to distance 2, then a drop and a linear fade to 0 at 6: distance 3 gives 4.5 / 9.485, an
// alpha of 120. Beyond 6 the clamp holds alpha at 0, though the colour bits stay cyan.
uint32_t Glow(float distance)
{
    const float alpha = distance <= 2.0f ? 1.0f : std::clamp((6.0f - distance) * 1.5f / kGlowReach, 0.0f, 1.0f);
    const auto a = static_cast<uint32_t>(alpha * 255.0f);
    return (a << 24) | 0x00ffff00u; // r 0, g 255, b 255
}

// Counts of strong pixels in every rectangle from the origin, so that a
// window without any is passed over at once.
class StrongTable {
public:
    // Row 0 and column 0 of the table stay zero, which is why it is one larger each way and the
    // sums need no special case at the picture's edge.
    StrongTable(const uint32_t *pixels, int width, int height)
        : m_width(width), m_height(height), m_sums(static_cast<size_t>(width + 1) * (height + 1), 0)
    {
        for (int y = 0; y < height; ++y) {
            int row = 0;
            for (int x = 0; x < width; ++x) {
                row += Alpha(pixels[static_cast<size_t>(y) * width + x]) > kStrongAlpha ? 1 : 0;
                At(x + 1, y + 1) = At(x + 1, y) + row;
            }
        }
    }

    // Whether the inclusive source rectangle holds a strong pixel.
    bool Any(int x0, int y0, int x1, int y1) const
    {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, m_width - 1);
        y1 = std::min(y1, m_height - 1);
        if (x0 > x1 || y0 > y1)
            return false;
        // Takes the strips to the left and above off the large sum and adds back their shared
        // corner, removed twice. Columns 2 to 3 and rows 1 to 2 read the entries (4,3), (2,3),
        // (4,1) and (2,1).
        return At(x1 + 1, y1 + 1) - At(x0, y1 + 1) - At(x1 + 1, y0) + At(x0, y0) > 0;
    }

private:
    int &At(int x, int y) { return m_sums[static_cast<size_t>(y) * (m_width + 1) + x]; }
    int At(int x, int y) const { return m_sums[static_cast<size_t>(y) * (m_width + 1) + x]; }

    int m_width;
    int m_height;
    std::vector<int> m_sums;
};

} // namespace

std::vector<uint32_t> MakeQuestHighlight(const uint32_t *pixels, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0)
        return {};
    const int outW = width + 2 * kHighlightBorder;
    const int outH = height + 2 * kHighlightBorder;
    std::vector<uint32_t> out(static_cast<size_t>(outW) * outH, 0);
    const StrongTable strong(pixels, width, height);
    // Reads outside the picture give a transparent pixel, so the border and the search window need
    // no bounds tests of their own.
    const auto source = [&](int x, int y) -> uint32_t {
        return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<size_t>(y) * width + x] : 0;
    };
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            const int sx = x - kHighlightBorder, sy = y - kHighlightBorder;
            const uint32_t pixel = source(sx, sy);
            uint32_t &target = out[static_cast<size_t>(y) * outW + x];
            // Only alpha 255 keeps the picture. A pixel between 201 and 254 is strong itself,
            // finds distance 0 below and becomes solid cyan.
            if (Alpha(pixel) == 255) {
                target = Grey(pixel);
                continue;
            }
            if (!strong.Any(sx + kSearchFrom, sy + kSearchFrom, sx + kSearchTo, sy + kSearchTo)) {
                target = Glow(kNoStrongPixel);
                continue;
            }
            float best = kNoStrongPixel;
            // The search may stop after a row that brought a distance of 1.5 or less, since Glow
            // is already full up to 2 and a nearer pixel would change nothing.
            for (int dy = kSearchFrom; dy <= kSearchTo && best > 1.5f; ++dy) {
                for (int dx = kSearchFrom; dx <= kSearchTo; ++dx) {
                    if (Alpha(source(sx + dx, sy + dy)) <= kStrongAlpha)
                        continue;
                    best = std::min(best, std::sqrt(static_cast<float>(dx * dx + dy * dy)));
                }
            }
            target = Glow(best);
        }
    }
    return out;
}

QVCommon::CImageBase *MakeQuestHighlightImage(QVCommon::CImageBase *picture, float scale)
{
    // The scaled copy is freed on every return, while the new image is handed out as a raw
    // pointer.
    std::unique_ptr<QVCommon::CImageBase> scaled(QVCommon::ImageManager::ScaleImage(picture, scale, scale));
    if (!scaled)
        return nullptr;
    const int width = scaled->GetWidth(), height = scaled->GetHeight();
    const std::vector<uint32_t> glow = MakeQuestHighlight(scaled->GetBits(), width, height);
    // Empty when the scaled picture has no pixels or no size, so no image is created for it.
    if (glow.empty())
        return nullptr;
    QVCommon::CImageBase *image = QVCommon::ImageManager::CreateEmptyImage();
    image->SetBits(glow.data(), width + 2 * kHighlightBorder, height + 2 * kHighlightBorder);
    return image;
}

} // namespace QVGame
