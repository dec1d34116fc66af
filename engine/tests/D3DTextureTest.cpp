/*
 * Loads pictures from pixels, memory, files and the window into a renderer's texture, then checks
 * which device textures were made and which texels they hold. Tests set options such as mipmaps,
 * the colour key or one-bit alpha before a load, because the load reads them. createdTextures()
 * gives the sizes made since it was last asked, and level() reads the finished texture back. Where
 * a test needs other device abilities, it releases its texture, opens a new window and builds the
 * texture again, in that order. The later tests cover restoring, refused input and lost devices.
 */
#include "engine/core/factory.h"
#include "engine/image/image_codecs.h"

#include "LogCapture.h"
#include "ScopedRendererCode.h"
#include "ScriptedD3DTest.h"
#include "image_test_support.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

using platform::d3d::RecordedCall;

namespace {

// Holds the first three arguments of a CreateTexture call. The defaulted comparison lets whole
// lists of them be compared with one EXPECT_EQ.
struct D3DCreatedTexture {
    int64_t width, height, levels;
    bool operator==(const D3DCreatedTexture &) const = default;
};

// Google Test finds this when a comparison fails and prints, for example, 512x256/1 instead of raw
// bytes.
std::ostream &operator<<(std::ostream &out, const D3DCreatedTexture &t)
{
    return out << t.width << "x" << t.height << "/" << t.levels;
}

// The uploads of either Direct3D texture: one protocol, the renderer's own calls and prefix.
template <class Renderer> class D3DTexture : public ScriptedD3DTest<Renderer> {
protected:
    void TearDown() override
    {
        // The texture has to go before the base fixture's teardown; left to the destructor, it
        // would outlive it.
        texture.reset();
        ScriptedD3DTest<Renderer>::TearDown();
    }
    // Ordinary textures made since the last call.
    std::vector<D3DCreatedTexture> createdTextures()
    {
        // The record of calls is not cleared. seenCreations remembers how many creations were
        // already reported, so a test can also call this and drop the result just to move the mark
        // forward.
        std::vector<D3DCreatedTexture> made;
        const auto calls = this->d3d->callsNamed("CreateTexture");
        for (size_t i = seenCreations; i < calls.size(); ++i)
            made.push_back({calls[i].args[0], calls[i].args[1], calls[i].args[2]});
        seenCreations = calls.size();
        return made;
    }
    // The index must be one of a texture that was made, since getNativeTexture gives null for
    // others. levelIndex 0 is the full-size level.
    ScriptedTextureLevel level(int index, int levelIndex = 0)
    {
        return readTextureLevel<typename Renderer::Texture>(texture->getNativeTexture(index), levelIndex);
    }

    std::unique_ptr<typename Renderer::Graphic> texture = std::make_unique<typename Renderer::Graphic>();
    size_t seenCreations = 0;
};

TYPED_TEST_SUITE(D3DTexture, ScriptedD3DRenderers);

// The low byte counts up with the pixel's number and the next byte counts the groups of 256, so
// 65536 pixels pass before a value repeats. A tile copied from a wrong place therefore shows up as
// a wrong texel.
std::vector<uint32_t> d3dTestPicture(int width, int height)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = packPixel(static_cast<uint32_t>(i) & 0xFFu, static_cast<uint32_t>(i >> 8) & 0xFFu, 0x40u);
    return pixels;
}

// 3 x 2: a transparent pixel over an opaque one, an opaque magenta (the
// key), an opaque colour, two opaque pixels, and a transparent one under the
// opaque colour.
const std::vector<uint32_t> kD3DKeyedPicture = {0x00102030u, 0xFFFF00FFu, 0xFF804020u,
                                                0xFF0000F0u, 0xFF00F000u, 0x00000000u};

// An engine pixel as an R8G8B8 texel.
uint32_t r8g8b8TexelOf(uint32_t pixel)
{
    // Engine pixels hold red in the low byte and this format holds it in the high one, so the
    // outer bytes change places and alpha is dropped: 0xFF804020 becomes 0x204080.
    return (pixel & 0xFFu) << 16 | (pixel & 0xFF00u) | (pixel >> 16 & 0xFFu);
}

