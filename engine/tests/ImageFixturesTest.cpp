// Every layout the codecs read, compared with the picture the asset
// generator's own writers encoded.
#include "engine/tests/image_test_support.h"

using namespace imagetest;

// Each fixture is decoded from its raw bytes and then compared with a stored picture, so no
// decoder output serves as its own reference. All rows go through the same steps; only the file
// and the tolerance differ.
TEST(ImageFixtures, DecodeToTheGeneratorsPicture)
{
    struct Case {
        const char *name;
        // Passed on to samePicture. 0 asks for an exact match, which every BMP, TGA, GIF and PNG
        // row must meet; the JPEG rows allow a difference because that compression is lossy.
        int tolerance;
    };
    const Case cases[] = {
        {"bmp/bits1.bmp", 0}, {"bmp/bits4.bmp", 0}, {"bmp/bits8.bmp", 0}, {"bmp/bits16.bmp", 0},
        {"bmp/bits24.bmp", 0}, {"bmp/bits32.bmp", 0}, {"bmp/rle8.bmp", 0}, {"bmp/rle4.bmp", 0},
        {"bmp/fields555.bmp", 0}, {"bmp/fields565.bmp", 0}, {"bmp/fields_rgbx.bmp", 0}, {"bmp/fields_bgra.bmp", 0},
        {"bmp/os2_8.bmp", 0}, {"bmp/os2_24.bmp", 0}, {"bmp/topdown24.bmp", 0}, {"bmp/topdown_rle8.bmp", 0},
        {"tga/true16.tga", 0}, {"tga/true24.tga", 0}, {"tga/true32_top.tga", 0}, {"tga/mapped.tga", 0},
        {"tga/mapped300.tga", 0}, {"tga/grey.tga", 0}, {"tga/rle24.tga", 0}, {"tga/rle_mapped_top.tga", 0},
        {"tga/rle32_rightleft.tga", 0},
        {"gif/plain.gif", 0}, {"gif/two_colours.gif", 0}, {"gif/transparent.gif", 0}, {"gif/interlaced.gif", 0},
        {"gif/local.gif", 0}, {"gif/greys.gif", 0}, {"gif/offset.gif", 0}, {"gif/noise.gif", 0},
        {"gif/noise_interlaced.gif", 0},
        {"png/rgb.png", 0}, {"png/rgba.png", 0}, {"png/rgb16.png", 0}, {"png/rgba16.png", 0}, {"png/rgb_trns.png", 0},
        {"png/palette1.png", 0}, {"png/palette4_trns.png", 0}, {"png/palette8.png", 0}, {"png/grey2.png", 0},
        {"png/grey8.png", 0}, {"png/grey16.png", 0}, {"png/grey_trns.png", 0}, {"png/interlaced.png", 0},
        {"png/cgbi_rgba.png", 0}, {"png/cgbi_rgb.png", 0},
        {"jpeg/rgb.jpg", 8}, {"jpeg/grey.jpg", 4}, {"jpeg/progressive.jpg", 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectedPicture expected;
        // An ASSERT in the loop below ends the whole test, so a fixture that cannot be read or
        // decoded also leaves the rows after it unchecked. A picture that merely differs is
        // reported and the loop goes on.
        ASSERT_TRUE(readExpected(c.name, expected));
        KImageData image;
        ASSERT_TRUE(decodeBytes(c.name, readFixture(c.name), image));
        EXPECT_TRUE(samePicture(image, expected, c.tolerance));
    }
}

TEST(ImageFixtures, RefusedLayoutsFailWithTheirMessage)
{
    struct Case {
        const char *name;
        const char *message;
    };
    const Case cases[] = {
        {"png/grey_alpha.png", "PNG: unsupported number of channels (2)"},
        {"jpeg/cmyk.jpg", "Jpeg: unsupported number of color components (4)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each row, so a message logged for one file cannot satisfy the check for
        // the next.
        LogCapture log;
        KImageData image;
        EXPECT_FALSE(decodeBytes(c.name, readFixture(c.name), image));
        // A refused file must leave the image without pixels, not with a partly decoded picture.
        EXPECT_EQ(image.pixels, nullptr);
        EXPECT_TRUE(log.mentions(c.message)) << log.text();
    }
}
