// The image manager's colour and geometry changes, on pixel arrays and
// through images.
#include "framework/common/media/ImageManager.h"
#include "framework/common/media/QvImageDidor.h"
#include "framework/common/media/image_pixel_operations.h"

#include "engine/tests/image_test_support.h"
#include "framework/common/tests/FakeTexture.h"

#include <gtest/gtest.h>
#include <memory>

using namespace QVCommon;

namespace {

// Checks rotation, mirroring, colour scaling, hue shifts and resizing against pixel values worked
// out by hand. The first tests call the functions on bare arrays, where each result can be
// compared exactly. The later ones go through ImageManager, which adds the handling of sizes, null
// images, refused arguments, log messages and texture uploads. Expected colours are packed with
// red in the lowest byte and alpha in the highest.
uint32_t Rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255)
{
    return packPixel(r, g, b, a);
}

TEST(PixelOperations, RotateByQuarterAndHalfTurns)
{
    // p0 p1 p2 / p3 p4 p5
    const std::vector<uint32_t> source = {0, 1, 2, 3, 4, 5};
    // Quarter turns swap width and height. At 90 degrees the picture turns counter-clockwise, so
    // the right column 2, 5 becomes the top row; at 270 the left column, read upwards as 3, 0,
    // does.
    struct Case {
        int degrees;
        int width, height;
        std::vector<uint32_t> rows;
    } cases[] = {
        {90, 2, 3, {2, 5, 1, 4, 0, 3}},
        {270, 2, 3, {3, 0, 4, 1, 5, 2}},
        {180, 3, 2, {5, 4, 3, 2, 1, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.degrees);
        std::vector<uint32_t> out;
        int width = 0, height = 0;
        ASSERT_TRUE(RotatePixels(source.data(), 3, 2, c.degrees, out, width, height));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(out, c.rows);
    }
    std::vector<uint32_t> out;
    int width = 0, height = 0;
    // Only the return value is checked for an angle that is no quarter turn; out and the sizes are
    // not to be relied on.
    EXPECT_FALSE(RotatePixels(source.data(), 3, 2, 45, out, width, height));
}

TEST(PixelOperations, MirrorsFlipRowsAndColumns)
{
    std::vector<uint32_t> pixels = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    MirrorPixelsX(pixels.data(), 3, 3);
    EXPECT_EQ(pixels, (std::vector<uint32_t>{2, 1, 0, 5, 4, 3, 8, 7, 6}));
    // This works on the result of the first mirror, so the two flips together equal a half turn
    // and the nine values end up reversed.
    MirrorPixelsY(pixels.data(), 3, 3);
    EXPECT_EQ(pixels, (std::vector<uint32_t>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

// The first value scales the channel in bits 16-23 (blue), the third bits 0-7 (red).
TEST(PixelOperations, ColorizeScalesEachChannel)
{
    // Each channel becomes value * factor / 256, rounded down and capped at 255, so 256 and not
    // 255 leaves a pixel unchanged: 255 * 255 / 256 gives 254. Blue 50 with factor 128 gives 25,
    // and blue 200 with 510 would give 398 and is capped. The fourth factor scales alpha.
    struct Case {
        std::array<int, 4> colour;
        uint32_t in, out;
    } cases[] = {
        {{255, 255, 255, 255}, Rgba(255, 255, 255), Rgba(254, 254, 254, 254)},
        {{256, 256, 256, 256}, Rgba(255, 255, 255), Rgba(255, 255, 255)},
        {{0, 255, 255, 255}, Rgba(255, 255, 255), Rgba(254, 254, 0, 254)},
        {{128, 0, 0, 128}, Rgba(200, 100, 50, 255), Rgba(0, 0, 25, 127)},
        {{510, 0, 0, 0}, Rgba(0, 0, 200, 255), Rgba(0, 0, 255, 0)},
    };
    for (const Case &c : cases) {
        uint32_t pixel = c.in;
        ColorizePixels(&pixel, 1, c.colour.data());
        EXPECT_EQ(pixel, c.out) << std::hex << c.in;
    }
}

TEST(PixelOperations, ShiftHueTurnsColoursAndKeepsGreysAndAlpha)
{
    // The hue circle has 256 steps, so 85 is about a third of a turn and takes red to blue. Offset
    // 0 still changes red to (254, 2, 0), because the way through hue and back is not exact.
    struct Case {
        int offset;
        uint32_t in, out;
    } cases[] = {
        {0, Rgba(255, 0, 0), Rgba(254, 2, 0)},
        {85, Rgba(255, 0, 0), Rgba(2, 0, 254)},
        {85 + 256, Rgba(255, 0, 0), Rgba(2, 0, 254)},      // whole turns wrap
        {85 - 256 * 3, Rgba(255, 0, 0), Rgba(2, 0, 254)},  // so do negative ones
        {85, Rgba(255, 0, 0, 40), Rgba(2, 0, 254, 40)},
        {100, Rgba(128, 128, 128), Rgba(128, 128, 128)},
        {255, Rgba(0, 0, 0), Rgba(0, 0, 0)},
        {1000000, Rgba(255, 255, 255, 9), Rgba(255, 255, 255, 9)},
    };
    for (const Case &c : cases) {
        uint32_t pixel = c.in;
        ShiftHuePixels(&pixel, 1, c.offset);
        EXPECT_EQ(pixel, c.out) << "offset " << c.offset;
    }
    // Every offset of a real colour stays a valid pixel (no hue beyond the circle).
    for (int offset = -600; offset <= 600; offset += 7) {
        // Each offset starts from a fresh pixel, so rounding losses do not add up over the loop.
        uint32_t pixel = Rgba(10, 200, 90);
        ShiftHuePixels(&pixel, 1, offset);
        EXPECT_EQ(pixel >> 24, 255u);
    }
}

class ImageOperations : public ::testing::Test {
protected:
    // The list must hold width * height values, as SetBits receives a bare pointer and no length.
    // The caller owns the image.
    std::unique_ptr<CImageBase> MakeImage(int width, int height, const std::vector<uint32_t> &pixels)
    {
        std::unique_ptr<CImageBase> image(ImageManager::CreateEmptyImage());
        image->SetBits(pixels.data(), width, height);
        return image;
    }
    FakeTextures textures;
    imagetest::LogCapture log;
};

TEST_F(ImageOperations, RotateImageTakesTheNewSizeAndRefusesOtherAngles)
{
    auto image = MakeImage(3, 2, {0, 1, 2, 3, 4, 5});
    ASSERT_TRUE(ImageManager::RotateImage(image.get(), 90));
    EXPECT_EQ(image->GetWidth(), 2);
    EXPECT_EQ(image->GetHeight(), 3);
    // The top right pixel of the 3 by 2 picture is now the first one.
    EXPECT_EQ(image->GetBits()[0], 2u);

    EXPECT_FALSE(ImageManager::RotateImage(image.get(), 45));
    EXPECT_TRUE(log.mentions(
        "QVCommon::ImageManager::CreateRotatedImage :Warning: Attempt to call  with invalid rotation: 45"));
    // The refused angle has left the picture as the first rotation made it.
    EXPECT_EQ(image->GetWidth(), 2);
    EXPECT_FALSE(ImageManager::RotateImage(nullptr, 90));
    EXPECT_TRUE(log.mentions("QVCommon::ImageManager::RotateImage :ERROR: NULL Pointer Passed "));
}

TEST_F(ImageOperations, ChangesThroughImagesMarkThemChanged)
{
    auto image = MakeImage(2, 1, {Rgba(255, 0, 0), Rgba(0, 0, 255)});
    ImageManager::MirrorX(image.get());
    EXPECT_EQ(image->GetBits()[0], Rgba(0, 0, 255));
    ImageManager::Colorize(image.get(), {0, 255, 255, 255});
    EXPECT_EQ(image->GetBits()[0], Rgba(0, 0, 0, 254));
    auto *texture = FakeTexture::s_live.back();
    // Taken after both changes, so the single upload that GetGraphic adds shows that the pixels
    // are sent when the graphic is asked for, once for the mirror and the colouring together.
    const int uploads = texture->pixelUploads;
    ToImageDidor(image.get())->GetGraphic();
    EXPECT_EQ(texture->pixelUploads, uploads + 1);

    // Null images and images without pixels are left alone.
    ImageManager::MirrorY(nullptr);
    ImageManager::ShiftHue(nullptr, 10);
    std::unique_ptr<CImageBase> empty(ImageManager::CreateEmptyImage());
    ImageManager::Colorize(empty.get(), {1, 2, 3, 4});
    EXPECT_FALSE(empty->HasBits());
}

TEST_F(ImageOperations, ScaleImageMakesAnUncachedCopyOrRefuses)
{
    auto image = MakeImage(101, 51, std::vector<uint32_t>(101 * 51, Rgba(10, 20, 30)));
    std::unique_ptr<CImageBase> half(ImageManager::ScaleImage(image.get(), 0.5f, 0.5f));
    ASSERT_NE(half, nullptr);
    // New sizes are rounded down: 50.5 becomes 50 and 25.5 becomes 25. The source has one colour,
    // so the pixel check does not depend on how neighbours are blended.
    EXPECT_EQ(half->GetWidth(), 50);
    EXPECT_EQ(half->GetHeight(), 25);
    EXPECT_EQ(half->GetBits()[0], Rgba(10, 20, 30));
    EXPECT_EQ(image->GetWidth(), 101);

    struct Refused {
        float x, y;
    } refused[] = {{0.0f, 1.0f}, {1.0f, -2.0f}, {0.001f, 1.0f}, {1000.0f, 1.0f}, {1e30f, 1e30f}};
    // Besides zero and negative factors, 0.001 is refused because 101 * 0.001 leaves no whole
    // pixel, and 1000 because the width would be 101000. The size from 1e30 would not even fit an
    // int.
    for (const Refused &r : refused) {
        EXPECT_EQ(ImageManager::ScaleImage(image.get(), r.x, r.y), nullptr) << r.x << " " << r.y;
    }
    EXPECT_TRUE(log.mentions("QVCommon::ImageManager::ScaleImage :ERROR: ScaleX: 0.000000 ScaleY: 1.000000 "
                             "ImageWidth: 101 ImageHeight: 51 Bits "));
    EXPECT_EQ(ImageManager::ScaleImage(nullptr, 1, 1), nullptr);
    EXPECT_TRUE(log.mentions("QVCommon::ImageManager::ScaleImage :ERROR: Attempting to pass NULL Pointer"));
}

} // namespace