// The alpha flag decides whether the encoded picture has an alpha channel at all, which the loader
// uses when it chooses a format.
std::vector<unsigned char> d3dEncodedPng(const std::vector<uint32_t> &pixels, int width, int height, bool alpha)
{
    return imagetest::encodePixels(pixels, width, height, alpha, K_IMAGE_PNG);
}

TEST(D3DTextureFactory, EachDirect3DCodeBuildsItsOwnTexture)
{
    // Declared first, so it is destroyed after the graphic that was built under the changed code.
    ScopedRendererCode rendererCode;
    setKRendererCode(K_RENDERER_D3D9);
    std::unique_ptr<KGraphic> graphic(createKGraphic());
    EXPECT_NE(dynamic_cast<KGraphicD3D9 *>(graphic.get()), nullptr);
    // The code is read when createKGraphic runs, so changing it affects the next graphic and not
    // the one already built.
    setKRendererCode(K_RENDERER_D3D8);
    graphic.reset(createKGraphic());
    EXPECT_NE(dynamic_cast<KGraphicD3D *>(graphic.get()), nullptr);
}

TYPED_TEST(D3DTexture, SizesTexturesByTheDeviceTheMipmapsAndTheTiles)
{
    struct Case {
        const char *what;
        int width, height;
        bool nonSquare, mipmapped, tiled;
        std::vector<D3DCreatedTexture> made;
    };
    // The 100 x 30 picture shows the rules apart: 128 x 128 on a square-only device, 128 x 32
    // otherwise, and 128 x 64 when tiled, because a tile's texture has no side below 64. At 1024 x
    // 768 the lower tiles are 768 - 512 = 256 high, and a square-only device raises them to 512.
    const Case cases[] = {
        {"square only", 100, 30, false, false, false, {{128, 128, 1}}},
        {"non-square, no minimum", 100, 30, true, false, false, {{128, 32, 1}}},
        {"mipmaps are square", 300, 200, true, true, false, {{512, 512, 4}}},
        {"one tile, at least 64", 100, 30, true, false, true, {{128, 64, 1}}},
        {"800 x 600 plan", 800, 600, true, false, true, {{512, 512, 1}, {512, 512, 1}}},
        {"1024 x 768 plan", 1024, 768, true, false, true, {{512, 512, 1}, {512, 512, 1}, {512, 256, 1}, {512, 256, 1}}},
        {"1024 x 768, square", 1024, 768, false, false, true,
         {{512, 512, 1}, {512, 512, 1}, {512, 512, 1}, {512, 512, 1}}},
    };
    for (const Case &c : cases) {
        ScriptedD3D9WindowOptions options;
        options.nonSquareTextures = c.nonSquare;
        // The old texture belongs to the window that is about to be replaced, so it is released
        // first, and its successor is built once the new window is open.
        this->texture.reset();
        this->open(options);
        // The result is dropped on purpose: the call moves the mark past earlier creations, so the
        // comparison below sees this case alone.
        this->createdTextures();
        this->texture = std::make_unique<typename TypeParam::Graphic>();
        this->texture->setMipmapping(c.mipmapped);
        const std::vector<uint32_t> pixels = d3dTestPicture(c.width, c.height);
        ASSERT_TRUE(this->texture->loadPixels(pixels.data(), c.width, c.height, true, false, c.tiled)) << c.what;
        EXPECT_EQ(this->createdTextures(), c.made) << c.what;
        EXPECT_EQ(this->texture->isTiled(), c.tiled) << c.what;
        EXPECT_EQ(this->texture->getWidth(), static_cast<float>(c.width)) << c.what;
        // The texture size reported is that of the first texture, while the width above is the
        // whole picture's.
        EXPECT_EQ(this->texture->getTextureWidth(), static_cast<float>(c.made[0].width)) << c.what;
        EXPECT_EQ(this->texture->getTextureHeight(), static_cast<float>(c.made[0].height)) << c.what;
    }
}

