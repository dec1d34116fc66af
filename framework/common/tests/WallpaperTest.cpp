// The wallpaper file: overlay placement, blending, clipping and the BMP
// layout with its row padding; the sprites it is made from; and setting it
// as the desktop's wallpaper.
#include "framework/common/media/wallpaper.h"
#include "testsupport/PixelColours.h"

#include "engine/tests/image_test_support.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/sprites/sprite_services.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/FakeFont.h"
#include "framework/common/tests/FakeTexture.h"
#include "platform/tests/ScopedEnv.h"

#include <gtest/gtest.h>
#include <gio/gio.h>

using namespace QVCommon;

namespace {


// The 54 header bytes of a 24-bit BMP of the given size.
std::vector<uint8_t> Headers(uint32_t fileSize, uint8_t width, uint8_t height)
{
    const uint8_t size0 = static_cast<uint8_t>(fileSize), size1 = static_cast<uint8_t>(fileSize >> 8);
    return {'B', 'M', size0, size1, 0, 0,     // signature, file size
            0, 0, 0, 0, 54, 0, 0, 0,          // reserved, offset of the rows
            40, 0, 0, 0, width, 0, 0, 0,      // info header size, width
            height, 0, 0, 0, 1, 0, 24, 0,     // height, planes, bits per pixel
            0, 0, 0, 0, 0, 0, 0, 0,           // compression, image size
            0, 0, 0, 0, 0, 0, 0, 0,           // resolutions
            0, 0, 0, 0, 0, 0, 0, 0};          // colours used and important
}

std::vector<uint8_t> Concat(std::vector<uint8_t> head, const std::vector<uint8_t> &tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

} // namespace

// A 3 x 2 picture: rows of 9 bytes padded to 12, stored bottom-up in blue,
// green, red order; the half-transparent black overlay darkens the middle of
// the top row (it has no room for its 30-row margin, so it sits at row 0).
TEST(WallpaperBitmap, GoldenBytesWithRowPaddingAndBlending)
{
    const uint32_t picture[] = {kRed, kGreen, kBlue, 0xFF102030u, 0xFFFFFFFFu, 0x00000000u};
    const uint32_t overlay[] = {0x80000000u};
    const std::vector<uint8_t> expected =
        Concat(Headers(78, 3, 2), {0x10, 0x20, 0x30, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0, 0, 0,  // row 1
                                   0x00, 0x00, 0xFF, 0x00, 0x7F, 0x00, 0xFF, 0x00, 0x00, 0, 0, 0}); // row 0
    EXPECT_EQ(ComposeWallpaperBitmap(picture, 3, 2, overlay, 1, 1), expected);
}

// Alpha 0 keeps the picture; alpha 255 keeps 1/256 of it: white under opaque
// black becomes black, an opaque colour over black loses a little.
TEST(WallpaperBitmap, OverlayAlphaBlendsEachChannel)
{
    const struct {
        uint32_t picture, overlay;
        uint8_t blue, green, red;
    } cases[] = {
        {0xFF123456u, 0x00FFFFFFu, 0x12, 0x34, 0x56},
        {0xFFFFFFFFu, 0xFF000000u, 0x00, 0x00, 0x00},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF, 0xFF, 0xFF},
        {0xFF000000u, 0xFFC08040u, 0xBF, 0x7F, 0x3F},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.picture << " under " << c.overlay);
        const std::vector<uint8_t> file = ComposeWallpaperBitmap(&c.picture, 1, 1, &c.overlay, 1, 1);
        ASSERT_EQ(file.size(), 58u);
        EXPECT_EQ(file[54], c.blue);
        EXPECT_EQ(file[55], c.green);
        EXPECT_EQ(file[56], c.red);
    }
}

// An overlay wider and taller than the picture starts left of it and at its
// top; only the part over the picture is blended.
TEST(WallpaperBitmap, OverlayLargerThanThePictureIsClipped)
{
    const uint32_t picture[4] = {};
    // 4 x 3, opaque, red = 16 x column + 64 x row.
    std::vector<uint32_t> overlay;
    for (uint32_t row = 0; row < 3; ++row)
        for (uint32_t column = 0; column < 4; ++column)
            overlay.push_back(0xFF000000u | (16 * column + 64 * row));
    const std::vector<uint8_t> file = ComposeWallpaperBitmap(picture, 2, 2, overlay.data(), 4, 3);
    ASSERT_EQ(file.size(), 54u + 2 * 8);
    // Picture row 1 is stored first; its pixels lie under overlay (1, 1) and (2, 1).
    EXPECT_EQ(file[54 + 2], 79);
    EXPECT_EQ(file[54 + 5], 95);
    EXPECT_EQ(file[62 + 2], 15);
    EXPECT_EQ(file[62 + 5], 31);
}

