// Lookups by id, loading through the caches with masks and pixel changes,
// throwing lookups, release, groups and the error recording.
#include "framework/common/resources/ResourceManager.h"

#include "engine/tests/image_test_support.h"
#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/FakeFont.h"
#include "framework/common/tests/FakeTexture.h"
#include "framework/common/util/string_helpers.h"

#include <gtest/gtest.h>

using namespace QVCommon;

namespace {

// Pixels hold alpha in the top byte, then blue, green and red, so red is the lowest byte.
constexpr uint32_t kOpaqueRed = 0xFF0000FFu;

// Gives each test a manager connected to its own image and font caches, with files served from a
// data folder. Members are destroyed in reverse order of declaration, so the textures outlive the
// image cache and the caches outlive the manager.
class ResourceLookups : public ::testing::Test {
protected:
    ResourceLookups() { manager.UseCaches(&images, &fonts); }

    // Wraps the body in one section and parses it. The assertion returns from this helper only, so
    // after a bad manifest the calling test still runs on.
    void Declare(const std::string &body)
    {
        folder.writeText("resources.xml", "<ResourceManifest><Resources id=\"main\">" + body +
                                              "</Resources></ResourceManifest>");
        ASSERT_TRUE(manager.ParseResourcesFile(L"resources.xml")) << WStringToString(manager.GetErrorText());
    }
    std::string Error() const { return WStringToString(manager.GetErrorText()); }