TYPED_TEST(D3DTexture, MipmapLevelsHoldThePictureHalvedEachTime)
{
    // On a square-only device 300 x 200 takes a 512 x 512 texture with mipmaps or without. The two
    // loads further down then differ in their number of levels and in nothing else.
    ScriptedD3D9WindowOptions squareOnly;
    squareOnly.nonSquareTextures = false;
    this->open(squareOnly);
    this->texture->setMipmapping(true);
    const std::vector<uint32_t> pixels(300 * 200, 0xFF336699u);
    ASSERT_TRUE(this->texture->loadPixels(pixels.data(), 300, 200, true, false));
    // Sides are halved and rounded down: 75 x 50 becomes 37 x 25. Four levels take the 512 texture
    // down to 64.
    const int sizes[4][2] = {{300, 200}, {150, 100}, {75, 50}, {37, 25}};
    for (int k = 0; k < 4; ++k) {
        const ScriptedTextureLevel held = this->level(0, k);
        ASSERT_EQ(held.width, 512 >> k);
        const int w = sizes[k][0], h = sizes[k][1];
        // The picture's last pixel must be there and the texels just right of it and below it must
        // be clear, which fixes the picture's size at this level from both sides.
        EXPECT_NE(held.texel(w - 1, h - 1), 0u) << "level " << k;
        EXPECT_EQ(held.texel(w, 0), 0u) << "level " << k;
        EXPECT_EQ(held.texel(0, h), 0u) << "level " << k;
    }

    // A texture of the same size and format but without the levels is not reused.
    this->texture = std::make_unique<typename TypeParam::Graphic>();
    ASSERT_TRUE(this->texture->loadPixels(pixels.data(), 300, 200, true, false));
    this->texture->setMipmapping(true);
    // Reusing the earlier texture because its size and format match would leave no level 3 to
    // read. Texel (36, 24) is the last one of the 37 x 25 picture there.
    ASSERT_TRUE(this->texture->loadPixels(pixels.data(), 300, 200, true, false));
    EXPECT_NE(this->level(0, 3).texel(36, 24), 0u);
}

TYPED_TEST(D3DTexture, WritesEachLayoutWithTheKeyAndBleedingItsFormatTakes)
{
    struct Case {
        D3DFORMAT format;
        bool highQuality, alpha, oneBitAlpha;
        int unsupportedRow; // -1: all supported
        uint32_t texels[6];
    };
    // Bled: the transparent pixel takes the colour below it, the keyed
    // magenta the colour below it, the last pixel the colour above it.
    const Case cases[] = {
        {D3DFMT_A8R8G8B8, true, true, false, -1,
         {0x00F00000u, 0x0000F000u, 0xFF204080u, 0xFFF00000u, 0xFF00F000u, 0x00204080u}},
        {D3DFMT_X8R8G8B8, true, false, false, 4,
         {0x00302010u, 0x00FF00FFu, 0xFF204080u, 0xFFF00000u, 0xFF00F000u, 0x00000000u}},
        {D3DFMT_R8G8B8, true, false, false, -1, {0x302010u, 0xFF00FFu, 0x204080u, 0xF00000u, 0x00F000u, 0x000000u}},
        {D3DFMT_R5G6B5, false, false, false, -1, {0x3102u, 0xF81Fu, 0x2210u, 0xF000u, 0x0780u, 0x0000u}},
        {D3DFMT_X1R5G5B5, false, false, false, 1, {0x1882u, 0x7C1Fu, 0x1110u, 0x7800u, 0x03C0u, 0x0000u}},
        {D3DFMT_A1R5G5B5, false, true, true, -1, {0x7800u, 0x03C0u, 0x9110u, 0xF800u, 0x83C0u, 0x1110u}},
        {D3DFMT_A4R4G4B4, false, true, false, -1, {0x0F00u, 0x00F0u, 0xF248u, 0xFF00u, 0xF0F0u, 0x0248u}},
    };
    for (const Case &c : cases) {
        ScriptedD3D9WindowOptions options;
        // Switching off one row pushes the choice to the next format in line: without row 4 it is
        // X8R8G8B8 instead of R8G8B8, and without row 1 it is X1R5G5B5 instead of R5G6B5.
        if (c.unsupportedRow >= 0)
            options.textureFormats[static_cast<size_t>(c.unsupportedRow)] = false;
        this->texture.reset();
        this->open(options);
        this->texture = std::make_unique<typename TypeParam::Graphic>();
        // Both settings shape the texels while they are written, so they have to be in place
        // before the load.
        this->texture->setColorKey(true, 255, 0, 255);
        this->texture->setOneBitAlpha(c.oneBitAlpha);
        ASSERT_TRUE(this->texture->loadPixels(kD3DKeyedPicture.data(), 3, 2, c.highQuality, c.alpha));
        const ScriptedTextureLevel held = this->level(0);
        ASSERT_EQ(held.format, c.format);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(held.texel(i % 3, i / 3), c.texels[i]) << "format " << c.format << ", pixel " << i;
        // The picture is 3 wide and its texture wider, so column 3 is padding. Leftover data there
        // could show at the edge when the texture is filtered.
        EXPECT_EQ(held.texel(3, 0), 0u) << "outside the picture the new texture stays clear";
    }
}

