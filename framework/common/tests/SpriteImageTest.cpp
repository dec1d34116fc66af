// Image sprites on generated pictures: sizes without loading, hit tests,
// pixels, random points, cells and frame animations.
#include "framework/common/sprites/CSpriteImageAnimation.h"
#include "framework/common/tests/SpriteFixture.h"

#include <gtest/gtest.h>

using namespace QVCommon;

namespace {

// Alpha 0, 1, 254 and 255 along the top row; the bottom row opaque.
std::vector<uint32_t> alphaSteps()
{
    // Alpha sits in the top byte and red in the lowest, so 0x010000FF is red at alpha 1. The
    // values run row by row for a picture 4 wide and 2 high.
    return {0x000000FFu, 0x010000FFu, 0xFE0000FFu, 0xFF0000FFu,
            0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u};
}

} // namespace

TEST_F(SpriteFixture, HitTestModesReadThePicturesAlpha)
{
    folder.writePicture("gfx/steps.png", 4, 2, alphaSteps());
    Declare("<Image id=\"STEPS\" path=\"gfx/steps.png\"/>"
            "<Image id=\"BOX\" path=\"gfx/missing.png\" width=\"100\" height=\"50\"/>");
    CSpriteImage *steps = sprites->GetImageSprite(L"STEPS", true, true);
    // Mode 0 hits on any alpha above zero, mode 2 only on 255 (254 at x 2 misses), and mode 1
    // tests the bounds alone, so the clear pixel at 0,0 hits. An unknown mode such as 7 misses
    // even on the opaque pixel 3,1.
    const struct {
        int x, y, mode;
        bool hit;
    } cases[] = {
        {0, 0, 0, false}, {1, 0, 0, true}, {2, 0, 0, true}, {3, 0, 0, true},
        {1, 0, 2, false}, {2, 0, 2, false}, {3, 0, 2, true}, {0, 0, 1, true},
        {4, 0, 1, false}, {0, 2, 0, false}, {-1, 0, 1, false}, {3, 1, 7, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(steps->HitTest(c.x, c.y, c.mode), c.hit) << c.x << "," << c.y << " mode " << c.mode;

    // Once asked for, the manifest's size answers the bounds test without a picture.
    CSpriteImage *box = sprites->GetImageSprite(L"BOX", true, true);
    EXPECT_EQ(box->GetWidth(), 100);
    EXPECT_EQ(box->GetHeight(), 50);
    EXPECT_TRUE(box->HitTest(0, 0, 1));
    EXPECT_TRUE(box->HitTest(99, 49, 1));
    EXPECT_FALSE(box->HitTest(100, 0, 1));
    EXPECT_FALSE(box->HitTest(0, 50, 1));
    // Mode 0 needs pixels, and no file was written for BOX, so a point inside the bounds still
    // misses.
    EXPECT_FALSE(box->HitTest(5, 5, 0));
    EXPECT_FALSE(box->IsLoaded());
}

TEST_F(SpriteFixture, AMissingPictureReportsNothingAndStaysUnloaded)
{
    // HIGH gets a valid file below, so only its declared level can make it fail like the others.
    Declare("<Image id=\"GONE\" path=\"gfx/gone.png\"/><Image id=\"HIGH\" path=\"gfx/high.png\" level=\"11\"/>");
    folder.writeFilled("gfx/high.png", 2, 2, 0xFFFFFFFFu);
    for (const wchar_t *id : {L"GONE", L"HIGH", L"UNKNOWN"}) {
        // Even an undeclared id must yield an object, because the loop uses the pointer without a
        // null check.
        CSpriteImage *sprite = sprites->GetImageSprite(id, true, true);
        EXPECT_EQ(sprite->GetWidth(), 0) << id;
        EXPECT_EQ(sprite->GetPixel(0, 0), Color(0, 0, 0, 255)) << id;
        EXPECT_EQ(sprite->GetCelRect(0), Rect()) << id;
        EXPECT_EQ(sprite->GetPixels(), nullptr) << id;
        EXPECT_FALSE(sprite->HitTest(0, 0, 1)) << id;
        int x = -1;
        EXPECT_FALSE(sprite->GetRandomPoint(&x, nullptr, 0, true)) << id;
        EXPECT_FALSE(sprite->IsLoaded()) << id;
    }
    // A file sprite whose file is missing: the same.
    CSpriteImage *file = sprites->GetImageSprite(L"gfx/none.png", false, false);
    EXPECT_EQ(file->GetHeight(), 0);
    EXPECT_FALSE(file->IsReady());
}

TEST_F(SpriteFixture, PixelsAndRandomPointsComeFromThePicture)
{
    std::vector<uint32_t> oneDot = transparentPicture(5, 3);
    // Row 2, column 3 of a picture 5 wide is index 13, the one pixel that is not transparent.
    oneDot[2 * 5 + 3] = 0xFF336699u;
    folder.writePicture("gfx/dot.png", 5, 3, oneDot);
    folder.writePicture("gfx/clear.png", 5, 3, transparentPicture(5, 3));
    Declare("");
    CSpriteImage *dot = sprites->GetImageSprite(L"gfx/dot.png", false, false);
    EXPECT_EQ(dot->GetPixel(3, 2), Color(0x99, 0x66, 0x33, 0xFF));
    EXPECT_EQ(dot->GetPixel(-1, 0), Color(0, 0, 0, 255));
    EXPECT_EQ(dot->GetPixel(5, 0), Color(0, 0, 0, 255));
    int x = -1, y = -1;
    // Only one pixel passes mode 2, so the random search has a single possible answer. Mode 1
    // below accepts any pixel, so only the range is checked.
    ASSERT_TRUE(dot->GetRandomPoint(&x, &y, 2, true));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 2);
    ASSERT_TRUE(dot->GetRandomPoint(&x, &y, 1, false));
    EXPECT_TRUE(x >= 0 && x < 5 && y >= 0 && y < 3);
    // No pixel passes: the search ends and says so.
    CSpriteImage *clear = sprites->GetImageSprite(L"gfx/clear.png", false, false);
    EXPECT_FALSE(clear->GetRandomPoint(&x, &y, 0, true));
    EXPECT_FALSE(clear->GetRandomPoint(&x, &y, 0, false));
}

TEST_F(SpriteFixture, CellsOfASheetAndOfAFrameAnimation)
{
    folder.writeFilled("gfx/sheet.png", 300, 100, 0xFFFFFFFFu);
    std::string frames;
    for (int n = 1; n <= 12; ++n) {
        // The frame number goes into the red byte, so the colour read back later tells which frame
        // is current.
        folder.writeFilled("gfx/run" + std::to_string(n) + ".png", 64, 64, 0xFF000000u | static_cast<uint32_t>(n));
        frames += "<Image id=\"IMAGE_RUN_" + std::to_string(n) + "\" path=\"gfx/run" + std::to_string(n) + ".png\"/>";
    }
    Declare("<Image id=\"SHEET\" path=\"gfx/sheet.png\" cols=\"3\"/>"
            "<Image id=\"IMAGE_RUN_%d\" path=\"!program\" total=\"12\" anim=\"loop\" framedelay=\"10\"/>" +
            frames);
    CSpriteImage *sheet = sprites->GetImageSprite(L"SHEET", true, true);
    int w = 0, h = 0;
    sheet->GetCellSize(&w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 100);
    // Three columns over 300 pixels give cells 100 wide, so column 2 starts at 200.
    EXPECT_EQ(sheet->GetCellRectAt(2, 0), Rect(200, 0, 100, 100));

    auto *run = dynamic_cast<CSpriteImageAnimation *>(sprites->GetImageSprite(L"IMAGE_RUN_%d", true, true));
    ASSERT_NE(run, nullptr);
    // The animation reports its frames as one row: 12 of 64 pixels make 768. Yet cel 5 starts at
    // 0,0 and not at 320, since each frame is a picture of its own.
    EXPECT_EQ(run->GetWidth(), 768);
    EXPECT_EQ(run->GetHeight(), 64);
    EXPECT_EQ(run->GetColumns(), 12);
    EXPECT_EQ(run->GetRows(), 1);
    EXPECT_EQ(run->GetCelRect(5), Rect(0, 0, 64, 64));
    EXPECT_EQ(run->GetName(), L"IMAGE_RUN_1");
    QvTransform place;
    // With a frame delay of 10, the last draw at 110 falls on index 11, which is IMAGE_RUN_12
    // because the ids count from 1.
    for (int t = 0; t < 120; t += 10)
        run->DrawAnimTransformed(nullptr, &place, t, 0.0f, 0.0f);
    EXPECT_EQ(run->GetName(), L"IMAGE_RUN_12");
    EXPECT_EQ(run->GetPixel(0, 0).r, 12);
    for (int n = 1; n <= 12; ++n)
        EXPECT_NE(resources.FindImage(L"IMAGE_RUN_" + std::to_wstring(n))->handle.Get(), nullptr) << n;
    // Unloading has to release the pictures of all twelve frames, not just the current one.
    run->Unload();
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(resources.FindImage(L"IMAGE_RUN_" + std::to_wstring(n))->handle.Get(), nullptr) << n;
}