TEST(WallpaperBitmap, FileSizeOfAWidePictureCountsThePadding)
{
    const std::vector<uint32_t> picture(1366 * 768, kBlue);
    const uint32_t overlay = 0;
    const std::vector<uint8_t> file = ComposeWallpaperBitmap(picture.data(), 1366, 768, &overlay, 1, 1);
    ASSERT_EQ(file.size(), 3148854u);
    EXPECT_EQ(file[2] | file[3] << 8 | file[4] << 16 | file[5] << 24, 3148854);
    EXPECT_EQ(file[34] | file[35] | file[36] | file[37], 0); // image size field
    EXPECT_EQ(file[54 + 4098], 0);                           // padding after the first row
    EXPECT_EQ(file[54 + 4100], 0xFF);                        // the next row's first blue
}

namespace {

// The picture is a file and the logo a resource id, as the extras screen asks.
class WallpaperFile : public ::testing::Test {
protected:
    WallpaperFile()
    {
        resources.UseCaches(&images, &fonts);
        SetSpriteResources(&resources);
        g_spriteManager = &sprites;
        folder.writePicture("extras/wp.png", 1, 1, {kRed});
        folder.writePicture("gfx/logo.png", 1, 1, {0x00FFFFFFu});
        folder.writeText("resources.xml", "<ResourceManifest><Resources id=\"extras\">"
                                          "<Image id=\"IMAGE_LOGO\" path=\"gfx/logo.png\"/>"
                                          "</Resources></ResourceManifest>");
        EXPECT_TRUE(resources.ParseResourcesFile(L"resources.xml"));
    }
    ~WallpaperFile() override
    {
        g_spriteManager = nullptr;
        SetSpriteResources(nullptr);
    }

    FakeTextures textures;
    imagetest::LogCapture log;
    DataFolder folder;
    testsupport::TempDir documents;
    ImageManager images;
    FakeFontManager fonts;
    ResourceManager resources;
    SpriteManager sprites;
};

} // namespace

TEST_F(WallpaperFile, WritesThePictureWithItsLogo)
{
    const std::filesystem::path out = documents / "wallpaper 1.bmp";
    ASSERT_TRUE(SaveWallpaperBitmap(L"extras/wp.png", out.wstring(), L"IMAGE_LOGO"));
    const std::string bytes = testsupport::readFile(out);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), Concat(Headers(58, 1, 1), {0x00, 0x00, 0xFF, 0}));
}

TEST_F(WallpaperFile, MissingPicturesWriteNothing)
{
    const std::filesystem::path out = documents / "wallpaper.bmp";
    EXPECT_FALSE(SaveWallpaperBitmap(L"extras/none.png", out.wstring(), L"IMAGE_LOGO"));
    EXPECT_FALSE(SaveWallpaperBitmap(L"extras/wp.png", out.wstring(), L"IMAGE_NONE"));
    EXPECT_FALSE(SaveWallpaperBitmap(L"extras/wp.png", (documents / "no/such/folder.bmp").wstring(), L"IMAGE_LOGO"));
    EXPECT_TRUE(std::filesystem::is_empty(documents.path()));
    g_spriteManager = nullptr;
    EXPECT_FALSE(SaveWallpaperBitmap(L"extras/wp.png", out.wstring(), L"IMAGE_LOGO"));
}

// Where the desktop's background settings are known the picture is set;
// elsewhere the failure is logged and reported, and nothing is reset.
TEST(DesktopWallpaper, SetThroughTheDesktopsSettingsOrReportedAsFailed)
{
    ScopedEnv backend("GSETTINGS_BACKEND", "memory");
    imagetest::LogCapture log;
    {
        ScopedEnv desktop("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
        EXPECT_TRUE(Extras::SetWallpaper(L"/home/player/Documents/wp.bmp"));
        EXPECT_TRUE(log.mentions("[Extras::SetWallpaper] ApplyChanges(ActiveDesktop) succeeded"));
        EXPECT_FALSE(Extras::SetWallpaper(L"relative/wp.bmp"));
        EXPECT_TRUE(log.mentions("[Extras::SetWallpaper] SetWallpaper(ActiveDesktop) failed, hr=22."));
    }
    {
        ScopedEnv desktop("XDG_CURRENT_DESKTOP", "KDE");
        EXPECT_FALSE(Extras::SetWallpaper(L"/home/player/Documents/wp.bmp"));
        EXPECT_TRUE(log.mentions("[Extras::SetWallpaper] CoCreateInstance(ActiveDesktop) failed, hr=2."));
    }
    GSettings *settings = g_settings_new("org.gnome.desktop.background");
    gchar *uri = g_settings_get_string(settings, "picture-uri");
    EXPECT_STREQ(uri, "file:///home/player/Documents/wp.bmp");
    g_free(uri);
    g_object_unref(settings);
}
