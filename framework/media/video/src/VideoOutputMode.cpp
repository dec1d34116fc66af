#include "framework/media/video/src/VideoOutputMode.h"

#include <cstring>
#include <libyuv/convert_argb.h>
#include <libyuv/convert_from.h>
#include <libyuv/convert_from_argb.h>

namespace QVCommon {

namespace {

using PlanarToPacked = int (*)(const uint8_t *, int, const uint8_t *, int, const uint8_t *, int, uint8_t *, int, int,
                               int);

// libyuv has no 4:4:4 calls for the two layouts with alpha first: convert to
// its ARGB, then reorder the bytes in place.
int I444ToBGRA(const uint8_t *y, int ys, const uint8_t *u, int us, const uint8_t *v, int vs, uint8_t *out, int os,
               int w, int h)
{
    libyuv::I444ToARGB(y, ys, u, us, v, vs, out, os, w, h);
    return libyuv::ARGBToBGRA(out, os, out, os, w, h);
}

int I444ToRGBA(const uint8_t *y, int ys, const uint8_t *u, int us, const uint8_t *v, int vs, uint8_t *out, int os,
               int w, int h)
{
    libyuv::I444ToARGB(y, ys, u, us, v, vs, out, os, w, h);
    return libyuv::ARGBToRGBA(out, os, out, os, w, h);
}

enum class Kind { None, Rgb, Grey, Yuv };

struct ModeInfo {
    const char *name;
    int bytesPerPixel;
    Kind kind;
    int alphaByte;  // -1: no alpha
    int firstByte;  // where the grey or YUV bytes start in a pixel
    PlanarToPacked rgb[3]; // by chroma layout: 4:2:0, 4:2:2, 4:4:4
};

// libyuv names a 32-bit word in the processor's byte order: its "ABGR" is R G
// B A in memory, "BGRA" is A R G B, "RAW" is R G B, "RGB24" is B G R.
const ModeInfo kModes[VF_MODE_COUNT] = {
    {"UNDEFINED", 0, Kind::None, -1, 0, {}},
    {"RGB", 3, Kind::Rgb, -1, 0, {libyuv::I420ToRAW, libyuv::I422ToRAW, libyuv::I444ToRAW}},
    {"RGBA", 4, Kind::Rgb, 3, 0, {libyuv::I420ToABGR, libyuv::I422ToABGR, libyuv::I444ToABGR}},
    {"RGBX", 4, Kind::Rgb, -1, 0, {libyuv::I420ToABGR, libyuv::I422ToABGR, libyuv::I444ToABGR}},
    {"ARGB", 4, Kind::Rgb, 0, 0, {libyuv::I420ToBGRA, libyuv::I422ToBGRA, I444ToBGRA}},
    {"XRGB", 4, Kind::Rgb, -1, 0, {libyuv::I420ToBGRA, libyuv::I422ToBGRA, I444ToBGRA}},
    {"BGR", 3, Kind::Rgb, -1, 0, {libyuv::I420ToRGB24, libyuv::I422ToRGB24, libyuv::I444ToRGB24}},
    {"BGRA", 4, Kind::Rgb, 3, 0, {libyuv::I420ToARGB, libyuv::I422ToARGB, libyuv::I444ToARGB}},
    {"BGRX", 4, Kind::Rgb, -1, 0, {libyuv::I420ToARGB, libyuv::I422ToARGB, libyuv::I444ToARGB}},
    {"ABGR", 4, Kind::Rgb, 0, 0, {libyuv::I420ToRGBA, libyuv::I422ToRGBA, I444ToRGBA}},
    {"XBGR", 4, Kind::Rgb, -1, 0, {libyuv::I420ToRGBA, libyuv::I422ToRGBA, I444ToRGBA}},
    {"GREY", 1, Kind::Grey, -1, 0, {}},
    {"GREY3", 3, Kind::Grey, -1, 0, {}},
    {"GREY3A", 4, Kind::Grey, 3, 0, {}},
    {"GREY3X", 4, Kind::Grey, -1, 0, {}},
    {"AGREY3", 4, Kind::Grey, 0, 1, {}},
    {"XGREY3", 4, Kind::Grey, -1, 1, {}},
    {"YUV", 3, Kind::Yuv, -1, 0, {}},
    {"YUVA", 4, Kind::Yuv, 3, 0, {}},
    {"YUVX", 4, Kind::Yuv, -1, 0, {}},
    {"AYUV", 4, Kind::Yuv, 0, 1, {}},
    {"XYUV", 4, Kind::Yuv, -1, 1, {}},
};

int chromaShiftX(VideoChroma chroma)
{
    return chroma == VideoChroma::k444 ? 0 : 1;
}

int chromaShiftY(VideoChroma chroma)
{
    return chroma == VideoChroma::k420 ? 1 : 0;
}

const uint8_t *row(const uint8_t *plane, int stride, int r)
{
    return plane + static_cast<ptrdiff_t>(stride) * r;
}

uint8_t *outputPixel(const VideoPixelTransform &t, int bytesPerPixel, int r, int c)
{
    return t.out + (static_cast<ptrdiff_t>(r) * t.width + c) * bytesPerPixel;
}

// The luma copied unchanged into the pixel's grey bytes (one or three).
void convertGrey(const VideoPixelTransform &t, const ModeInfo &m)
{
    const int greyBytes = m.bytesPerPixel == 1 ? 1 : 3;
    for (int r = 0; r < t.height; ++r) {
        const uint8_t *y = row(t.y, t.yStride, r);
        for (int c = 0; c < t.width; ++c) {
            uint8_t *p = outputPixel(t, m.bytesPerPixel, r, c) + m.firstByte;
            std::memset(p, y[c], static_cast<size_t>(greyBytes));
        }
    }
}

// Every pixel gets its own luma and the U and V of its chroma block. Only
// whole blocks are written: with 4:2:0 an odd last column or row keeps its
// bytes, with 4:2:2 an odd last column.
void convertYuv(const VideoPixelTransform &t, const ModeInfo &m)
{
    const int sx = chromaShiftX(t.chroma), sy = chromaShiftY(t.chroma);
    const int width = t.width >> sx << sx, height = t.height >> sy << sy;
    for (int r = 0; r < height; ++r) {
        const uint8_t *y = row(t.y, t.yStride, r);
        const uint8_t *u = row(t.u, t.uStride, r >> sy);
        const uint8_t *v = row(t.v, t.vStride, r >> sy);
        for (int c = 0; c < width; ++c) {
            uint8_t *p = outputPixel(t, m.bytesPerPixel, r, c) + m.firstByte;
            p[0] = y[c];
            p[1] = u[c >> sx];
            p[2] = v[c >> sx];
        }
    }
}

// Alpha from the studio-range luma of the mask half, right of the picture.
void writeAlphaFromMask(const VideoPixelTransform &t, const ModeInfo &m)
{
    for (int r = 0; r < t.height; ++r) {
        const uint8_t *mask = row(t.y, t.yStride, r) + t.width;
        uint8_t *p = outputPixel(t, m.bytesPerPixel, r, 0) + m.alphaByte;
        for (int c = 0; c < t.width; ++c, p += m.bytesPerPixel) {
            const int luma = mask[c];
            *p = luma <= 16 ? 0 : luma >= 235 ? 255 : static_cast<uint8_t>((luma - 16) * 255 / 219);
        }
    }
}

} // namespace

bool isValidVideoOutputMode(int mode)
{
    return mode > VF_UNDEFINED && mode < VF_MODE_COUNT;
}

int videoBytesPerPixel(VideoOutputMode mode)
{
    return isValidVideoOutputMode(mode) ? kModes[mode].bytesPerPixel : 0;
}

bool videoModeHasAlpha(VideoOutputMode mode)
{
    return isValidVideoOutputMode(mode) && kModes[mode].alphaByte >= 0;
}

const char *videoModeName(VideoOutputMode mode)
{
    return kModes[isValidVideoOutputMode(mode) ? mode : VF_UNDEFINED].name;
}

VideoOutputMode videoModeFromName(const char *name)
{
    for (int mode = VF_UNDEFINED + 1; mode < VF_MODE_COUNT; ++mode)
        if (std::strcmp(kModes[mode].name, name) == 0)
            return static_cast<VideoOutputMode>(mode);
    return VF_UNDEFINED;
}

void convertVideoPicture(VideoOutputMode mode, const VideoPixelTransform &t)
{
    if (!isValidVideoOutputMode(mode) || t.width <= 0 || t.height <= 0)
        return;
    const ModeInfo &m = kModes[mode];
    switch (m.kind) {
    case Kind::Rgb:
        m.rgb[static_cast<int>(t.chroma)](t.y, t.yStride, t.u, t.uStride, t.v, t.vStride, t.out,
                                          t.width * m.bytesPerPixel, t.width, t.height);
        break;
    case Kind::Grey:
        convertGrey(t, m);
        break;
    case Kind::Yuv:
        convertYuv(t, m);
        break;
    case Kind::None:
        return;
    }
    if (m.alphaByte >= 0)
        writeAlphaFromMask(t, m);
}

} // namespace QVCommon
