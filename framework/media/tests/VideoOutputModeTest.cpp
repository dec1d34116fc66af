// Every output mode's byte layout on one small picture, alpha from the mask
// half, odd sizes and the chroma layouts.
#include "framework/media/video/src/VideoOutputMode.h"

#include <gtest/gtest.h>
#include <cstring>
#include <vector>

using namespace QVCommon;

namespace {

// A 4 x 2 colour picture with its 4 x 2 mask to the right: Y planes 8 wide,
// one chroma sample per 2 x 2 block (4:2:0).
const uint8_t kLuma[2][8] = {{16, 235, 126, 81, 16, 17, 126, 234}, {50, 100, 150, 200, 235, 0, 255, 100}};
const uint8_t kU[4] = {128, 90, 128, 128};
const uint8_t kV[4] = {128, 200, 128, 128};
const uint8_t kAlpha[8] = {0, 1, 128, 253, 255, 0, 255, 97};

VideoPixelTransform picture(uint8_t *out, int width = 4, int height = 2)
{
    VideoPixelTransform t;
    t.y = &kLuma[0][0];
    t.u = kU;
    t.v = kV;
    t.out = out;
    t.width = width;
    t.height = height;
    t.yStride = 8;
    t.uStride = 4;
    t.vStride = 4;
    return t;
}

std::vector<uint8_t> convert(VideoOutputMode mode, const VideoPixelTransform &t, size_t size = 64)
{
    std::vector<uint8_t> out(size, 255);
    VideoPixelTransform into = t;
    into.out = out.data();
    convertVideoPicture(mode, into);
    return out;
}

} // namespace

TEST(VideoOutputMode, EveryModeWritesItsBytesInOrder)
{
    // R, G, B from the RGBX conversion; A from the mask; X untouched; L the
    // luma; Y, U, V the planes' samples.
    const std::pair<VideoOutputMode, const char *> table[] = {
        {VF_RGB, "RGB"},     {VF_RGBA, "RGBA"},   {VF_RGBX, "RGBX"},     {VF_ARGB, "ARGB"},     {VF_XRGB, "XRGB"},
        {VF_BGR, "BGR"},     {VF_BGRA, "BGRA"},   {VF_BGRX, "BGRX"},     {VF_ABGR, "ABGR"},     {VF_XBGR, "XBGR"},
        {VF_GREY, "L"},      {VF_GREY3, "LLL"},   {VF_GREY3A, "LLLA"},   {VF_GREY3X, "LLLX"},   {VF_AGREY3, "ALLL"},
        {VF_XGREY3, "XLLL"}, {VF_YUV, "YUV"},     {VF_YUVA, "YUVA"},     {VF_YUVX, "YUVX"},     {VF_AYUV, "AYUV"},
        {VF_XYUV, "XYUV"},
    };
    const std::vector<uint8_t> rgbx = convert(VF_RGBX, picture(nullptr));
    EXPECT_LE(rgbx[0] + rgbx[1] + rgbx[2], 1);   // Y 16 with neutral chroma: black
    EXPECT_GE(rgbx[4] + rgbx[5] + rgbx[6], 762); // Y 235: white
    EXPECT_GT(rgbx[8 * 1 + 0], rgbx[8 * 1 + 2]); // the second block leans to red
    for (const auto &[mode, layout] : table) {
        const int bytes = static_cast<int>(std::strlen(layout));
        ASSERT_EQ(videoBytesPerPixel(mode), bytes) << layout;
        EXPECT_EQ(videoModeHasAlpha(mode), std::strchr(layout, 'A') != nullptr) << layout;
        const std::vector<uint8_t> out = convert(mode, picture(nullptr));
        for (int p = 0; p < 8; ++p) {
            const int r = p / 4, c = p % 4, block = c / 2;
            for (int b = 0; b < bytes; ++b) {
                const uint8_t got = out[static_cast<size_t>(p * bytes + b)];
                int want = 255;
                switch (layout[b]) {
                case 'R': want = rgbx[p * 4 + 0]; break;
                case 'G': want = rgbx[p * 4 + 1]; break;
                case 'B': want = rgbx[p * 4 + 2]; break;
                case 'A': want = kAlpha[p]; break;
                case 'L': case 'Y': want = kLuma[r][c]; break;
                case 'U': want = kU[block]; break;
                case 'V': want = kV[block]; break;
                }
                EXPECT_EQ(got, want) << layout << " pixel " << p << " byte " << b;
            }
        }
        for (size_t i = static_cast<size_t>(8 * bytes); i < out.size(); ++i)
            ASSERT_EQ(out[i], 255) << layout << ": rows are packed, nothing written past them";
    }
}