    FakeTextures textures;
    imagetest::LogCapture log;
    DataFolder folder;
    ImageManager images;
    FakeFontManager fonts;
    ResourceManager manager; // last, so that its records let go before the caches go

};

TEST_F(ResourceLookups, UnknownAndProgramMadeIdsGiveEmptyHandles)
{
    // A file of exactly this name exists, so the empty handle below cannot come from a missing
    // file. The cache's entry count of 0 shows that the path was not loaded.
    folder.writeText("!program", "never read");
    Declare("<Image id=\"MADE\" path=\"!program\"/><Movie id=\"CLIP\" path=\"clip.ogv\"/>");
    EXPECT_EQ(manager.GetImage(L"NOPE").Get(), nullptr);
    EXPECT_EQ(manager.GetFont(L"NOPE").Get(), nullptr);
    EXPECT_EQ(manager.GetImage(L"MADE").Get(), nullptr);
    EXPECT_EQ(images.GetEntryCount(), 0u);
    EXPECT_FALSE(manager.ReleaseImage(L"NOPE"));
    EXPECT_FALSE(manager.ReleaseFont(L"NOPE"));
    // Asking for or releasing an unknown id is not an error, so the error state stays clear for
    // the first real failure.
    EXPECT_FALSE(manager.HasError());

    // The info of an unknown id has scale 0, whereas a declared image without a usable scale gets
    // 1. Rows, columns, frame count and frame delay are 1, so they can serve as divisors.
    ImageResourceInfo unknown = manager.GetImageInfo(L"NOPE");
    EXPECT_EQ(unknown.id, L"");
    EXPECT_EQ(unknown.scaleX, 0.0f);
    EXPECT_EQ(unknown.rows, 1);
    EXPECT_EQ(unknown.cols, 1);
    EXPECT_TRUE(unknown.highQuality);
    EXPECT_EQ(unknown.animation.frameCount, 1);
    EXPECT_EQ(unknown.animation.frameDelay, 1);
    EXPECT_EQ(manager.GetMovieInfo(L"CLIP").path, L"clip.ogv");
}

// One load, shared by every later request; release and a new request before
// the purge take the cached picture without applying its changes twice.
TEST_F(ResourceLookups, LoadsOnceAndAppliesChangesOnce)
{
    // The fill has alpha 255, blue 128, green 128 and red 255. The third colorize number scales
    // red: 255 * 128 / 256 gives 127, or 7F. The others are scaled by 255 / 256, so 128 also drops
    // to 127 and alpha 255 to 254.
    folder.writeFilled("gfx/door.png", 4, 2, 0xFF8080FFu);
    Declare("<Image id=\"DOOR\" path=\"gfx/door.png\" colorize=\"255,255,128,255\" rows=\"1\" cols=\"2\" "
            "wrapmode=\"mirror\" anim=\"once\" framedelay=\"50\"/>"
            "<Image id=\"SAME\" path=\"GFX/Door.png\"/>");
    ImageRef first = manager.GetImage(L"DOOR");
    CImageBase *image = first.Get();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(first.GetItem()->count, 2); // the record's hold and this one
    ImageRef second = manager.GetImage(L"DOOR");
    EXPECT_EQ(second.GetItem(), first.GetItem());
    // The second request adds one more hold on the same cache item, and no new item is made.
    EXPECT_EQ(first.GetItem()->count, 3);

    EXPECT_EQ(image->GetBits()[0], 0xFE7F7F7Fu); // red halved, the others 255/256
    EXPECT_EQ(image->GetCols(), 2);
    EXPECT_EQ(image->GetCelCount(), 2);
    EXPECT_EQ(image->GetWrapMode(), 2);
    EXPECT_TRUE(image->GetNoFiltering());
    // Two cels of 50 each give a total of 100.
    EXPECT_EQ(image->GetAnimInfo().totalTime, 100);
    EXPECT_EQ(image->GetIntProperty(0), 4);

    // Drops the record's hold; the two releases after it drop the test's own. The item then has no
    // holder but stays in the cache until a purge, so the next request finds the same picture.
    EXPECT_TRUE(manager.ReleaseImage(L"DOOR"));
    first.Release();
    second.Release();
    ImageRef again = manager.GetImage(L"DOOR");
    EXPECT_EQ(again.Get(), image);
    // A second colorize would have halved red again, from 7F to 3F.
    EXPECT_EQ(image->GetBits()[0], 0xFE7F7F7Fu);

    // Another id of the same picture and variant shares it, changes included.
    ImageRef same = manager.GetImage(L"SAME");
    // The paths differ only in case, so the cache treats them as one picture. The handle for DOOR
    // refers to the same object and therefore also sees the single column set for SAME.
    EXPECT_EQ(same.Get(), image);
    EXPECT_EQ(same.Get()->GetCols(), 1); // its own layout is set on the shared image
}

TEST_F(ResourceLookups, GeometryChangesFollowTheManifestOrder)
{
    // Each pixel carries its own alpha, 1 to 6, in rows (1 2 3)(4 5 6), so every one can be
    // followed through the changes.
    folder.writePicture("gfx/strip.png", 3, 2, {1u << 24, 2u << 24, 3u << 24, 4u << 24, 5u << 24, 6u << 24});
    // The mirror attributes count by being present; their empty value still switches them on.
    Declare("<Image id=\"STRIP\" path=\"gfx/strip.png\" rotation=\"90\" mirrorx=\"\" mirrory=\"\"/>");
    ImageRef strip = manager.GetImage(L"STRIP");
    ASSERT_NE(strip.Get(), nullptr);
    EXPECT_EQ(strip.Get()->GetWidth(), 2);
    EXPECT_EQ(strip.Get()->GetHeight(), 3);
    // The image now measures 2 by 3, but this property keeps the width of 3 from the file.
    EXPECT_EQ(strip.Get()->GetIntProperty(0), 3); // the size before any change
    // Rotated: (3 6)(2 5)(1 4); then mirrored both ways: (4 1)(5 2)(6 3).
    const uint32_t *bits = strip.Get()->GetBits();
    std::vector<uint32_t> alphas;
    for (int i = 0; i < 6; ++i)
        alphas.push_back(bits[i] >> 24);
    EXPECT_EQ(alphas, (std::vector<uint32_t>{4, 1, 5, 2, 6, 3}));
}

TEST_F(ResourceLookups, AlphaImageAndAlphaGridSetTheAlphaFromTheMasksRed)
{
    folder.writeFilled("gfx/sheet.png", 400, 200, kOpaqueRed);
    std::vector<uint32_t> grid(100 * 100, 0xFF000000u);
    // Only the mask's first pixel has a red value, 0x33. The mask's own alpha is 255 throughout,
    // so reading alpha instead of red would give wrong results everywhere.
    grid[0] = 0xFF000033u;
    folder.writePicture("gfx/grid.png", 100, 100, grid);
    folder.writeFilled("gfx/grid_tall.png", 100, 101, kOpaqueRed);
    folder.writeFilled("gfx/whole.png", 400, 200, 0xFF000044u);
    // Each id uses the same sheet under a different variant, so each gets its own image and the
    // masks do not overwrite one another. Two rows and four columns cut the 400 by 200 sheet into
    // cels of 100 by 100, the size an alpha grid must have.
    Declare("<Image id=\"GRID\" path=\"gfx/sheet.png\" rows=\"2\" cols=\"4\" alphagrid=\"gfx/grid.png\"/>"
            "<Image id=\"WHOLE\" path=\"gfx/sheet.png\" variant=\"w\" alphaimage=\"gfx/whole.png\"/>"
            "<Image id=\"TALL\" path=\"gfx/sheet.png\" variant=\"t\" rows=\"2\" cols=\"4\" alphagrid=\"gfx/grid_tall.png\"/>"
            "<Image id=\"SMALL\" path=\"gfx/sheet.png\" variant=\"s\" alphaimage=\"gfx/grid.png\"/>"
            "<Image id=\"NOMASK\" path=\"gfx/sheet.png\" variant=\"n\" alphaimage=\"gfx/none.png\"/>");

    ImageRef gridded = manager.GetImage(L"GRID");
    ASSERT_NE(gridded.Get(), nullptr);
    const uint32_t *bits = gridded.Get()->GetBits();
    for (int cel = 0; cel < 8; ++cel) {
        // Index of the cel's top left pixel in a sheet 400 wide. Cel 5 lies in row 1, column 1: 1
        // * 100 * 400 + 1 * 100 = 40100.
        const size_t corner = static_cast<size_t>(cel / 4) * 100 * 400 + (cel % 4) * 100;
        EXPECT_EQ(bits[corner], 0x330000FFu) << cel;
        // The next pixel has mask red 0, so its alpha becomes 0 while its colour stays.
        EXPECT_EQ(bits[corner + 1], 0x000000FFu) << cel;
    }
    ImageRef whole = manager.GetImage(L"WHOLE");
    ASSERT_NE(whole.Get(), nullptr);
    EXPECT_EQ(whole.Get()->GetBits()[399 * 200], 0x440000FFu);

    // The mask is 101 high against a cel height of 100, and a single extra row is enough to refuse
    // the image.
    EXPECT_EQ(manager.GetImage(L"TALL").Get(), nullptr);
    EXPECT_EQ(Error(), "QVCommon::ResourceManager::LoadAlphaGridImage : ERROR : AlphaGridImage size mismatch between "
                       "gfx/sheet.png and gfx/grid_tall.png");
    EXPECT_TRUE(log.mentions(Error()));

    // After the first failure nothing more is recorded.
    EXPECT_EQ(manager.GetImage(L"SMALL").Get(), nullptr);
    EXPECT_EQ(manager.GetImage(L"NOMASK").Get(), nullptr);
    EXPECT_NE(Error().find("AlphaGridImage size mismatch"), std::string::npos);
    // The later mismatch does not reach the log either. The text looked for is not part of the
    // first message, which says AlphaGridImage.
    EXPECT_FALSE(log.mentions("AlphaImage size mismatch between"));
}

TEST_F(ResourceLookups, FailedLoadsAreRecordedOnceAndRetried)
{
    Declare("<Image id=\"A\" path=\"gfx/a.png\"/><Image id=\"B\" path=\"gfx/b.png\"/>");
    EXPECT_EQ(manager.GetImage(L"A").Get(), nullptr);
    EXPECT_EQ(Error(), "Failed to load image: gfx/a.png");
    EXPECT_FALSE(log.mentions("Failed to load image")); // recorded, not logged
    EXPECT_EQ(manager.GetImage(L"B").Get(), nullptr);
    // The second failure leaves the first message in place, so the text names the earliest cause.
    EXPECT_EQ(Error(), "Failed to load image: gfx/a.png");

    // A later request tries again once the cache has let the failure go.
    folder.writeFilled("gfx/a.png", 2, 2, kOpaqueRed);
    // The failed entry would otherwise stay in the cache and answer the next request without
    // looking at the disk again. The error state, still set, does not stop the new load.
    images.PurgeUnused(false);
    EXPECT_NE(manager.GetImage(L"A").Get(), nullptr);
}

TEST_F(ResourceLookups, MissingMaskFails)
{
    folder.writeFilled("gfx/m.png", 2, 2, kOpaqueRed);
    Declare("<Image id=\"M\" path=\"gfx/m.png\" alphaimage=\"gfx/missing.png\"/>");
    // The picture itself exists and loads, but without its mask the request as a whole fails, and
    // the message names the mask.
    EXPECT_EQ(manager.GetImage(L"M").Get(), nullptr);
    EXPECT_EQ(Error(), "Failed to load alpha image: gfx/missing.png");
}

TEST_F(ResourceLookups, ThrowingLookupsNeverLoad)
{
    folder.writeFilled("gfx/a.png", 2, 2, kOpaqueRed);
    Declare("<Image id=\"A\" path=\"gfx/a.png\"/><Font id=\"F\" path=\"fonts/f.ttf\" size=\"12\"/>"
            "<Movie id=\"CLIP\" path=\"video/clip.ogv\"/>");
    try {
        // The id is declared and its file exists, yet the lookup throws because nothing has loaded
        // it; these lookups return only what an earlier request left in the record.
        manager.GetImageThrow(L"A");
        FAIL() << "no exception";
    } catch (const ResourceManagerException &e) {
        EXPECT_EQ(e.text, L"QVCommon::ResourceManager::GetImageThrow : ERROR : Image resource not found: A");
        EXPECT_STREQ(e.what(), "QVCommon::ResourceManager::GetImageThrow : ERROR : Image resource not found: A");
    }
    EXPECT_TRUE(log.mentions("Image resource not found: A"));
    // The ordinary request loads and keeps the image in the record, after which the throwing
    // lookup returns the same one.
    ImageRef loaded = manager.GetImage(L"A");
    EXPECT_EQ(manager.GetImageThrow(L"A").Get(), loaded.Get());

    // With the error state set, the exception carries the first error.
    try {
        manager.GetFontThrow(L"F");
        FAIL() << "no exception";
    } catch (const ResourceManagerException &e) {
        EXPECT_EQ(e.text, L"QVCommon::ResourceManager::GetImageThrow : ERROR : Image resource not found: A");
    }
    EXPECT_NE(manager.GetFont(L"F").Get(), nullptr);
    EXPECT_NE(manager.GetFontThrow(L"F").Get(), nullptr);
    // A movie has only a record and no load step, so its throwing lookup succeeds as soon as the
    // id is declared.
    EXPECT_EQ(manager.GetMovieThrow(L"CLIP").path, L"video/clip.ogv");
    EXPECT_THROW(manager.GetMovieThrow(L"NOPE"), ResourceManagerException);
}

// Fonts of one file share one object; the point size is set at every load,
// so the id loaded last decides it.
TEST_F(ResourceLookups, FontsSetTheirPointSizeAtEveryLoad)
{
    Declare("<Font id=\"SMALL\" path=\"fonts/f.ttf\" size=\"12\"/><Font id=\"BIG\" path=\"fonts/F.TTF\" size=\"30\"/>"
            "<Font id=\"BITMAP\" path=\"fonts/f.xml\"/>");
    FontRef small = manager.GetFont(L"SMALL");
    // The cast holds because the fixture's font cache makes FakeFont objects.
    auto *font = static_cast<FakeFont *>(small.Get());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->pointSize, 12);
    FontRef big = manager.GetFont(L"BIG");
    EXPECT_EQ(big.Get(), font);
    EXPECT_EQ(font->pointSize, 30);
    // Letting go of the record's hold turns the next request into a load, which sets 12 again on
    // the object that the handle for BIG still shares. The three calls are 12, 30 and 12.
    manager.ReleaseFont(L"SMALL");
    manager.GetFont(L"SMALL");
    EXPECT_EQ(font->pointSize, 12);
    EXPECT_EQ(font->pointSizeCalls, 3);
    FontRef bitmap = manager.GetFont(L"BITMAP");
    // A font that is not TrueType has no size in the manifest, so loading it sets none.
    EXPECT_EQ(static_cast<FakeFont *>(bitmap.Get())->pointSizeCalls, 0);
}

