// The image road from file to texture: decoding every codec format, the
// extension search, alpha companions, pixel arrays and uploads, cels and
// animation timing, tile plans and render targets.
#include "framework/common/media/QvImageDidor.h"
#include "testsupport/PixelColours.h"

#include "engine/core/log.h"
#include "engine/tests/image_test_support.h"
#include "engine/tests/ScopedRendererCode.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/FakeTexture.h"
#include "framework/common/util/string_helpers.h"

#include <gtest/gtest.h>

using namespace QVCommon;

namespace {


// Every format the codecs read reaches the pixel array as the generator's
// writers meant it.
TEST(QvImageDidor, EveryCodecFormatLoadsToTheExpectedPixels)
{
    // Declared ahead of the images, so it is destroyed after them. Each image made while it lives
    // gets a FakeTexture, which counts decodes and uploads in place of a real renderer.
    FakeTextures textures;
    // The fixture folder itself serves as the data folder, so one relative name finds both the
    // picture to load and its expected pixels.
    DataFolder folder{std::filesystem::path(ADVENTURE_FIXTURES_DIR)};
    struct Case {
        const char *name;
        // How far decoded pixels may lie from the expected ones. JPEG is lossy and gets 8; the
        // other formats have to match exactly.
        int tolerance;
    } cases[] = {
        {"bmp/bits24.bmp", 0},    {"bmp/rle8.bmp", 0},      {"bmp/fields_bgra.bmp", 0}, {"tga/true32_top.tga", 0},
        {"tga/rle_mapped_top.tga", 0}, {"gif/transparent.gif", 0}, {"gif/interlaced.gif", 0}, {"png/rgba.png", 0},
        {"png/palette4_trns.png", 0},  {"png/cgbi_rgba.png", 0},   {"jpeg/rgb.jpg", 8},       {"jpeg/progressive.jpg", 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        imagetest::ExpectedPicture expected;
        ASSERT_TRUE(imagetest::readExpected(c.name, expected));
        QvImageDidor image;
        ASSERT_TRUE(image.LoadFromFile(StringToWString(c.name), false));
        EXPECT_TRUE(image.IsLoaded());
        EXPECT_EQ(image.GetWidth(), expected.width);
        EXPECT_EQ(image.GetHeight(), expected.height);
        const uint32_t *bits = image.GetBits();
        ASSERT_NE(bits, nullptr);
        // The pixels are copied into a KImageData because samePicture compares that type. The
        // alpha flag is taken over from the expectation, so this comparison is about pixels and
        // not about how the image reports alpha.
        KImageData decoded;
        ASSERT_TRUE(allocateImageData(decoded, image.GetWidth(), image.GetHeight()));
        std::copy(bits, bits + decoded.pixelCount(), decoded.pixels);
        decoded.hasAlpha = expected.hasAlpha;
        EXPECT_TRUE(imagetest::samePicture(decoded, expected, c.tolerance));
    }
}

// Three ways to fail: a file that is absent, one that exists but cannot be decoded, and a path
// that climbs out of the data folder. After each of them the image has to stay unloaded with width
// 0.
TEST(QvImageDidor, UnreadableAndUndecodablePicturesFailToLoad)
{
    FakeTextures textures;
    DataFolder folder;
    folder.writeText("pics/broken.png", "not a picture");
    for (const wchar_t *path : {L"pics/missing.png", L"pics/broken.png", L"../outside.png"}) {
        SCOPED_TRACE(WStringToString(path));
        QvImageDidor image;
        EXPECT_FALSE(image.LoadFromFile(path, true));
        EXPECT_FALSE(image.IsLoaded());
        EXPECT_EQ(image.GetWidth(), 0);
    }
}

TEST(QvImageDidor, ExtensionSearchTakesGifThenJpgThenPng)
{
    FakeTextures textures;
    DataFolder folder;
    // With only the PNG present, the earlier extensions are tried in vain, and GetPath gives the
    // name with the extension that was found.
    folder.writeFilled("pics/door.png", 3, 2, kRed);
    QvImageDidor onlyPng;
    ASSERT_TRUE(onlyPng.LoadFromFile(L"pics/door", false));
    EXPECT_EQ(onlyPng.GetPath(), L"pics/door.png");

    std::filesystem::copy_file(std::filesystem::path(ADVENTURE_FIXTURES_DIR) / "gif/plain.gif",
                               folder.root() / "pics/door.gif");
    // A new image is needed to run the search again; now the GIF beside the PNG wins although the
    // PNG is still there.
    QvImageDidor both;
    ASSERT_TRUE(both.LoadFromFile(L"pics/door", false));
    EXPECT_EQ(both.GetPath(), L"pics/door.gif");
}

// The companion's red channel becomes the alpha; "_name" beats "name_", and
// within each ".gif" beats ".png".
TEST(QvImageDidor, AlphaCompanionsAreFoundInOrderAndCombined)
{
    FakeTextures textures;
    DataFolder folder;
    // The three files differ in their lowest byte, which is the red channel: 0x11 for "door_" and
    // 0x22 for "_door". The resulting alpha therefore tells which companion was used.
    folder.writeFilled("pics/door.png", 13, 7, 0xFF102030u);
    folder.writeFilled("pics/door_.png", 13, 7, 0xFF000011u);
    folder.writeFilled("pics/_door.png", 13, 7, 0xFF000022u);

    QvImageDidor withoutAlpha;
    ASSERT_TRUE(withoutAlpha.LoadFromFile(L"pics/door.png", false));
    EXPECT_EQ(withoutAlpha.GetAlphaPath(), L"");
    EXPECT_EQ(withoutAlpha.GetBits()[0], 0xFF102030u);

    QvImageDidor image;
    ASSERT_TRUE(image.LoadFromFile(L"pics/door.png", true));
    EXPECT_EQ(image.GetAlphaPath(), L"pics/_door.png");
    // The last entry of s_live belongs to the image made last, so this has to be read before the
    // next image is constructed.
    EXPECT_TRUE(FakeTexture::s_live.back()->lastLoadHadMask);
    // Only the top byte changes: 0xFF102030 with the companion's red 0x22 becomes 0x22102030.
    EXPECT_EQ(image.GetBits()[0], 0x22102030u);
    EXPECT_EQ(image.GetAlphaBits()[0], 0x22);

    std::filesystem::copy_file(std::filesystem::path(ADVENTURE_FIXTURES_DIR) / "gif/plain.gif",
                               folder.root() / "pics/_door.gif");
    QvImageDidor gifFirst;
    ASSERT_TRUE(gifFirst.LoadFromFile(L"pics/door.png", true));
    EXPECT_EQ(gifFirst.GetAlphaPath(), L"pics/_door.gif");
}

TEST(QvImageDidor, CompanionOfAnotherSizeIsNotCombined)
{
    FakeTextures textures;
    DataFolder folder;
    folder.writeFilled("pics/door.png", 4, 4, kRed);
    folder.writeFilled("pics/_door.png", 5, 4, 0xFF000000u);
    QvImageDidor image;
    // The load succeeds although the widths are 4 and 5; the mismatch shows only once the combined
    // pixels are asked for.
    ASSERT_TRUE(image.LoadFromFile(L"pics/door.png", true));
    EXPECT_EQ(image.GetBits(), nullptr);
    EXPECT_FALSE(image.HasBits());
    // Hit tests read the mask at the image's size: the picture's own alpha
    // serves instead of a companion of another size.
    const uint8_t *mask = image.GetAlphaBits();
    ASSERT_NE(mask, nullptr);
    // The last of the 16 mask bytes. The companion is black, so taking its red channel would give
    // 0 here and not 0xFF.
    EXPECT_EQ(mask[4 * 4 - 1], 0xFF);
}

// Stage 1 at load, stage 2 at the first draw, then the source data are gone;
// pixels asked for stay through uploads and replace the file's content.
TEST(QvImageDidor, UploadsOnFirstDrawAndKeepsAskedPixels)
{
    FakeTextures textures;
    DataFolder folder;
    folder.writeFilled("pics/door.png", 4, 2, kBlue);

    QvImageDidor image;
    ASSERT_TRUE(image.LoadFromFile(L"pics/door.png", false));
    FakeTexture *texture = FakeTexture::s_live.back();
    EXPECT_EQ(texture->decodes, 1);
    EXPECT_EQ(texture->fileUploads, 0);
    EXPECT_TRUE(texture->smoothFiltering);
    // IsReady is not a plain query: it triggers the pending upload, which is why the count goes
    // from 0 to 1 across this call.
    EXPECT_TRUE(image.IsReady());
    EXPECT_EQ(texture->fileUploads, 1);
    EXPECT_TRUE(image.IsUploaded());

    // The file data went with the upload: the pixels are read from disk again.
    std::filesystem::remove(folder.root() / "pics/door.png");
    EXPECT_EQ(image.GetBits(), nullptr);

    // The file is put back because the second image has to load it from disk.
    folder.writeFilled("pics/door.png", 4, 2, kBlue);
    QvImageDidor kept;
    ASSERT_TRUE(kept.LoadFromFile(L"pics/door.png", false));
    texture = FakeTexture::s_live.back();
    // The pixels are asked for before any upload, while the file data are still held. BitsChanged
    // then marks them as altered, and GetGraphic sends them up in place of the file's content, so
    // fileUploads stays 0.
    uint32_t *bits = kept.GetBits();
    ASSERT_NE(bits, nullptr);
    bits[0] = kGreen;
    kept.BitsChanged();
    kept.GetGraphic();
    EXPECT_EQ(texture->pixelUploads, 1);
    EXPECT_EQ(texture->fileUploads, 0);
    EXPECT_EQ(texture->uploadedPixels[0], kGreen);
    EXPECT_TRUE(kept.HasBits());
    kept.GetGraphic();
    EXPECT_EQ(texture->pixelUploads, 1); // nothing changed since
}

// An image filled through SetBits has no file behind it. Its pixels go up on request, but IsReady
// still answers false.
TEST(QvImageDidor, PixelOnlyImagesUploadButAreNeverReady)
{
    FakeTextures textures;
    QvImageDidor image;
    const uint32_t pixels[6] = {kRed, kGreen, kBlue, kRed, kGreen, kBlue};
    image.SetBits(pixels, 3, 2);
    EXPECT_EQ(image.GetWidth(), 3);
    // The call is needed for more than its answer: it performs the upload counted below.
    EXPECT_FALSE(image.IsReady());
    FakeTexture *texture = FakeTexture::s_live.back();
    EXPECT_EQ(texture->pixelUploads, 1);
    EXPECT_FALSE(image.HasBits()); // purged after the upload

    QvImageDidor cleared;
    cleared.Create(2, 2);
    cleared.Clear();
    // Nothing has drawn this image, so its pixels have not been purged and can still be read.
    // Index 3 is the last of the 2 x 2 pixels.
    ASSERT_TRUE(cleared.HasBits());
    EXPECT_EQ(cleared.GetBits()[3], 0u);
}

TEST(QvImageDidor, CelRectanglesWrapAndEmptyGridsGiveNone)
{
    FakeTextures textures;
    QvImageDidor image;
    // 400 x 200 split into 4 columns and 2 rows gives cels of 100 x 100.
    image.Create(400, 200);
    image.SetCols(4);
    image.SetRows(2);
    image.SetCelCount(8);
    // The 5 lies outside the grid and wraps to 1 on either axis, as 5 mod 4 and 5 mod 2 are both
    // 1.
    EXPECT_EQ(image.GetCelRect(5, 1), Rect(100, 100, 100, 100));
    // Index 9 wraps past the 8 cels to 1, the second cel of the top row. Index 6 is row 6 / 4 = 1
    // and column 6 mod 4 = 2, hence x 200 and y 100.
    EXPECT_EQ(image.GetCelRectByIndex(9), Rect(100, 0, 100, 100));
    EXPECT_EQ(image.GetCelRectByIndex(6), Rect(200, 100, 100, 100));

    // A grid without rows or without columns has no cel size to divide by, so each lookup has to
    // give an empty rectangle.
    for (auto [rows, cols] : {std::pair{0, 4}, std::pair{2, 0}}) {
        image.SetRows(rows);
        image.SetCols(cols);
        EXPECT_EQ(image.GetCelRectByIndex(3), Rect());
        EXPECT_EQ(image.GetCelRect(1, 1), Rect());
        EXPECT_EQ(image.GetAnimCelRect(100), Rect());
    }
    EXPECT_EQ(image.GetCelWidth(), 0);
}

TEST(ImageAnimInfo, CelAtTimeByType)
{
    // Type and delay are set before Setup, because Setup derives the frame map, the per-frame
    // delays and the total time from them.
    auto make = [](int type, int count, int delay) {
        ImageAnimInfo info;
        info.type = type;
        info.frameDelay = delay;
        info.Setup(count, 0, 0);
        return info;
    };
    ImageAnimInfo once = make(ImageAnimInfo::Once, 4, 100);
    // 250 / 100 falls in frame 2. From 400 on the run is over, and Once holds its last cel, 3.
    EXPECT_EQ(once.GetCel(250), 2);
    EXPECT_EQ(once.GetCel(400), 3);
    EXPECT_EQ(once.GetCel(100000), 3);
    ImageAnimInfo loop = make(ImageAnimInfo::Loop, 4, 100);
    EXPECT_EQ(loop.GetCel(400), 0);
    // Loop takes the time modulo the total of 400: 650 leaves 250, which is frame 2.
    EXPECT_EQ(loop.GetCel(650), 2);

    ImageAnimInfo pingPong = make(ImageAnimInfo::PingPong, 4, 100);
    // The way back leaves out both end cels, so neither shows twice in a row: 4 cels make 6
    // frames. At 450 the frame is 4, which the map turns into cel 2.
    EXPECT_EQ(pingPong.frameMap, (std::vector<int32_t>{0, 1, 2, 3, 2, 1}));
    EXPECT_EQ(pingPong.frameCount, 6);
    EXPECT_EQ(pingPong.GetCel(450), 2);

    ImageAnimInfo delays;
    delays.type = ImageAnimInfo::Loop;
    delays.frameDelay = 50;
    // The 0 stands for no delay of its own and becomes frameDelay, 50; the 200 is kept; the
    // missing last entry takes the 500 given to Setup. Together they last 750, and cel 2 starts at
    // 50 + 200 = 250.
    delays.perFrameDelays = {0, 200};
    delays.Setup(3, 0, 500);
    EXPECT_EQ(delays.perFrameDelays, (std::vector<int32_t>{50, 200, 500}));
    EXPECT_EQ(delays.totalTime, 750);
    EXPECT_EQ(delays.GetCel(249), 1);
    EXPECT_EQ(delays.GetCel(250), 2);

    ImageAnimInfo huge;
    huge.type = ImageAnimInfo::Loop;
    // The sum of 4000000000 does not fit 32 bits, so the total is held at INT32_MAX instead of
    // wrapping to a wrong value.
    huge.perFrameDelays = {2000000000, 2000000000};
    huge.Setup(2, 0, 0);
    EXPECT_EQ(huge.totalTime, INT32_MAX);

    // Set by hand, without Setup: no division by zero, no reading past the map.
    ImageAnimInfo raw;
    raw.frameDelay = 0;
    raw.frameCount = 0;
    raw.totalTime = 10;
    raw.frameMap = {7};
    EXPECT_EQ(raw.GetCel(5), 7);
    raw.frameCount = 3;
    raw.frameDelay = 1;
    raw.totalTime = 3;
    // Frame 2 lies beyond the map's single entry, so the frame number itself is returned.
    EXPECT_EQ(raw.GetCel(2), 2);
}

TEST(QvImageDidor, SettingsAndProperties)
{
    FakeTextures textures;
    QvImageDidor image;
    FakeTexture *texture = FakeTexture::s_live.back();
    image.SetWrapMode(2);
    EXPECT_EQ(texture->wrapMode, 2);
    // 3 is not accepted as a mode: the image and its texture both keep the 2 set before.
    image.SetWrapMode(3);
    EXPECT_EQ(image.GetWrapMode(), 2);
    EXPECT_EQ(texture->wrapMode, 2);
    // A property that was never set reads as -1.
    EXPECT_EQ(image.GetIntProperty(7), -1);
    image.SetIntProperty(7, 12);
    EXPECT_EQ(image.GetIntProperty(7), 12);
    EXPECT_TRUE(image.MakeRenderTarget(64, 32, true, false, true));
    EXPECT_TRUE(texture->renderTarget);
    EXPECT_EQ(image.GetWidth(), 64);
    EXPECT_EQ(ToImageDidor(&image), &image);
    EXPECT_EQ(ToImageDidor(nullptr), nullptr);
}

// No FakeTextures here, so the image holds no texture object and each call has to cope with that.
// The wrap mode stays 0 even for a value that is otherwise accepted.
TEST(QvImageDidor, WithoutTextureObjectNothingIsDrawnOrLoaded)
{
    ScopedRendererCode rendererCode;
    setKRendererCode(K_RENDERER_NONE);
    QvImageDidor image; // no window: the renderer makes no texture
    EXPECT_EQ(image.GetGraphic(), nullptr);
    EXPECT_FALSE(image.MakeRenderTarget(8, 8, true, false, false));
    EXPECT_FALSE(image.IsRenderTargetLost());
    image.MarkForClear();
    image.SetWrapMode(1);
    EXPECT_EQ(image.GetWrapMode(), 0);
}

// Pictures larger than the largest texture go up in tiles with no empty
// ones; pictures needing more textures than the engine keeps are refused.
TEST(QvImageDidor, LargePicturesAreTiledWithoutEmptyTilesOrRefused)
{
    FakeTextures textures;
    imagetest::LogCapture log;
    DataFolder folder;
    g_maxTextureWidth = 64;
    g_maxTextureHeight = 64;
    struct Case {
        int width, height;
        // Columns times rows, each rounded up: 129 x 65 at 64 needs 3 x 2 = 6 tiles. 256 x 128
        // would need 8, one more than the 7 named in the log message.
        int planLength; // -1: refused
    } cases[] = {
        {64, 32, 0},    // fits: no plan
        {128, 10, 2},   // an exact multiple: two columns, not three
        {129, 65, 6},   // 3 x 2
        {256, 128, -1}, // 4 x 2 textures: more than the engine keeps
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        folder.writeFilled("big.png", c.width, c.height, kRed);
        QvImageDidor image;
        ASSERT_TRUE(image.LoadFromFile(L"big.png", false));
        // Taken before the second image below is made, as that one then becomes the last entry.
        // The load itself succeeds even for a refused size; the refusal comes with the upload in
        // GetGraphic.
        FakeTexture *texture = FakeTexture::s_live.back();
        image.GetGraphic();
        if (c.planLength < 0) {
            EXPECT_FALSE(image.IsUploaded());
            EXPECT_EQ(texture->fileUploads, 0);
            EXPECT_TRUE(log.mentions("needs more than 7 textures of 64 x 64")) << log.text();
        } else {
            EXPECT_TRUE(image.IsUploaded());
            EXPECT_EQ(texture->lastPlanLength, c.planLength);
        }
        // The same rule for pixel uploads.
        QvImageDidor pixels;
        std::vector<uint32_t> data(static_cast<size_t>(c.width) * c.height, kGreen);
        pixels.SetBits(data.data(), c.width, c.height);
        pixels.GetGraphic();
        EXPECT_EQ(pixels.IsUploaded(), c.planLength >= 0);
    }
    // The limits are globals and would otherwise carry over into tests run later in the same
    // process.
    g_maxTextureWidth = 0;
    g_maxTextureHeight = 0;
}

} // namespace
