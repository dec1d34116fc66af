#pragma once
// The pixel layouts a clip can deliver its frames in, and the converters that
// write a decoded YUV picture into a frame buffer in one of them.
//
// Names list the bytes of one pixel in memory order; X bytes are not written
// and keep the 255 every frame buffer starts with. Alpha modes take their
// alpha from the luma of the right half of the decoded picture (colour on the
// left, a grey mask on the right), and the clip reports half the width.
#include <cstdint>

namespace QVCommon {

enum VideoOutputMode {
    VF_UNDEFINED = 0,
    VF_RGB,
    VF_RGBA,
    VF_RGBX,
    VF_ARGB,
    VF_XRGB,
    VF_BGR,
    VF_BGRA,
    VF_BGRX,
    VF_ABGR,
    VF_XBGR,
    VF_GREY,
    VF_GREY3,
    VF_GREY3A,
    VF_GREY3X,
    VF_AGREY3,
    VF_XGREY3,
    VF_YUV,
    VF_YUVA,
    VF_YUVX,
    VF_AYUV,
    VF_XYUV,
    VF_MODE_COUNT
};

// How the decoded picture's chroma planes are sampled.
enum class VideoChroma { k420, k422, k444 };

// One decoded picture and the frame buffer it goes into. Strides are in bytes
// and may be negative (rows stored bottom up). Output rows are packed at
// width x bytes per pixel.
struct VideoPixelTransform {
    const uint8_t *y = nullptr;
    const uint8_t *u = nullptr;
    const uint8_t *v = nullptr;
    uint8_t *out = nullptr;
    int width = 0;
    int height = 0;
    int yStride = 0;
    int uStride = 0;
    int vStride = 0;
    VideoChroma chroma = VideoChroma::k420;
};

bool isValidVideoOutputMode(int mode);
// Bytes of one output pixel; 0 for VF_UNDEFINED and unknown values.
int videoBytesPerPixel(VideoOutputMode mode);
bool videoModeHasAlpha(VideoOutputMode mode);
// "RGBX" for VF_RGBX and so on; VF_UNDEFINED for an unknown name.
const char *videoModeName(VideoOutputMode mode);
VideoOutputMode videoModeFromName(const char *name);

// Writes the picture into t.out in the mode's layout. Allocates nothing.
void convertVideoPicture(VideoOutputMode mode, const VideoPixelTransform &t);

} // namespace QVCommon
