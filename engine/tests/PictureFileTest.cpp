#include "engine/window/picture_file.h"

#include "engine/image/image_codecs.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <filesystem>
#include <vector>

// A file or link planted where a fixed temporary name would be is neither
// followed nor overwritten; the picture still lands in place.
TEST(PictureFile, PlantedTemporaryNamesAreLeftAlone)
{
    testsupport::TempDir dir;
    const auto path = dir / "image1.png";
    testsupport::writeFile(dir / "victim", "precious");
    std::filesystem::create_symlink(dir / "victim", dir / "image1.png.tmp");
    const std::vector<uint32_t> pixels(4 * 4, 0xFF0000FFu);
    ASSERT_EQ(writePictureFile(path.c_str(), K_IMAGE_PNG, pixels.data(), 4, 4, 2, 2), KPictureWrite::Written);
    EXPECT_EQ(testsupport::readFile(dir / "victim"), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "image1.png.tmp"));
    EXPECT_EQ(testsupport::readFile(path).substr(1, 3), "PNG");
}