TEST_F(ResourceLookups, GroupsLoadInOrderAndStopAtTheFirstFailure)
{
    folder.writeFilled("gfx/1.png", 2, 2, kOpaqueRed);
    folder.writeFilled("gfx/3.png", 2, 2, kOpaqueRed);
    // The first group includes a movie and a program-made image, neither of which has a file here,
    // and they must not make the group fail. In the second, only the middle image lacks its file.
    folder.writeText("group.xml", "<ResourceManifest><Resources id=\"ok\"><Image id=\"ONE\" path=\"gfx/1.png\"/>"
                                  "<Font id=\"FONT\" path=\"fonts/a.ttf\" size=\"10\"/><Movie id=\"MOV\" path=\"m.ogv\"/>"
                                  "<Image id=\"MADE\" path=\"!program\"/></Resources>"
                                  "<Resources id=\"bad\"><Image id=\"THREE\" path=\"gfx/3.png\"/>"
                                  "<Image id=\"TWO\" path=\"gfx/2.png\"/><Image id=\"FOUR\" path=\"gfx/3.png\" "
                                  "variant=\"4\"/></Resources></ResourceManifest>");
    ASSERT_TRUE(manager.ParseResourcesFile(L"group.xml"));

    EXPECT_TRUE(manager.LoadResources(L"ok"));
    EXPECT_TRUE(manager.IsGroupLoaded(L"ok"));
    // FindImage and FindFont return the record without loading, so a filled handle proves that the
    // group load did the work.
    EXPECT_NE(manager.FindImage(L"ONE")->handle.Get(), nullptr);
    EXPECT_NE(manager.FindFont(L"FONT")->handle.Get(), nullptr);

    EXPECT_FALSE(manager.LoadResources(L"bad"));
    EXPECT_FALSE(manager.IsGroupLoaded(L"bad"));
    EXPECT_NE(manager.FindImage(L"THREE")->handle.Get(), nullptr);
    // Its file exists and would load, so the empty handle shows that loading stopped at TWO.
    // THREE, loaded before that, keeps its image although the group does not count as loaded.
    EXPECT_EQ(manager.FindImage(L"FOUR")->handle.Get(), nullptr);
    EXPECT_EQ(Error(), "Failed to load image: gfx/2.png");

    manager.DeleteResources(L"ok");
    EXPECT_FALSE(manager.IsGroupLoaded(L"ok"));
    // Deleting a group empties the handles but keeps the records, which is why this one can still
    // be looked up. The other group's image is untouched.
    EXPECT_EQ(manager.FindImage(L"ONE")->handle.Get(), nullptr);
    EXPECT_NE(manager.FindImage(L"THREE")->handle.Get(), nullptr);
    EXPECT_TRUE(manager.LoadResources(L"unknown")); // an empty group loads
}

TEST_F(ResourceLookups, LaterErrorsCarryNoSuffixOfAFailedManifest)
{
    folder.writeText("bad.xml", "<Manifest/>");
    EXPECT_FALSE(manager.ParseResourcesFile(L"bad.xml"));
    // Parsing a good manifest clears the state left by the bad one. The load error after it must
    // be the bare message, with no line number or file name appended.
    Declare("<Image id=\"A\" path=\"gfx/a.png\"/>");
    EXPECT_EQ(manager.GetImage(L"A").Get(), nullptr);
    EXPECT_EQ(Error(), "Failed to load image: gfx/a.png");
}

} // namespace
