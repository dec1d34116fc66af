// The demo picture, read back: each part shows where it should.
#include "tools/spritedemo/SpriteDemo.h"

#include "engine/image/KImageData.h"
#include "engine/image/image_codecs.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace spritedemo;

namespace {

struct Rgb {
    int r, g, b;
};

class DemoPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new testsupport::TempDir;
        const std::string path = (s_dir->path() / "shot.png").string();
        ASSERT_TRUE(RenderSpriteDemo(path));
        const std::string bytes = testsupport::readFile(path);
        ASSERT_TRUE(decodeImageData(s_picture, getImageFormat(".png"),
                                    reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size()));
        ASSERT_EQ(s_picture.width, kWidth);
        ASSERT_EQ(s_picture.height, kHeight);
    }
    static void TearDownTestSuite()
    {
        delete s_dir;
        freeImageData(s_picture);
    }

    static Rgb At(int x, int y)
    {
        const uint32_t p = s_picture.pixels[y * s_picture.width + x];
        return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF)};
    }
    static bool Near(Rgb a, Rgb b, int tolerance = 24)
    {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    // Pixels of the region that differ from the background.
    static int Drawn(const Region &region)
    {
        int count = 0;
        for (int y = region.y; y < region.y + region.height; ++y)
            for (int x = region.x; x < region.x + region.width; ++x)
                count += !Near(At(x, y), kBackground, 8);
        return count;
    }
    static std::string Describe(int x, int y)
    {
        const Rgb c = At(x, y);
        return std::to_string(x) + "," + std::to_string(y) + " = " + std::to_string(c.r) + "," + std::to_string(c.g) +
               "," + std::to_string(c.b);
    }

    static constexpr Rgb kBackground{30, 34, 48};
    static inline testsupport::TempDir *s_dir = nullptr;
    static inline KImageData s_picture;
};

} // namespace

TEST_F(DemoPicture, ImageFrameTextAndTarget)
{
    EXPECT_TRUE(Near(At(kImageRegion.x + 48, kImageRegion.y + 48), {255, 128, 0})) << Describe(68, 68);
    EXPECT_TRUE(Near(At(kImageRegion.x + 1, kImageRegion.y + 1), {255, 255, 255})) << Describe(21, 21);
    // The second of four frames at 150 ms.
    EXPECT_TRUE(Near(At(kAnimationRegion.x + 24, kAnimationRegion.y + 24), {40, 200, 40}))
        << Describe(kAnimationRegion.x + 24, kAnimationRegion.y + 24);
    EXPECT_GT(Drawn({kTextRegion.x + 2, kTextRegion.y + 2, kTextRegion.width - 4, kTextRegion.height - 4}), 200);
    // Blue drawn into the target comes out red through the shader.
    const int cx = kTargetRegion.x + kTargetRegion.width / 2, cy = kTargetRegion.y + kTargetRegion.height / 2;
    EXPECT_TRUE(Near(At(cx + 20, cy), {255, 0, 0})) << Describe(cx + 20, cy);
    EXPECT_TRUE(Near(At(kTargetRegion.x + 2, kTargetRegion.y + 2), kBackground));
}

TEST_F(DemoPicture, WheelParticlesFlipAndCells)
{
    // Half a second into the spin the wheel turned 90 degrees: the spoke that
    // pointed right points up; the additive hub tints the centre blue.
    const int cx = kWheelRegion.x + 64, cy = kWheelRegion.y + 64;
    EXPECT_TRUE(Near(At(cx, cy - 40), {255, 255, 255})) << Describe(cx, cy - 40);
    EXPECT_TRUE(Near(At(cx + 40, cy), {90, 90, 90})) << Describe(cx + 40, cy);
    EXPECT_TRUE(Near(At(cx - 6, cy + 6), {90, 90, 255})) << Describe(cx - 6, cy + 6);
    EXPECT_GT(Drawn(kParticleRegion), 500);
    // At a quarter of the flip the back card is folded to half its width.
    const int y = kFlipRegion.y + 40;
    EXPECT_TRUE(Near(At(kFlipRegion.x + 60, y), {200, 60, 200})) << Describe(kFlipRegion.x + 60, y);
    EXPECT_TRUE(Near(At(kFlipRegion.x + 10, y), kBackground)) << Describe(kFlipRegion.x + 10, y);
    EXPECT_TRUE(Near(At(kFlipRegion.x + 110, y), kBackground)) << Describe(kFlipRegion.x + 110, y);
    EXPECT_GT(Drawn({kVoronoiRegion.x + 2, kVoronoiRegion.y + 2, kVoronoiRegion.width - 4, kVoronoiRegion.height - 4}),
              300);
}
