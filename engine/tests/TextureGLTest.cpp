// Loading, uploading and drawing OpenGL textures in a real headless window.
#include "GLTestWindow.h"
#include "testsupport/PixelColours.h"
#include "LogCapture.h"

#include "engine/core/builtin_cursor.h"
#include "engine/core/factory.h"
#include "engine/image/image_codecs.h"
#include "engine/tests/image_test_support.h"
#include "engine/texture/KGraphicGL.h"
#include "engine/texture/gl_draw_state.h"
#include "engine/texture/tile_plan.h"
#include "engine/window/texture_link.h"

#include "testsupport/TempDir.h"

#include <GL/glext.h>

#include <filesystem>
#include <fstream>

namespace {


// The cast is unchecked, so the graphic must really be a KGraphicGL. The tests use it for the
// queries about GL names, targets, formats and tiles that they make on the concrete type.
KGraphicGL *gl(const std::unique_ptr<KGraphic> &texture)
{
    return static_cast<KGraphicGL *>(texture.get());
}

// A picture whose every pixel differs from its neighbours.
std::vector<uint32_t> pattern(int w, int h)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    // A step right adds 7 to red and 3 to blue, a step down adds 5 to green and 3 to blue, each
    // modulo 256. Pixel 1, 0 is 0xFF030007, so a picture shifted or flipped by even one pixel no
    // longer matches.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y) * w + x] = 0xFF000000u | ((x * 7) & 0xFF) | (((y * 5) & 0xFF) << 8) |
                                                      ((((x + y) * 3) & 0xFF) << 16);
    return pixels;
}

