#pragma once
// The pictures of the generated videos and their YCbCr form. Each frame shows
// its number in large digits on a colour ramp, and the same number as a strip
// of cells that tools read back (tools/videodump/FrameStamp.h). Clips with
// alpha carry a grey mask beside (horizontal) or below (vertical) the colour
// picture: a left-to-right ramp from transparent to opaque.
#include "tools/assetgen/Raster.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct VideoRecipe {
    int width = 0;  // the whole encoded picture, mask included
    int height = 0;
    int fps = 12;
    int frames = 12;
    std::string codec = "theora"; // theora, vp8, vp9
    std::string chroma = "420";   // 420, 422, 444
    std::string alpha = "none";   // none, horizontal, vertical
    bool tone = false;            // a soundtrack
    uint32_t seed = 0;            // from the id: colours and serial numbers
    // Damaged Theora headers for tests: a picture size and a frame rate the
    // header declares instead of the real ones (0: the real one), and data
    // pages without granule positions, which hide the clip's length.
    uint32_t declaredWidth = 0;
    uint32_t declaredHeight = 0;
    uint32_t declaredFps = 0;
    bool granules = true;
};

// The encoded picture of frame n.
Raster renderVideoFrame(const VideoRecipe &recipe, int n);

struct YuvPicture {
    int width = 0; // luma plane size, padded
    int height = 0;
    int chromaWidth = 0;
    int chromaHeight = 0;
    std::vector<uint8_t> y, u, v;
};

// BT.601 studio-range planes of the picture, padded to the given size by
// repeating the last column and row; chroma averaged over its block.
YuvPicture toYuv(const Raster &picture, const std::string &chroma, int paddedWidth, int paddedHeight);

} // namespace assetgen
