// The gallery's pictures are written behind the game's back: each given
// picture lands whole, and one that cannot be written is reported by path
// once the writer has caught up.
#include "tools/screengallery/PictureWriter.h"

#include "engine/image/KImageData.h"
#include "engine/image/image_codecs.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<uint32_t[]> Pixels(int count, uint32_t colour)
{
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[count]);
    std::fill(pixels.get(), pixels.get() + count, colour);
    return pixels;
}

TEST(PictureWriter, WritesEveryPictureAndReportsThoseItCannot)
{
    testsupport::TempDir out;
    const std::string written = (out.path() / "red.png").string();
    const std::string lost = (out.path() / "no folder" / "blue.png").string();
    std::vector<std::string> failed;
    {
        gallery::PictureWriter writer;
        for (int i = 0; i < 6; ++i) // more than may wait at once
            writer.Write(written, Pixels(8 * 4, 0xff0000ffu), 8, 4, 8, 4);
        writer.Write(lost, Pixels(8 * 4, 0xffff0000u), 8, 4, 8, 4);
        failed = writer.Finish();
    }
    EXPECT_EQ(failed, std::vector<std::string>{lost});

    const std::string bytes = testsupport::readFile(written);
    KImageData picture;
    ASSERT_TRUE(decodeImageData(picture, K_IMAGE_PNG, reinterpret_cast<const unsigned char *>(bytes.data()),
                                bytes.size()));
    EXPECT_EQ(picture.width, 8);
    EXPECT_EQ(picture.height, 4);
    EXPECT_EQ(picture.pixels[31] & 0xffffffu, 0x0000ffu);
}

} // namespace