TYPED_TEST(D3DTexture, TakesTheAlphaOfAMaskByItsGreenByte)
{
    const std::vector<uint32_t> colours = {0xFF102030u, 0xFFFF00FFu, 0xFF804020u,
                                           0xFF0000F0u, 0xFF00F000u, 0xFF000000u};
    // Green 0x80 and 0xFF where the picture shows, 0 at the first and last pixel.
    const std::vector<uint32_t> maskPixels = {0xFF000000u, 0xFF00FF00u, 0xFF008000u,
                                              0xFF00FF00u, 0xFF00FF00u, 0xFF000000u};
    const auto picture = d3dEncodedPng(colours, 3, 2, false);
    const auto mask = d3dEncodedPng(maskPixels, 3, 2, false);
    // Key and mask work together: the mask shows the second pixel fully, yet its alpha ends at 0
    // because it has the key's colour.
    this->texture->setColorKey(true, 255, 0, 255);
    ASSERT_TRUE(this->texture->loadImageMemoryWithMask("a.png", picture.data(), static_cast<int32_t>(picture.size()),
                                                       "m.png", mask.data(), static_cast<int32_t>(mask.size())));
    const ScriptedTextureLevel held = this->level(0);
    ASSERT_EQ(held.format, D3DFMT_A8R8G8B8);
    // The third pixel takes its alpha 0x80 straight from the mask's green. The first and last have
    // mask 0 and bleed as other transparent pixels do, from the row below and the row above.
    const uint32_t expected[6] = {0x00F00000u, 0x0000F000u, 0x80204080u, 0xFFF00000u, 0xFF00F000u, 0x00204080u};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(held.texel(i % 3, i / 3), expected[i]) << "pixel " << i;

    // A mask of another size is refused: its alpha would be read beside the picture.
    const auto wideMask = d3dEncodedPng(std::vector<uint32_t>(8, 0xFF00FF00u), 4, 2, false);
    LogCapture log;
    // A refused mask does not leave the picture loaded before on show: the texture is gone
    // afterwards.
    EXPECT_FALSE(this->texture->loadImageMemoryWithMask("a.png", picture.data(), static_cast<int32_t>(picture.size()),
                                                        "wide.png", wideMask.data(),
                                                        static_cast<int32_t>(wideMask.size())));
    EXPECT_TRUE(log.contains(TestFixture::prefixed("mask wide.png is 4x2, its picture 3x2, ERROR")));
    EXPECT_EQ(this->texture->getNativeTexture(0), nullptr);
}

