/*
 * Paints the frames of a clip as RGBA rasters and converts them to the planar YCbCr that the video
 * encoders take. A frame is split into a colour part and, for alpha clips, a mask part; the colour
 * part is painted in layers. No state is kept between calls, so a frame depends only on the recipe
 * and its number and can be rendered in any order.
 */
#include "tools/assetgen/VideoPictures.h"

#include "tools/assetgen/Label.h"
#include "tools/videodump/FrameStamp.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Linear blend in integers: t = 0 gives a and t = range gives b, so range must be above 0. For 100
// and 200 with t = 1 of 4 the result is 125.
Rgba mix(Rgba a, Rgba b, int t, int range)
{
    auto channel = [&](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * (range - t) + y * t) / range); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), 255};
}

Raster colourPicture(const VideoRecipe &recipe, int width, int height, int n)
{
    // Each frame turns the hue by 29 degrees: seed 400 starts at 40 and frame 2 has 98. As 29 and
    // 360 share no factor, a hue returns only after 360 frames.
    const int hue = static_cast<int>(recipe.seed % 360) + n * 29;
    const Rgba left = colourFromHue(hue % 360), right = shade(colourFromHue((hue + 120) % 360), -60);
    Raster picture(width, height);
    for (int x = 0; x < width; ++x) {
        // Dividing by width - 1 makes the last column exactly the right colour; the minimum of 1
        // covers a picture one pixel wide.
        const Rgba c = mix(left, right, x, std::max(width - 1, 1));
        for (int y = 0; y < height; ++y)
            picture.set(x, y, c);
    }
    drawCentredLabel(picture, std::to_string(n), height, mix(left, right, 1, 2));
    // Painted last, so that neither ramp nor label covers a cell. Cell 0 takes the highest bit;
    // frame 5 sets the last cell and the third from the end.
    for (int bit = 0; bit < framestamp::kBits; ++bit) {
        const framestamp::Cell cell = framestamp::cellOf(bit, width, height);
        const bool on = (n >> (framestamp::kBits - 1 - bit)) & 1;
        for (int y = cell.y0; y < cell.y1; ++y)
            for (int x = cell.x0; x < cell.x1; ++x)
                picture.set(x, y, on ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255});
    }
    return picture;
}

uint8_t clampByte(double v)
{
    // Rounds before clamping; the long limits match the type lround returns.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

Raster renderVideoFrame(const VideoRecipe &recipe, int n)
{
    const bool beside = recipe.alpha == "horizontal", below = recipe.alpha == "vertical";
    // Without alpha the colour part fills the frame and the mask branch below is not reached.
    const int cw = beside ? recipe.width / 2 : recipe.width, ch = below ? recipe.height / 2 : recipe.height;
    const Raster colour = colourPicture(recipe, cw, ch, n);
    Raster frame(recipe.width, recipe.height, {0, 0, 0, 255});
    for (int y = 0; y < recipe.height; ++y)
        for (int x = 0; x < recipe.width; ++x) {
            if (x < cw && y < ch) {
                frame.set(x, y, colour.get(x, y));
            } else {
                const int mx = beside ? x - cw : x;
                // For a part 5 pixels wide the greys are 0, 63, 127, 191, 255. The min keeps an
                // extra column, left by an odd width, at 255.
                const uint8_t g = static_cast<uint8_t>(255 * std::min(mx, cw - 1) / std::max(cw - 1, 1));
                frame.set(x, y, {g, g, g, 255});
            }
        }
    return frame;
}

YuvPicture toYuv(const Raster &picture, const std::string &chroma, int paddedWidth, int paddedHeight)
{
    YuvPicture out;
    out.width = paddedWidth;
    out.height = paddedHeight;
    // Shifts that halve chroma: 4:2:0 in both directions, 4:2:2 across only, 4:4:4 in neither. Odd
    // sizes round up, so 5 luma columns give 3 chroma columns.
    const int sx = chroma == "444" ? 0 : 1, sy = chroma == "420" ? 1 : 0;
    out.chromaWidth = (paddedWidth + sx) >> sx;
    out.chromaHeight = (paddedHeight + sy) >> sy;
    out.y.resize(static_cast<size_t>(paddedWidth) * paddedHeight);
    std::vector<double> cb(out.y.size()), cr(out.y.size());
    for (int y = 0; y < paddedHeight; ++y)
        for (int x = 0; x < paddedWidth; ++x) {
            const Rgba p = picture.get(std::min(x, picture.width - 1), std::min(y, picture.height - 1));
            const size_t i = static_cast<size_t>(y) * paddedWidth + x;
            // The weights add up to 219, so black is 16 and white 235. Chroma stays in doubles to
            // be rounded only once, after averaging.
            out.y[i] = clampByte(16 + (65.481 * p.r + 128.553 * p.g + 24.966 * p.b) / 255);
            cb[i] = 128 + (-37.797 * p.r - 74.203 * p.g + 112.0 * p.b) / 255;
            cr[i] = 128 + (112.0 * p.r - 93.786 * p.g - 18.214 * p.b) / 255;
        }
    out.u.resize(static_cast<size_t>(out.chromaWidth) * out.chromaHeight);
    out.v.resize(out.u.size());
    for (int cy = 0; cy < out.chromaHeight; ++cy)
        for (int cx = 0; cx < out.chromaWidth; ++cx) {
            double su = 0, sv = 0;
            int count = 0;
            for (int dy = 0; dy <= sy; ++dy)
                for (int dx = 0; dx <= sx; ++dx) {
                    // At an odd edge the last column or row is read twice, so count remains the
                    // full block size.
                    const int x = std::min((cx << sx) + dx, paddedWidth - 1);
                    const int y = std::min((cy << sy) + dy, paddedHeight - 1);
                    su += cb[static_cast<size_t>(y) * paddedWidth + x];
                    sv += cr[static_cast<size_t>(y) * paddedWidth + x];
                    ++count;
                }
            out.u[static_cast<size_t>(cy) * out.chromaWidth + cx] = clampByte(su / count);
            out.v[static_cast<size_t>(cy) * out.chromaWidth + cx] = clampByte(sv / count);
        }
    return out;
}

} // namespace assetgen