TEST(VideoOutputMode, OddSizesWriteWholeChromaBlocksAndPackRows)
{
    // YUV on 5 x 3: the fifth column and the third row keep their 255.
    uint8_t luma[3][8], chroma[2][4];
    std::memset(luma, 50, sizeof luma);
    std::memset(chroma, 60, sizeof chroma);
    VideoPixelTransform t = picture(nullptr, 5, 3);
    t.y = &luma[0][0];
    t.u = t.v = &chroma[0][0];
    const std::vector<uint8_t> yuv = convert(VF_YUV, t);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) {
            const uint8_t *p = &yuv[static_cast<size_t>((r * 5 + c) * 3)];
            const bool written = r < 2 && c < 4;
            EXPECT_EQ(p[0], written ? 50 : 255) << r << "," << c;
            EXPECT_EQ(p[1], written ? 60 : 255) << r << "," << c;
        }
    // GREY on width 7: rows of exactly 7 bytes.
    t.width = 7;
    t.height = 2;
    luma[1][0] = 99;
    const std::vector<uint8_t> grey = convert(VF_GREY, t);
    EXPECT_EQ(grey[7], 99);
    EXPECT_EQ(grey[14], 255);
}

TEST(VideoOutputMode, ChromaLayoutsSampleTheirOwnPlanes)
{
    // 4 x 2 pictures whose chroma changes along the row.
    const uint8_t luma[2][4] = {{120, 120, 120, 120}, {120, 120, 120, 120}};
    const uint8_t u444[2][4] = {{60, 90, 160, 200}, {70, 100, 170, 210}}, v444[2][4] = {{200, 160, 90, 60}, {}};
    const uint8_t u422[2][2] = {{60, 200}, {70, 210}}, v422[2][2] = {{200, 60}, {210, 70}};
    VideoPixelTransform t = picture(nullptr);
    t.y = &luma[0][0];
    t.yStride = 4;

    t.chroma = VideoChroma::k444;
    t.u = &u444[0][0];
    t.v = &v444[0][0];
    t.uStride = t.vStride = 4;
    std::vector<uint8_t> yuv = convert(VF_YUV, t);
    EXPECT_EQ(yuv[1 * 3 + 1], 90);  // pixel (1, 0)
    EXPECT_EQ(yuv[6 * 3 + 1], 170); // pixel (2, 1)
    // The two-step 4:4:4 conversions give the RGBX colours in their order.
    const std::vector<uint8_t> rgbx = convert(VF_RGBX, t), argb = convert(VF_XRGB, t), abgr = convert(VF_XBGR, t);
    for (int p = 0; p < 8; ++p) {
        EXPECT_EQ(argb[p * 4 + 1], rgbx[p * 4 + 0]);
        EXPECT_EQ(argb[p * 4 + 3], rgbx[p * 4 + 2]);
        EXPECT_EQ(abgr[p * 4 + 1], rgbx[p * 4 + 2]);
        EXPECT_EQ(abgr[p * 4 + 3], rgbx[p * 4 + 0]);
    }
    EXPECT_NE(rgbx[0], rgbx[12]); // the colour changes along the row

    t.chroma = VideoChroma::k422;
    t.u = &u422[0][0];
    t.v = &v422[0][0];
    t.uStride = t.vStride = 2;
    yuv = convert(VF_YUV, t);
    EXPECT_EQ(yuv[1 * 3 + 1], 60);  // pixel (1, 0) shares the first sample
    EXPECT_EQ(yuv[6 * 3 + 1], 210); // pixel (2, 1): its own row's sample
    EXPECT_EQ(yuv[6 * 3 + 2], 70);
}