TYPED_TEST(D3DTexture, OpaquePicturesFromMemoryGetOpaqueFormats)
{
    const std::vector<uint32_t> pixels = d3dTestPicture(4, 4);
    const auto opaque = d3dEncodedPng(pixels, 4, 4, false);
    const auto translucent = d3dEncodedPng(pixels, 4, 4, true);
    // Asks for high quality and alpha both times, so a difference in the returned format comes
    // from the picture or the key, not from the request.
    const auto load = [&](const std::vector<unsigned char> &bytes) {
        EXPECT_TRUE(
            this->texture->loadImageMemory("p.png", bytes.data(), static_cast<int32_t>(bytes.size()), true, true));
        return this->level(0).format;
    };
    EXPECT_EQ(load(opaque), D3DFMT_R8G8B8) << "alpha asked for, none in the picture";
    EXPECT_EQ(load(translucent), D3DFMT_A8R8G8B8);
    this->texture->setColorKey(true, 0, 0, 0);
    EXPECT_EQ(load(opaque), D3DFMT_A8R8G8B8) << "a key makes alpha";
    // The key is switched off again because it would make the format one with alpha by itself and
    // hide what loadPixels decides.
    this->texture->setColorKey(false, 0, 0, 0);
    ASSERT_TRUE(this->texture->loadPixels(pixels.data(), 4, 4, true, true));
    EXPECT_EQ(this->level(0).format, D3DFMT_A8R8G8B8) << "pixels keep the caller's alpha";
}

TYPED_TEST(D3DTexture, GivesNativeTexturesOnlyWithinItsCount)
{
    // Index 0 is not valid by itself: before the first load there is no texture to give.
    EXPECT_EQ(this->texture->getNativeTexture(0), nullptr);
    const std::vector<uint32_t> pixels = d3dTestPicture(800, 600);
    // This size makes two textures, so indices 0 and 1 are the valid ones; 2 and -1 test both
    // sides of that range.
    ASSERT_TRUE(this->texture->loadPixels(pixels.data(), 800, 600, true, false, true));
    EXPECT_NE(this->texture->getNativeTexture(0), nullptr);
    EXPECT_NE(this->texture->getNativeTexture(1), nullptr);
    EXPECT_EQ(this->texture->getNativeTexture(2), nullptr);
    EXPECT_EQ(this->texture->getNativeTexture(-1), nullptr);
}

TYPED_TEST(D3DTexture, UsesOnlyThePlanRecordsThatFitThePictureAndItsTextures)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinite = std::numeric_limits<float>::infinity();
    // A record names a rectangle of the picture, a texture and a place in it, and an empty record
    // ends the plan. The seven bad ones have texture 7, 8 or -1, a place that is not a number, an
    // infinite edge, a start at x 500 in a picture 100 wide, or a place at 1e30.
    const KTileRecord plan[] = {
        {0, 0, 64, 64, 0, 0, 0},          {0, 0, 64, 64, 7, 0, 0},    {0, 0, 64, 64, 8, 0, 0},
        {0, 0, 64, 64, -1, 0, 0},         {0, 0, 64, 64, 1, nan, 0},  {0, 0, infinite, 64, 1, 0, 0},
        {500, 0, 600, 64, 1, 0, 0},       {64, 0, 100, 64, 2, 1e30f, 0}, {64, 0, 1000, 100, 1, 0, 0},
        {},
    };
    const std::vector<uint32_t> pixels = d3dTestPicture(100, 100);
    LogCapture log;
    ASSERT_TRUE(this->texture->loadPixels(pixels.data(), 100, 100, true, false, true, plan));
    // Bad records are counted into one log line, and the load still succeeds with those that
    // remain.
    EXPECT_EQ(log.lines(), std::vector<std::string>{TestFixture::prefixed(
                               "7 records of a tile plan left out: outside the picture or its textures, ERROR")});
    // The last record is cut to the picture: 36 x 100 from x 64.
    EXPECT_EQ(this->createdTextures(), (std::vector<D3DCreatedTexture>{{64, 64, 1}, {64, 128, 1}}));
    // Column 35 of the second texture is column 64 + 35 = 99 of the picture, its last. Column 36
    // must be clear, since the record's right edge of 1000 was cut to 100.
    EXPECT_EQ(this->level(1).texel(35, 99), r8g8b8TexelOf(pixels[99 * 100 + 99]));
    EXPECT_EQ(this->level(1).texel(36, 99), 0u);

    const KTileRecord nothingUsable[] = {{0, 0, 64, 64, 9, 0, 0}, {}};
    // The load reports success even so, and the textures of the previous plan are not kept.
    ASSERT_TRUE(this->texture->loadPixels(pixels.data(), 100, 100, true, false, true, nothingUsable));
    EXPECT_EQ(this->texture->getNativeTexture(0), nullptr) << "a plan without usable records makes no texture";
}