std::vector<unsigned char> encode(const std::vector<uint32_t> &pixels, int w, int h, bool alpha, int format)
{
    std::vector<unsigned char> bytes = imagetest::encodePixels(pixels, w, h, alpha, format);
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

void expectPicture(const std::vector<uint32_t> &actual, const std::vector<uint32_t> &expected, int tolerance = 0)
{
    // The sizes must agree before the loop indexes both vectors. A failed ASSERT returns from this
    // helper only; the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    int mismatches = 0;
    // The colour test stands left of the increment, so each mismatch is counted but only the first
    // three are printed. The total is reported once after the loop.
    for (size_t i = 0; i < expected.size(); ++i)
        if (!sameColour(actual[i], expected[i], tolerance) && ++mismatches <= 3)
            ADD_FAILURE() << "pixel " << i << ": " << std::hex << actual[i] << " instead of " << expected[i];
    EXPECT_EQ(mismatches, 0);
}

class TextureGL : public GLTestWindow {};

TEST_F(TextureGL, TextureSizesAndTargetsFollowTheCapabilities)
{
    struct Case {
        const char *name;
        int w, h;
        bool rectangles, tiled;
        int textureW, textureH;
        GLenum target;
        float scaleX;
    };
    // A plan has no separate length: the zeroed record after the last real one ends it.
    KTileRecord single[2] = {{0, 0, 20, 20, 0, 0, 0}, {}};
    // Rectangle textures are addressed in texels, hence the scale of 1, while GL_TEXTURE_2D
    // coordinates run from 0 to 1 and the scale is the texture's width. A 256 x 256 picture stays
    // GL_TEXTURE_2D even where rectangles are available, and 20 x 20 takes a 32 texture untiled
    // but a 64 one under a plan.
    const Case cases[] = {
        {"300x200 with rectangles", 300, 200, true, false, 512, 256, GL_TEXTURE_RECTANGLE, 1.0f},
        {"300x200 without", 300, 200, false, false, 512, 512, GL_TEXTURE_2D, 512.0f},
        {"256x256 square", 256, 256, true, false, 256, 256, GL_TEXTURE_2D, 256.0f},
        {"20x20 untiled", 20, 20, true, false, 32, 32, GL_TEXTURE_2D, 32.0f},
        {"20x20 tiled by one record", 20, 20, true, true, 64, 64, GL_TEXTURE_2D, 64.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The capabilities must be set before the texture is made, because the size and target
        // checked below are settled while it loads.
        forceCapabilities(c.rectangles, true);
        const std::vector<uint32_t> pixels = pattern(c.w, c.h);
        std::unique_ptr<KGraphic> texture = makeTexture(pixels, c.w, c.h, c.tiled, c.tiled ? single : nullptr);
        EXPECT_EQ(texture->getTextureWidth(), c.textureW);
        EXPECT_EQ(texture->getTextureHeight(), c.textureH);
        EXPECT_EQ(gl(texture)->getTextureTarget(0), c.target);
        EXPECT_EQ(texture->getTexCoordScaleX(), c.scaleX);
        EXPECT_EQ(texture->getWidth(), c.w);
        // And the picture arrives whole.
        clearTo(kBlack);
        // The place 5, 7 is off the origin and uneven, so a swapped or ignored offset would show
        // in the comparison.
        texture->drawImage(0, 0, c.w, c.h, 5, 7, false, false);
        expectPicture(readBack(5, 7, c.w, c.h), pixels);
    }
}

TEST_F(TextureGL, EmptyAndFreedTexturesDrawNothing)
{
    clearTo(kGrey);
    // This object never had an image, while the one below had one and gave it up. Both states must
    // turn a draw into nothing, without an error for the caller to handle.
    std::unique_ptr<KGraphic> empty(createKGraphic());
    empty->drawImage(0, 0, 10, 10, 0, 0, false, false);
    empty->drawImageBlendedTransformed(0, 0, 10, 10, 0, 0, 30, 2, 1, false, false, 0, 0);
    const std::vector<uint32_t> pixels(16 * 16, kRed);
    std::unique_ptr<KGraphic> freed = makeTexture(pixels, 16, 16);
    freed->freeImage();
    freed->drawImageBlended(0, 0, 16, 16, 0, 0, false, false);
    // The 20 x 20 area takes in the whole 16 x 16 target of the freed texture and the start of the
    // empty one's, so a stray draw would replace some of the 400 grey pixels.
    expectPicture(readBack(0, 0, 20, 20), std::vector<uint32_t>(400, kGrey));
}

TEST_F(TextureGL, LoadStagesAndTheirErrors)
{
    const std::vector<uint32_t> pixels = pattern(24, 16);
    const std::vector<unsigned char> png = encode(pixels, 24, 16, true, K_IMAGE_PNG);
    const auto bytes = static_cast<int32_t>(png.size());

    std::unique_ptr<KGraphic> whole(createKGraphic());
    ASSERT_TRUE(whole->loadImageMemory("a.png", png.data(), bytes, true, true, false, 0, nullptr));
    // Stage 0 does the whole load in one call. Stage 1 only decodes, so the width is known but no
    // texture exists, and stage 2 uploads what stage 1 kept, which is why it gets neither data nor
    // a meaningful name.
    std::unique_ptr<KGraphic> staged(createKGraphic());
    ASSERT_TRUE(staged->loadImageMemory("a.png", png.data(), bytes, true, true, false, 1, nullptr));
    EXPECT_EQ(gl(staged)->getTextureCount(), 0) << "stage 1 uploads nothing";
    EXPECT_EQ(staged->getWidth(), 24);
    ASSERT_TRUE(staged->loadImageMemory("ignored", nullptr, 0, true, true, false, 2, nullptr));

    clearTo(kBlack);
    whole->drawImage(0, 0, 24, 16, 0, 0, false, false);
    staged->drawImage(0, 0, 24, 16, 30, 0, false, false);
    // Both ways of loading must give the same pixels. The second picture starts at x 30, clear of
    // the first, which ends at 24.
    expectPicture(readBack(0, 0, 24, 16), pixels);
    expectPicture(readBack(30, 0, 24, 16), pixels);

    // Stage 2 on a fresh object uploads a 1 x 1 texture.
    std::unique_ptr<KGraphic> fresh(createKGraphic());
    EXPECT_TRUE(fresh->loadImageMemory("a.png", nullptr, 0, true, true, false, 2, nullptr));
    EXPECT_EQ(fresh->getTextureWidth(), 1);
    EXPECT_EQ(fresh->getTextureHeight(), 1);

    // Errors leave the texture as it was loaded before.
    const unsigned char garbage[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Stage 3 does not exist. The call is refused although its data is good, and the texture
    // loaded earlier stays.
    EXPECT_FALSE(whole->loadImageMemory("a.png", png.data(), bytes, true, true, false, 3, nullptr));
    EXPECT_EQ(gl(whole)->getTextureCount(), 1);
    // Four kinds of bad input follow: an unknown extension, bytes that are no PNG, a PNG cut off
    // half way and a negative length.
    EXPECT_FALSE(fresh->loadImageMemory("a.xyz", png.data(), bytes, true, true, false, 0, nullptr));
    EXPECT_FALSE(fresh->loadImageMemory("a.png", garbage, sizeof garbage, true, true, false, 0, nullptr));
    EXPECT_FALSE(fresh->loadImageMemory("a.png", png.data(), bytes / 2, true, true, false, 0, nullptr));
    EXPECT_FALSE(fresh->loadImageMemory("a.png", png.data(), -1, true, true, false, 0, nullptr));
    // The object held the 1 x 1 texture from stage 2 and now holds none, so a load that fails on
    // its data does give up the old texture, unlike the refused stage number above.
    EXPECT_EQ(gl(fresh)->getTextureCount(), 0);
}

// Files are data files: the program runs inside its data folder and names them Windows-style.
TEST_F(TextureGL, LoadsFilesAndRefusesMissingOnes)
{
    testsupport::TempDir dir;
    // The working folder belongs to the whole process, so the last statement goes back to this one
    // while dir still exists.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const std::vector<uint32_t> pixels = pattern(10, 12);
    const std::vector<unsigned char> png = encode(pixels, 10, 12, false, K_IMAGE_PNG);
    // 120 is 10 x 12, the size of the colour picture; each pixel has green 0x80, the channel the
    // mask is taken from.
    const std::vector<unsigned char> mask = encode(std::vector<uint32_t>(120, 0xFF008000u), 10, 12, false, K_IMAGE_BMP);
    std::filesystem::create_directory("pictures");
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before anything loads it.
    std::ofstream("pictures/colour.png", std::ios::binary)
        .write(reinterpret_cast<const char *>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream("pictures/mask.bmp", std::ios::binary)
        .write(reinterpret_cast<const char *>(mask.data()), static_cast<std::streamsize>(mask.size()));
    // The name differs from the file on disk in both letter case and separator, so on a
    // case-sensitive file system the load succeeds only if the path is resolved first.
    const char *path = "Pictures\\Colour.PNG";
    const char *maskPath = "pictures\\mask.bmp";

    std::unique_ptr<KGraphic> texture(createKGraphic());
    ASSERT_TRUE(texture->loadImageFile(path, true, true, false, 0, nullptr));
    clearTo(kBlack);
    texture->drawImage(0, 0, 10, 12, 0, 0, false, false);
    expectPicture(readBack(0, 0, 10, 12), pixels);

    // The mask's green 0x80 becomes the alpha: half of each pixel over black.
    ASSERT_TRUE(texture->loadImageFileWithMask(path, maskPath, true, false, 0, nullptr));
    clearTo(kBlack);
    texture->drawImageBlended(0, 0, 10, 12, 0, 0, false, false);
    const uint32_t halfFirst = readBack(0, 0, 1, 1)[0];
    EXPECT_NEAR(channel(halfFirst, 1), channel(pixels[0], 1) * 128 / 255, 2);

    // Refusals: a missing picture, a missing mask beside a good picture, and a stage number that
    // does not exist.
    EXPECT_FALSE(texture->loadImageFile("pictures\\missing.png", true, true, false, 0, nullptr));
    EXPECT_FALSE(texture->loadImageFileWithMask(path, "pictures\\missing.bmp", true, false, 0, nullptr));
    EXPECT_FALSE(texture->loadImageFile(path, true, true, false, 7, nullptr));
    std::filesystem::current_path(previous);
}

TEST_F(TextureGL, ColourKeyDecidesBetweenOpaqueAndKeyedTextures)
{
    // Blue (the key 255, 0, 0: c1 matches blue) on red, saved without alpha.
    std::vector<uint32_t> pixels(8 * 8, kRed);
    // Index 9 in rows of 8 is column 1, row 1. It is probed at 1, 1 in the plain copy and at 11, 1
    // in the keyed copy, which is drawn 10 pixels further right.
    pixels[9] = kBlue;
    const std::vector<unsigned char> bmp = encode(pixels, 8, 8, false, K_IMAGE_BMP);

    std::unique_ptr<KGraphic> plain(createKGraphic());
    ASSERT_TRUE(plain->loadImageMemory("a.bmp", bmp.data(), static_cast<int32_t>(bmp.size()), true, true, false, 0,
                                       nullptr));
    EXPECT_EQ(gl(plain)->getTextureFormat(0), static_cast<GLenum>(GL_RGB8)) << "no alpha, no key: an RGB texture";

    std::unique_ptr<KGraphic> keyed(createKGraphic());
    // The key has to be set before the load, since it decides there whether the texture gets an
    // alpha channel.
    keyed->setColorKey(true, 255, 0, 0);
    ASSERT_TRUE(keyed->loadImageMemory("a.bmp", bmp.data(), static_cast<int32_t>(bmp.size()), true, true, false, 0,
                                       nullptr));
    EXPECT_EQ(gl(keyed)->getTextureFormat(0), static_cast<GLenum>(GL_RGBA8));

    // A green ground keeps the outcomes apart: blue means the key was ignored, green that the
    // pixel is transparent, red that the pixel was never keyed.
    clearTo(kGreen);
    plain->drawImageBlended(0, 0, 8, 8, 0, 0, false, false);
    keyed->drawImageBlended(0, 0, 8, 8, 10, 0, false, false);
    EXPECT_TRUE(sameColour(pixelAt(1, 1), kBlue));
    EXPECT_TRUE(sameColour(pixelAt(11, 1), kGreen)) << "the keyed pixel is transparent";
    EXPECT_TRUE(sameColour(pixelAt(12, 1), kRed));
}

// While the window discards pixels every kind of draw stays away from the GL
// as well as from the picture (the GL would wait for what it reads), and the
// draws after it bind their textures and draw as before.
TEST_F(TextureGL, DrawsWhileTheWindowDiscardsPixelsReachNeitherTheGLNorThePicture)
{
    // The textures are made beforehand, so only draws run while pixels are discarded.
    std::unique_ptr<KGraphic> red = makeTexture(std::vector<uint32_t>(16 * 16, kRed), 16, 16);
    std::unique_ptr<KGraphic> mask = makeTexture(std::vector<uint32_t>(16 * 16, kWhite), 16, 16);
    std::unique_ptr<KGraphic> tiled = makeTexture(pattern(800, 600), 800, 600, true);
    clearTo(kYellow);
    // The callback covers plain, transformed, stretched, quad, masked, flat and tiled draws, since
    // one kind that skipped the check would be enough to raise the count above 0.
    const GLuint primitives = primitivesGivenWhileDiscarding([&] {
        red->drawImage(0, 0, 16, 16, 0, 0, false, false);
        red->drawImageBlendedTransformed(0, 0, 16, 16, 0, 0, 30, 2, 1, false, false, 0, 0);
        red->drawImageStretched(0, 0, 16, 16, 0, 0, 64, 64, 1, 0, false, false, 0, 0);
        red->drawImageQuad(0, 0, 16, 0, 16, 16, 0, 16, 0, 0, 32, 0, 32, 32, 0, 32);
        red->drawImageMasked(0, 0, 16, 16, mask.get(), 0, 0, 16, 16, 0, 0, 16, 16, false, false);
        red->fillRect(0, 0, 64, 64, 1, 0, 0, 1);
        tiled->drawImage(0, 0, 800, 600, 0, 0, false, false);
    });
    EXPECT_EQ(primitives, 0u);
    EXPECT_EQ(pixelAt(4, 4), kYellow);

    // The same textures are drawn again without being reloaded. Had a discarded draw noted a
    // binding it never made, these draws would skip the bind and show the wrong picture.
    red->drawImage(0, 0, 16, 16, 0, 0, false, false);
    tiled->drawImage(0, 0, 800, 600, 100, 0, false, false);
    EXPECT_EQ(pixelAt(4, 4), kRed);
    // The size does not enter the formula of pattern, so a 1 x 1 pattern gives the first pixel of
    // the 800 x 600 one.
    EXPECT_EQ(pixelAt(100, 0), pattern(1, 1)[0]);
}

// The 800 x 600 built-in plan: drawn blended at half alpha, a pixel drawn
// twice or left out would show.
TEST_F(TextureGL, Tiled800x600DrawsEveryPixelOnce)
{
    const std::vector<uint32_t> pixels = pattern(800, 600);
    for (bool rectangles : {true, false}) {
        SCOPED_TRACE(rectangles ? "rectangles" : "power of two");
        forceCapabilities(rectangles, true);
        std::unique_ptr<KGraphic> texture = makeTexture(pixels, 800, 600, true);
        // Seven tiles share two textures, so a texture holds several tiles and the two counts must
        // not be taken for one another.
        EXPECT_EQ(gl(texture)->getTileCount(), 7);
        EXPECT_EQ(gl(texture)->getTextureCount(), 2);
        EXPECT_EQ(texture->getTextureWidth(), 512);

        clearTo(kBlack);
        texture->drawImage(0, 0, 800, 600, 0, 0, false, false);
        expectPicture(readBack(0, 0, 800, 600), pixels);

        clearTo(kBlack);
        // On black, half alpha shows a pixel covered twice: a channel of 200 gives 100 when drawn
        // once and 150 when drawn twice.
        texture->drawImageBlendedTransformed(0, 0, 800, 600, 0, 0, 0, 1, 0.5f, false, false, 0, 0);
        std::vector<uint32_t> half(pixels.size());
        // The shift halves all channels at once and the mask clears the bit that falls in from the
        // channel above: 0xFF030007 becomes 0x00010003. The tolerance of 1 covers the halves
        // dropped here.
        for (size_t i = 0; i < pixels.size(); ++i)
            half[i] = (pixels[i] >> 1) & 0x007F7F7Fu;
        expectPicture(readBack(0, 0, 800, 600), half, 1);
    }
}

TEST_F(TextureGL, PlansNeedingMoreTexturesThanKeptAreRefused)
{
    // The capture must exist before the load that writes the message.
    LogCapture log;
    const std::vector<uint32_t> pixels = pattern(64, 64);
    // Texture numbers start at 0, so kMaxTileTextures is the first one out of range. The first
    // record is valid, yet the whole plan is refused and no texture is left behind.
    KTileRecord plan[3] = {{0, 0, 32, 64, 0, 0, 0}, {32, 0, 64, 64, kMaxTileTextures, 0, 0}, {}};
    std::unique_ptr<KGraphic> texture(createKGraphic());
    EXPECT_FALSE(texture->loadPixels(pixels.data(), 64, 64, true, true, true, plan));
    EXPECT_EQ(gl(texture)->getTextureCount(), 0);
    EXPECT_TRUE(log.contains("OpenGL: tile plan uses texture 7, at most 7 textures are supported, ERROR"));

    // A grid plan for a picture larger than the "largest texture" draws whole.
    KTileRecord grid[kMaxTileRecords];
    // With tiles of at most 32 x 32, 64 x 64 pixels need two across and two down, so four records.
    ASSERT_EQ(buildTilePlan(64, 64, 32, 32, grid), 4);
    std::unique_ptr<KGraphic> tiled = makeTexture(pixels, 64, 64, true, grid);
    clearTo(kBlack);
    tiled->drawImage(0, 0, 64, 64, 0, 0, false, false);
    expectPicture(readBack(0, 0, 64, 64), pixels);
}

TEST_F(TextureGL, ReloadPixelsRecreatesTheSameTiles)
{
    std::vector<uint32_t> pixels = pattern(800, 600);
    std::unique_ptr<KGraphic> texture = makeTexture(pixels, 800, 600, true);
    // This changes the caller's own array after the load. reloadPixels takes no data and still has
    // to show blue, so the texture reads that array again, and the array must live until the last
    // reload.
    std::fill(pixels.begin(), pixels.end(), kBlue);
    ASSERT_TRUE(texture->reloadPixels());
    EXPECT_EQ(gl(texture)->getTileCount(), 7);
    EXPECT_EQ(gl(texture)->getTextureCount(), 2);
    clearTo(kBlack);
    texture->drawImage(0, 0, 800, 600, 0, 0, false, false);
    expectPicture(readBack(0, 0, 800, 600), pixels);

    // An object that never loaded anything has no source to read again, so it reports failure.
    std::unique_ptr<KGraphic> never(createKGraphic());
    EXPECT_FALSE(never->reloadPixels());
}

TEST_F(TextureGL, QuadsDrawTheImageUnchangedWhenTheDestinationIsTheSource)
{
    const std::vector<uint32_t> pixels = pattern(800, 600);
    for (bool tiled : {false, true}) {
        SCOPED_TRACE(tiled ? "tiled" : "untiled");
        std::unique_ptr<KGraphic> texture = makeTexture(pixels, 800, 600, tiled);
        clearTo(kBlack);
        // The same four corners, clockwise from the top left, are given for source and
        // destination, so each pixel must land on itself. The tiled case also has to cut the quad
        // at the tile borders without a gap or overlap.
        texture->drawImageQuad(0, 0, 800, 0, 800, 600, 0, 600, 0, 0, 800, 0, 800, 600, 0, 600);
        expectPicture(readBack(0, 0, 800, 600), pixels);
    }
}

TEST_F(TextureGL, MaskedBlitNeedsMultitexturing)
{
    const std::vector<uint32_t> colour(16 * 16, kRed);
    // The mask texture's alpha: the left half opaque.
    std::vector<uint32_t> mask(16 * 16, 0x00000000u);
    // Columns 0 to 7 become opaque white; columns 8 to 15 keep alpha 0.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 16; ++y)
            mask[y * 16 + x] = 0xFFFFFFFFu;
    std::unique_ptr<KGraphic> texture = makeTexture(colour, 16, 16);
    std::unique_ptr<KGraphic> maskTexture = makeTexture(mask, 16, 16);

    for (bool rectangles : {true, false}) {
        // The refused draw comes first, on fresh green. After the draw that works, red at 2, 2
        // would say nothing about it.
        forceCapabilities(rectangles, false);
        clearTo(kGreen);
        texture->drawImageMasked(0, 0, 16, 16, maskTexture.get(), 0, 0, 16, 16, 0, 0, 16, 16, false, false);
        EXPECT_TRUE(sameColour(pixelAt(2, 2), kGreen)) << "nothing without multitexturing";

        forceCapabilities(rectangles, true);
        texture->drawImageMasked(0, 0, 16, 16, maskTexture.get(), 0, 0, 16, 16, 0, 0, 16, 16, false, false);
        EXPECT_TRUE(sameColour(pixelAt(2, 2), kRed));
        EXPECT_TRUE(sameColour(pixelAt(13, 2), kGreen));
        // Flip x mirrors the result: the opaque half moves right.
        texture->drawImageMasked(0, 0, 16, 16, maskTexture.get(), 0, 0, 16, 16, 20, 0, 36, 16, true, false);
        // The target runs from 20 to 36. Unflipped, the opaque half would be 20 to 27; mirrored it
        // is 28 to 35, so 22 stays green and 33 turns red.
        EXPECT_TRUE(sameColour(pixelAt(22, 2), kGreen));
        EXPECT_TRUE(sameColour(pixelAt(33, 2), kRed));
        // Drawing afterwards works with the cached state left behind.
        texture->drawImage(0, 0, 16, 16, 40, 0, false, false);
        // Both halves are probed because a mask still in force would leave columns 48 to 55 green.
        EXPECT_TRUE(sameColour(pixelAt(42, 2), kRed));
        EXPECT_TRUE(sameColour(pixelAt(55, 2), kRed));
    }
    // A masked draw without a mask draws nothing; it does not fall back to a plain blit.
    texture->drawImageMasked(0, 0, 16, 16, nullptr, 0, 0, 16, 16, 60, 0, 76, 16, false, false);
    EXPECT_TRUE(sameColour(pixelAt(62, 2), kGreen));
}

TEST_F(TextureGL, FlatPrimitivesUseTheTexturesBlendPair)
{
    // No image is loaded: flat primitives need only the object's blend settings.
    std::unique_ptr<KGraphic> texture(createKGraphic());
    clearTo(kBlack);
    texture->fillRect(10, 10, 20, 20, 1, 0, 0, 0); // alpha 0: nothing
    EXPECT_TRUE(sameColour(pixelAt(15, 15), kBlack));
    texture->fillRect(10, 10, 20, 20, 1, 0, 0, 0.5f);
    // Half of red 255 over black is about 128, or 0x80 in the low byte, which is red.
    EXPECT_TRUE(sameColour(pixelAt(15, 15), 0xFF000080u, 2));
    // The right edge is exclusive: a fill from 10 to 20 ends with pixel 19.
    EXPECT_TRUE(sameColour(pixelAt(20, 15), kBlack));
    texture->setAlphaMode(0); // additive
    texture->fillRect(10, 10, 20, 20, 0, 1, 0, 1);
    // Additive drawing keeps what is there: full green joins the 0x80 of red left by the fill
    // before, giving 0xFF00FF80.
    EXPECT_TRUE(sameColour(pixelAt(15, 15), 0xFF00FF80u, 2));
    // Points around the quad, in order.
    texture->fillQuad(30, 10, 40, 10, 40, 20, 30, 20, 0, 0, 1, 1);
    EXPECT_TRUE(sameColour(pixelAt(35, 15), kBlue));
    // The half in 10.5 aims at the centre of pixel row 10, so rounding cannot push the line into a
    // neighbouring row.
    texture->drawLine(50, 10.5f, 60, 10.5f, 1, 1, 1, 1);
    EXPECT_TRUE(sameColour(pixelAt(55, 10), 0xFFFFFFFFu));
    texture->plotPixel(70.5f, 10.5f, 1, 1, 1, 1);
    EXPECT_TRUE(sameColour(pixelAt(70, 10), 0xFFFFFFFFu));
    EXPECT_TRUE(sameColour(pixelAt(71, 10), kBlack));
}

// An opaque colour under the usual pair is written without blending; what
// comes after must blend again, and a pair that drops the source never
// counts as a plain write.
TEST_F(TextureGL, OpaqueFlatFillsReplaceAndTheNextDrawsBlendAgain)
{
    std::unique_ptr<KGraphic> texture(createKGraphic());
    clearTo(kBlue);
    texture->fillRect(10, 10, 20, 20, 1, 0, 0, 1);
    EXPECT_TRUE(sameColour(pixelAt(15, 15), kRed));
    texture->fillRect(10, 10, 20, 20, 0, 1, 0, 0.5f);
    // Half green over red leaves about 128 of both. If the opaque fill before had left blending
    // switched off, this pixel would be pure green.
    EXPECT_TRUE(sameColour(pixelAt(15, 15), 0xFF008080u, 2));
    // The free function goes through the same pair of steps, opaque and then half transparent:
    // half black over white leaves the mid grey.
    glFillRectAlpha(30, 10, 40, 20, 1, 1, 1, 1);
    EXPECT_TRUE(sameColour(pixelAt(35, 15), kWhite));
    glFillRectAlpha(30, 10, 40, 20, 0, 0, 0, 0.5f);
    EXPECT_TRUE(sameColour(pixelAt(35, 15), kGrey, 2));
    texture->setAlphaMode(3); // the target darkened by the colour's alpha, the colour itself dropped
    // The colour is opaque white on purpose. Taken for a plain write it would leave white, but
    // this mode multiplies the target by 1 - alpha, here 0, and so leaves black.
    texture->fillRect(10, 10, 20, 20, 1, 1, 1, 1);
    EXPECT_TRUE(sameColour(pixelAt(15, 15), kBlack));
}

TEST_F(TextureGL, MipmapsAreMadeForUntiledImages)
{
    const std::vector<uint32_t> pixels(64 * 64, kRed);
    std::unique_ptr<KGraphic> texture(createKGraphic());
    // Both settings come before loadPixels, which makes the levels and picks the target by them.
    texture->setMipmapping(true);
    texture->setSmoothFiltering(true);
    ASSERT_TRUE(texture->loadPixels(pixels.data(), 64, 64, true, true, false, nullptr));
    EXPECT_EQ(gl(texture)->getTextureTarget(0), static_cast<GLenum>(GL_TEXTURE_2D)) << "no rectangles with mipmaps";
    GLint levelWidth = 0;
    // The query below reads whichever texture is bound to the target, so the texture is bound by
    // its GL name first.
    glBindTexture(GL_TEXTURE_2D, gl(texture)->getTextureName(0));
    // Level 6 is the last of the chain 64, 32, 16, 8, 4, 2, 1. A level that was never made would
    // report width 0.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 6, GL_TEXTURE_WIDTH, &levelWidth);
    EXPECT_EQ(levelWidth, 1);
    clearTo(kBlack);
    // The scale of 0.25 leaves 16 of 64 pixels, around the picture's centre: the result spans 24
    // to 40, and 32, 32 lies inside it.
    texture->drawImageTransformed(0, 0, 64, 64, 0, 0, 0, 0.25f, false, false, 0, 0);
    EXPECT_TRUE(sameColour(pixelAt(32, 32), kRed, 2));
}

TEST_F(TextureGL, GrabPixelsCopiesThePictureThroughTheCallback)
{
    clearTo(kBlack);
    std::unique_ptr<KGraphic> painter(createKGraphic());
    painter->fillRect(0, 0, 10, 10, 1, 0, 0, 1);
    std::unique_ptr<KGraphic> grabbed(createKGraphic());
    // The callback gets each pixel's place and pointers to its channels, and what it writes goes
    // into the texture. Here it moves red into green in column 0 only; the black pixels of that
    // column stay black because their red is 0.
    ASSERT_TRUE(grabbed->grabPixels(
        [](int x, int, int *r, int *g, int *) {
            if (x == 0) {
                *g = *r;
                *r = 0;
            }
        },
        false, nullptr));
    EXPECT_EQ(grabbed->getWidth(), kWidth);
    EXPECT_EQ(grabbed->getHeight(), kHeight);
    clearTo(kBlue);
    grabbed->drawImage(0, 0, 20, 20, 100, 100, false, false);
    // GL reads rows from the bottom up, so a copy that was not turned over would have the red
    // square at the bottom and black here.
    EXPECT_TRUE(sameColour(pixelAt(105, 105), kRed)) << "top rows stay on top";
    EXPECT_TRUE(sameColour(pixelAt(100, 105), kGreen)) << "the callback's values are kept";
    // This is source pixel 15, 15, outside the red square. Black on the blue ground shows that the
    // dark part of the picture was copied too.
    EXPECT_TRUE(sameColour(pixelAt(115, 115), kBlack));
}

TEST_F(TextureGL, WrapModesApplyAtTheNextBind)
{
    forceCapabilities(false, true); // rectangle textures do not repeat
    // The top row is red, green, and only that row is drawn below.
    const std::vector<uint32_t> pixels = {kRed, kGreen, kBlue, kBlack};
    std::unique_ptr<KGraphic> texture = makeTexture(pixels, 2, 2);
    // The texture is two pixels wide and the draw asks for six, so the last four columns show what
    // the wrap mode does beyond the edge. The mode is set after loading and must take effect
    // without a reload.
    const auto row = [&](int32_t mode) {
        texture->setTextureWrap(mode);
        clearTo(kGrey);
        texture->drawImage(0, 0, 6, 1, 0, 0, false, false);
        return readBack(0, 0, 6, 1);
    };
    EXPECT_EQ(row(1), (std::vector<uint32_t>{kRed, kGreen, kRed, kGreen, kRed, kGreen}));
    // The order matters: mode 5 is ignored, so the row still repeats because mode 1 was set just
    // before.
    EXPECT_EQ(row(5), (std::vector<uint32_t>{kRed, kGreen, kRed, kGreen, kRed, kGreen})) << "unknown modes keep it";
    // Mode 2 mirrors every other copy: red green, green red, red green.
    EXPECT_EQ(row(2), (std::vector<uint32_t>{kRed, kGreen, kGreen, kRed, kRed, kGreen}));
    // Mode 0 holds the edge pixel, so green fills the rest of the row.
    EXPECT_EQ(row(0), (std::vector<uint32_t>{kRed, kGreen, kGreen, kGreen, kGreen, kGreen}));
}

// A picture of one texture is a plan of one record, and its blit leaves the
// walk out where the walk's one piece is the plain blit. The same picture
// under a plan with a second record (its last row in a texture of its own,
// which these sources stop short of) is walked in full: the pictures must
// be the same, at whole and fractional places, for parts and flips.
TEST_F(TextureGL, AOneRecordBlitDrawsWhatTheFullWalkDraws)
{
    constexpr int kW = 48, kH = 40;
    const std::vector<uint32_t> pixels = pattern(kW, kH);
    const KTileRecord oneRecord[2] = {{0, 0, kW, kH, 0, 0, 0}, {}};
    // The second record covers only row 39, from kH - 1 to kH, and sits in texture 1. It is there
    // to make the plan count as two tiles.
    const KTileRecord twoRecords[3] = {{0, 0, kW, kH, 0, 0, 0}, {0, kH - 1, kW, kH, 1, 0, 0}, {}};
    std::unique_ptr<KGraphic> shortcut = makeTexture(pixels, kW, kH, true, oneRecord);
    std::unique_ptr<KGraphic> walked = makeTexture(pixels, kW, kH, true, twoRecords);
    ASSERT_EQ(gl(walked)->getTileCount(), 2);
    struct Blit {
        const char *name;
        float sx1, sy1, sx2, sy2, dx, dy;
    };
    const Blit blits[] = {
        {"the whole picture", 0, 0, kW, kH, 10, 20},
        {"a part", 5, 3, 30, 25, 100, 50},
        {"a part at the screen's edge", 0, 2, 40, 30, -7, 590},
        {"a fractional place", 0, 0, kW, kH, 200.5f, 60.25f},
        {"a fractional part", 2.5f, 1.5f, 20, 18, 300, 100},
    };
    // Opaque and blended, at a float place and (where whole) at a short one.
    const auto picture = [&](KGraphic &texture, const Blit &b, int entry, bool flipX, bool flipY) {
        clearTo(kBlack);
        // The short entries get the place with its fraction cut off, 200.5 as 200, so the caller
        // picks them only where the cast changes nothing.
        const auto x = static_cast<short>(b.dx), y = static_cast<short>(b.dy);
        switch (entry) {
        case 0: texture.drawImageF(b.sx1, b.sy1, b.sx2, b.sy2, b.dx, b.dy, flipX, flipY); break;
        case 1: texture.drawImageBlendedF(b.sx1, b.sy1, b.sx2, b.sy2, b.dx, b.dy, flipX, flipY); break;
        case 2: texture.drawImage(b.sx1, b.sy1, b.sx2, b.sy2, x, y, flipX, flipY); break;
        default: texture.drawImageBlended(b.sx1, b.sy1, b.sx2, b.sy2, x, y, flipX, flipY); break;
        }
        return readBack(0, 0, kWidth, kHeight);
    };
    for (const Blit &blit : blits) {
        // For 200.5 the cast gives 200 and the comparison fails, so only entries 0 and 1, which
        // take floats, are run.
        const bool wholePlace = blit.dx == static_cast<short>(blit.dx) && blit.dy == static_cast<short>(blit.dy);
        for (const int flips : {0, 1, 2, 3}) {
            for (int entry = 0; entry < (wholePlace ? 4 : 2); ++entry) {
                SCOPED_TRACE(testing::Message() << blit.name << ", flips " << flips << ", entry " << entry);
                // Bit 0 flips across and bit 1 flips down, so 3 does both.
                const bool flipX = (flips & 1) != 0, flipY = (flips & 2) != 0;
                // The fully walked texture sets the reference. The whole window is compared
                // without tolerance, so a pixel drawn outside the target counts as a difference
                // too.
                const std::vector<uint32_t> expected = picture(*walked, blit, entry, flipX, flipY);
                EXPECT_EQ(picture(*shortcut, blit, entry, flipX, flipY), expected);
            }
        }
    }
}

// Outside a frame, a setting given again while in force is left out: what
// is in force is what the last call made, whichever call it was.
TEST_F(TextureGL, SettingsLeftOutWhenInForceAreComparedWithTheLastCallMade)
{
    std::unique_ptr<KGraphic> sprite = makeTexture(std::vector<uint32_t>(16 * 16, kRed), 16, 16);
    KMatrix4 identity, moved;
    identity.identity();
    moved.identity();
    // The sprite must not be drawn through this matrix: the second draw gives the identity again
    // and expects the sprite back at x 30.
    moved.m[12] = 100;
    struct Case {
        const char *name;
        std::function<void()> meanwhile;
    };
    // Each step changes one of the settings that draw makes, through another call than the one
    // draw uses.
    const Case cases[] = {
        {"a colour", [&] { sprite->setBlitColor(0, 1, 0, 1); }},
        {"an alpha mode", [&] { sprite->setAlphaMode(0); }},
        {"blend factors", [&] { sprite->setBlendFactors(0, 1); }},
        {"no clip", [&] { window()->setClipRect(false, 0, 0, 0, 0); }},
        {"another clip", [&] { window()->setClipRect(true, 0, 0, 5, 5); }},
        {"another matrix", [&] { window()->applyWorldMatrix(moved); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Across the clip's right edge.
        const auto draw = [&](float y) {
            // Both calls of draw pass the same values. Were they compared only with the last
            // values given through these same calls, the second draw would skip them and run under
            // whatever the step in between had set.
            window()->setClipAndWorldMatrix(0, 0, 40, 100, &identity);
            sprite->setBlitSettings(1, 1, 1, 1, 1, false);
            sprite->drawImageBlendedF(0, 0, 16, 16, 30, y, false, false);
        };
        clearTo(kBlue); // with the scissor off, as the window will know
        window()->setClipRect(false, 0, 0, 0, 0);
        // The first draw puts the settings in force, the step between changes one of them, and
        // only the second draw, at y 40, is checked.
        draw(10);
        c.meanwhile();
        draw(40);
        // The sprite spans 30 to 45 and the clip ends at 40, so 35 must be red and 43 must keep
        // the blue ground. The first shows a wrong colour, blend or matrix, the second a lost
        // clip.
        EXPECT_TRUE(sameColour(pixelAt(35, 45), kRed)) << std::hex << pixelAt(35, 45);
        EXPECT_TRUE(sameColour(pixelAt(43, 45), kBlue)) << "outside the clip: " << std::hex << pixelAt(43, 45);
    }
    // The last draw leaves its clip in force, so it is switched off before the test ends.
    window()->setClipRect(false, 0, 0, 0, 0);
}

TEST_F(TextureGL, TheWindowsCursorImageLoadsAndDrawsBlended)
{
    // The cursor is a raw pointer that the caller owns and gives back through deleteCursorImage.
    KGraphic *cursor = loadCursorImage(kBuiltinCursorPng, kBuiltinCursorPngSize);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->getWidth(), 16);
    EXPECT_EQ(cursor->getHeight(), 23);
    clearTo(kBlue);
    drawCursorImage(cursor, 100, 100);
    // Pixel 15, 1 lies in the last column of the 16 and must let the blue through, which it does
    // only if the draw blends.
    EXPECT_TRUE(sameColour(pixelAt(100 + 15, 100 + 1), kBlue)) << "transparent beside the arrow";
    EXPECT_FALSE(sameColour(pixelAt(100 + 2, 100 + 4), kBlue)) << "the arrow itself";
    deleteCursorImage(cursor);
    // Only the first 10 bytes are offered, too few for a picture. The result is null, so there is
    // nothing to delete.
    EXPECT_EQ(loadCursorImage(kBuiltinCursorPng, 10), nullptr);
}

} // namespace
