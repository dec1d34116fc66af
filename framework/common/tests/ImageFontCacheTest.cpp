// The image and font caches: counted handles, upper-cased keys, variants,
// objects that fail to load, and the purge of unreferenced entries.
#include "framework/common/media/FontManager.h"
#include "framework/common/media/ImageManager.h"
#include "framework/common/media/QvImageDidor.h"

#include "framework/common/tests/DataFolder.h"
#include "framework/common/tests/FakeFont.h"
#include "framework/common/tests/FakeTexture.h"

#include <gtest/gtest.h>

using namespace QVCommon;

namespace {

// Checks when the image and font managers create, share, keep and delete the objects behind their
// counted handles. The first request for a path and variant makes an entry and reports it through
// created; later requests with the same key add a handle to it. Dropping the last handle leaves
// the entry in place until PurgeUnused removes it.
class ImageCache : public ::testing::Test {
protected:
    FakeTextures textures;
    DataFolder folder;
    ImageManager images;
};

TEST_F(ImageCache, DifferentlyCasedPathsShareOneCountedEntry)
{
    folder.writeFilled("Pics/Door.png", 4, 4, 0xFF0000FFu);
    bool created = false;
    ImageRef first = images.GetImage(true, L"Pics/Door.png", L"", true, &created);
    EXPECT_TRUE(created);
    ASSERT_NE(first.Get(), nullptr);
    ImageRef second = images.GetImage(true, L"PICS/door.PNG", L"", true, &created);
    EXPECT_FALSE(created);
    EXPECT_EQ(second.GetItem(), first.GetItem());
    EXPECT_EQ(first.GetItem()->count, 2);

    // The variant is part of the key, so the same path with "dark" gets its own entry: three
    // handles, two entries.
    ImageRef other = images.GetImage(true, L"pics/door.png", L"dark", true, &created);
    EXPECT_TRUE(created);
    EXPECT_NE(other.Get(), first.Get());
    EXPECT_EQ(images.GetEntryCount(), 2u);
}

TEST_F(ImageCache, PurgeDeletesOnlyWhatNothingCountsOn)
{
    folder.writeFilled("a.png", 2, 2, 0xFF00FF00u);
    folder.writeFilled("b.png", 2, 2, 0xFF00FF00u);
    ImageRef kept = images.GetImage(true, L"a.png", L"", true);
    {
        // Both handles end with this block and take the count of b.png from 2 to 0, but its entry
        // stays until the purge below.
        ImageRef dropped = images.GetImage(true, L"b.png", L"", true);
        ImageRef copy = dropped; // a copy counts too
        EXPECT_EQ(dropped.GetItem()->count, 2);
    }
    images.PurgeUnused(false);
    EXPECT_EQ(images.GetEntryCount(), 1u);
    EXPECT_NE(kept.Get(), nullptr);
    EXPECT_EQ(kept.GetItem()->count, 1); // a purge lowers no count

    kept.Release();
    EXPECT_EQ(kept.Get(), nullptr);
    images.PurgeUnused(false);
    EXPECT_EQ(images.GetEntryCount(), 0u);
}

// A picture that failed stays failed for its key until a purge; then the
// file is tried again.
TEST_F(ImageCache, MissingPictureIsRetriedOnlyAfterAPurge)
{
    bool created = false;
    ImageRef first = images.GetImage(true, L"late.png", L"", true, &created);
    EXPECT_TRUE(created);
    EXPECT_EQ(first.Get(), nullptr);
    folder.writeFilled("late.png", 2, 2, 0xFF00FF00u);
    ImageRef second = images.GetImage(true, L"late.png", L"", true, &created);
    EXPECT_FALSE(created);
    EXPECT_EQ(second.Get(), nullptr);

    // Both handles count on the failed entry even though they give null. With either still held,
    // the purge would keep the entry and the third request would give null again.
    first.Release();
    second.Release();
    images.PurgeUnused(false);
    ImageRef third = images.GetImage(true, L"late.png", L"", true, &created);
    EXPECT_TRUE(created);
    EXPECT_NE(third.Get(), nullptr);
}

TEST_F(ImageCache, BangPathsGiveEmptyImagesWithoutReadingFiles)
{
    folder.writeText("!program", "not read");
    ImageRef handle = images.GetImage(true, L"!program", L"", true);
    // Unlike a missing file, whose handle gives null, a bang path gives a real image object with
    // no size.
    ASSERT_NE(handle.Get(), nullptr);
    EXPECT_EQ(handle.Get()->GetWidth(), 0);
    EXPECT_FALSE(handle.Get()->IsLoaded());
}

TEST(SharedItemRef, OwnedObjectsGoWithTheirHandle)
{
    int deleted = 0;
    {
        FontRef owning(new FakeFont(L"", &deleted), true);
        FontRef copy = owning; // shares, owns nothing
        EXPECT_EQ(copy.Get(), owning.Get());
    }
    EXPECT_EQ(deleted, 1);
    // This font is on the stack, so the borrowing handle must not delete it. The counter is
    // declared earlier and outlives it.
    FakeFont outside(L"", &deleted);
    {
        FontRef borrowed(&outside, false);
    }
    EXPECT_EQ(deleted, 1);
}

TEST(FontCache, FontsAreSharedByKeyAndBangPathsAreEmpty)
{
    FakeFontManager fonts;
    bool created = false;
    FontRef first = fonts.GetFont(L"fonts/Title.ttf", L"", &created);
    EXPECT_TRUE(created);
    FontRef second = fonts.GetFont(L"FONTS/title.TTF", L"", &created);
    EXPECT_FALSE(created);
    EXPECT_EQ(first.Get(), second.Get());
    // The font is made from the path as first requested, not from its upper-cased key.
    EXPECT_EQ(static_cast<FakeFont *>(first.Get())->path, L"fonts/Title.ttf");
    FontRef empty = fonts.GetFont(L"!font", L"");
    EXPECT_EQ(static_cast<FakeFont *>(empty.Get())->path, L"");

    first.Release();
    second.Release();
    fonts.PurgeUnused(false);
    // Only the title font has lost its handles; the "!font" entry is still counted on by empty.
    EXPECT_EQ(fonts.GetEntryCount(), 1u);
    empty.Release(); // no handle may outlive the entries a full purge removes
    fonts.PurgeUnused(true);
    EXPECT_EQ(fonts.GetEntryCount(), 0u);
}

} // namespace