TYPED_TEST(D3DTexture, RestoresTheSameTilesFromItsFileOrItsPixelCopy)
{
    testsupport::TempDir dir;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The picture is loaded by a relative name, so the working directory has to be the temporary
    // one while the file is read, both now and at the restore.
    std::filesystem::current_path(dir.path());
    const std::vector<uint32_t> pixels = d3dTestPicture(200, 100);
    const auto png = d3dEncodedPng(pixels, 200, 100, false);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before it is loaded.
    std::ofstream("picture.png", std::ios::binary)
        .write(reinterpret_cast<const char *>(png.data()), static_cast<std::streamsize>(png.size()));
    // The second record puts the columns from 120 on into texture 0 at (8, 4), ahead of the first
    // record's texture. A restore that made its own plan would not reproduce this.
    const KTileRecord plan[] = {{0, 0, 120, 100, 1, 0, 0}, {120, 0, 200, 100, 0, 8, 4}, {}};

    ASSERT_TRUE(this->texture->loadImageFile("picture.png", true, false, true, K_LOAD_DECODE_AND_UPLOAD, plan));
    const std::vector<D3DCreatedTexture> loaded = this->createdTextures();
    const ScriptedTextureLevel before = this->level(0);
    this->texture->restore();
    // The same list again means that restore() made new textures with the same sizes; had it kept
    // the old ones, the list would be empty.
    EXPECT_EQ(this->createdTextures(), loaded);
    EXPECT_EQ(this->level(0).bytes, before.bytes);
    EXPECT_EQ(this->level(0).texel(8, 4), r8g8b8TexelOf(pixels[120])) << "the second record in texture 0 at (8, 4)";

    // A picture from memory since has no file to be read again from.
    ASSERT_TRUE(this->texture->loadImageMemory("other.png", png.data(), static_cast<int32_t>(png.size())));
    // Freeing first makes sure that a texture seen after restore() could only have been built by
    // it.
    this->texture->freeImage();
    this->texture->restore();
    EXPECT_EQ(this->texture->getNativeTexture(0), nullptr) << "not the older file";

    // From pixels: the copy is restored, whatever became of the caller's buffer.
    std::vector<uint32_t> callers = d3dTestPicture(30, 20);
    ASSERT_TRUE(this->texture->loadPixels(callers.data(), 30, 20, true, false));
    const ScriptedTextureLevel fromPixels = this->level(0);
    // The caller's buffer is overwritten, so equal bytes after the restore must come from a copy
    // taken during loadPixels.
    std::fill(callers.begin(), callers.end(), 0xFF0000FFu);
    this->texture->restore();
    EXPECT_EQ(this->level(0).bytes, fromPixels.bytes);
    // This reads through the caller's pointer, so the buffer must still exist at that time. It
    // also renews the copy, as the last restore below shows.
    EXPECT_TRUE(this->texture->reloadPixels());
    EXPECT_EQ(this->level(0).texel(0, 0), r8g8b8TexelOf(0xFF0000FFu)) << "reloadPixels reads the caller's buffer again";

    // A picture of another size loaded since: the copy is rebuilt at its own size.
    ASSERT_TRUE(this->texture->loadImageFile("picture.png", true, false));
    // The pixel copy goes before the file loaded after it: the width is back to 30, and the last
    // texel has the colour that reloadPixels read.
    this->texture->restore();
    EXPECT_EQ(this->texture->getWidth(), 30.0f);
    EXPECT_EQ(this->level(0).texel(29, 19), r8g8b8TexelOf(0xFF0000FFu));
    std::filesystem::current_path(previous);
}

TYPED_TEST(D3DTexture, RefusesWhatCallersGetWrong)
{
    const std::vector<uint32_t> pixels = d3dTestPicture(4, 4);
    const auto png = d3dEncodedPng(pixels, 4, 4, false);
    const auto size = static_cast<int32_t>(png.size());
    EXPECT_FALSE(this->texture->loadImageMemory("p.png", nullptr, 0, true, true, false, K_LOAD_UPLOAD_ONLY))
        << "an upload with nothing decoded";
    // A load step outside the known ones is refused even with good data.
    EXPECT_FALSE(this->texture->loadImageMemory("p.png", png.data(), size, true, true, false, 3));
    EXPECT_FALSE(this->texture->loadPixels(pixels.data(), 0, 4));
    // One more than the longest side allowed, with a height of 1, so the side itself is what gets
    // refused and not the amount of memory.
    EXPECT_FALSE(this->texture->loadPixels(pixels.data(), kImageMaxSide + 1, 1));
    EXPECT_TRUE(this->createdTextures().empty());

    // Decoding alone touches no device; the upload that follows does.
    ASSERT_TRUE(this->texture->loadImageMemory("p.png", png.data(), size, true, false, false, K_LOAD_DECODE_ONLY));
    EXPECT_TRUE(this->createdTextures().empty());
    ASSERT_TRUE(this->texture->loadImageMemory("p.png", nullptr, 0, true, false, false, K_LOAD_UPLOAD_ONLY));
    EXPECT_EQ(this->createdTextures().size(), 1u);
    // An upload releases the decoded pixels, so a second one needs another decoding first.
    EXPECT_FALSE(this->texture->loadImageMemory("p.png", nullptr, 0, true, false, false, K_LOAD_UPLOAD_ONLY))
        << "the decoded pixels were used up";
}

TYPED_TEST(D3DTexture, WaitsForALostDeviceOnceLoggedAndGivesUpOnQuit)
{
    const std::vector<uint32_t> pixels = d3dTestPicture(4, 4);
    {
        // The block ends this capture before the next begins, so the second count of log lines
        // starts from nothing.
        LogCapture log;
        // The loss is a passing one: loadPixels waits in rounds until the device is back and then
        // finishes the upload, so the caller sees a plain success.
        this->d3d.loseDevice(3);
        ASSERT_TRUE(this->texture->loadPixels(pixels.data(), 4, 4));
        EXPECT_EQ(log.count(TestFixture::prefixed("device lost, waiting for reset")), 1);
        EXPECT_GT(this->window->waitRounds, 0);
        EXPECT_NE(this->texture->getNativeTexture(0), nullptr);
    }
    LogCapture log;
    this->createdTextures();
    // With -1 the device does not come back by itself, and the window giving up after five rounds
    // is what ends the wait.
    this->d3d.loseDevice(-1);
    // The wait above has already counted rounds, so the counter starts again to make the 5 exact.
    this->window->waitRounds = 0;
    this->window->abandonAfterRounds = 5;
    EXPECT_FALSE(this->texture->loadPixels(pixels.data(), 4, 4)) << "closing the game ends the wait";
    EXPECT_EQ(this->window->waitRounds, 5);
    EXPECT_EQ(log.count(TestFixture::prefixed("device lost, waiting for reset")), 1);
    EXPECT_TRUE(this->createdTextures().empty());
}

TYPED_TEST(D3DTexture, GrabsTheWindowsPicture)
{
    ASSERT_TRUE(this->texture->grabPixels());
    EXPECT_EQ(this->texture->getWidth(), 800.0f);
    // Column 700 is read from texture 0, further than a tile of 512 reaches, so the grabbed
    // picture lies whole in one texture.
    const ScriptedTextureLevel held = this->level(0);
    ASSERT_EQ(held.format, D3DFMT_R8G8B8);
    // The scripted window states which colour its back buffer has at this point. It is an engine
    // pixel and needs turning into a texel before the comparison.
    const uint32_t grabbed = ScriptedD3DWindow<TypeParam>::backBufferPixel(700, 500);
    EXPECT_EQ(held.texel(700, 500), r8g8b8TexelOf(grabbed));
}

} // namespace
