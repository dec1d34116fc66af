// Format choice, encoders, rescaling and the readers' handling of broken and
// hostile files.
#include "engine/tests/image_test_support.h"

#include <climits>
#include <zlib.h>

using namespace imagetest;

namespace {

// A picture whose pixels all differ, with alpha running through its range.
KImageData makePicture(int width, int height, bool alpha)
{
    KImageData image;
    EXPECT_TRUE(allocateImageData(image, width, height));
    image.hasAlpha = alpha;
    // Red runs from 0 to 255 across and green from 0 to 255 down. Both divide by the side less
    // one, so width and height must be at least 2.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels[y * width + x] =
                packPixel(x * 255 / (width - 1), y * 255 / (height - 1), (x * 40 + y * 90) & 255,
                          alpha ? (x * 50 + y * 30) & 255 : 255);
    return image;
}

ExpectedPicture asExpected(const KImageData &image)
{
    // The pixels are copied, so the result stays valid when the record is later rescaled or freed.
    ExpectedPicture e;
    e.width = image.width;
    e.height = image.height;
    e.hasAlpha = image.hasAlpha;
    e.pixels.assign(image.pixels, image.pixels + image.pixelCount());
    return e;
}


// Low byte first, as BMP and GIF store numbers: 0x1234 becomes 0x34 0x12. Higher bits are cut off.
void put16(Bytes &b, uint32_t v)
{
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(Bytes &b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A BMP with a 40-byte header, a palette of 2^bits grey-ish entries (entry i
// is red i * 10) and the given pixel data.
Bytes bmp(int32_t width, int32_t height, int bits, int compression, const Bytes &data, uint32_t headerSize = 40)
{
    Bytes b = {'B', 'M'};
    // Depths above 8 bits have no palette, so their pixel data starts at 14 + 40 = 54. With 8
    // bits, 256 entries of 4 bytes move it to 1078.
    int entries = bits <= 8 ? 1 << bits : 0;
    uint32_t offset = 14 + headerSize + entries * 4;
    put32(b, offset + static_cast<uint32_t>(data.size()));
    put32(b, 0);
    put32(b, offset);
    put32(b, headerSize);
    put32(b, static_cast<uint32_t>(width));
    put32(b, static_cast<uint32_t>(height));
    put16(b, 1);
    put16(b, bits);
    put32(b, compression);
    // The fields written so far end at byte 34. The rest of the header becomes zero, including the
    // count of colours used, where zero means the full palette. A headerSize of 20 ends exactly
    // here.
    b.resize(14 + headerSize, 0);
    // Entries are stored blue, green, red, reserved. The red byte wraps from entry 26 on, where i
    // * 10 passes 255, so expectations through paletteColour() hold for indices up to 25.
    for (int i = 0; i < entries; ++i)
        b.insert(b.end(), {0, 0, static_cast<unsigned char>(i * 10), 0});
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

uint32_t paletteColour(int index)
{
    return packPixel(index * 10, 0, 0);
}

// A TGA header; the caller appends the pixel data.
Bytes tga(int imageType, int width, int height, int depth, int mapType = 0, int mapLength = 0, int mapBits = 0)
{
    // Bytes not set below stay zero: no ID text, colour map from entry 0, origin 0,0 and a
    // descriptor that means rows stored bottom first.
    Bytes b(18, 0);
    b[1] = static_cast<unsigned char>(mapType);
    b[2] = static_cast<unsigned char>(imageType);
    b[5] = static_cast<unsigned char>(mapLength);
    b[6] = static_cast<unsigned char>(mapLength >> 8);
    b[7] = static_cast<unsigned char>(mapBits);
    b[12] = static_cast<unsigned char>(width);
    b[13] = static_cast<unsigned char>(width >> 8);
    b[14] = static_cast<unsigned char>(height);
    b[15] = static_cast<unsigned char>(height >> 8);
    b[16] = static_cast<unsigned char>(depth);
    return b;
}

// A GIF with a two-colour global table (black, white), one image and the
// given LZW bytes in one sub-block.
Bytes gif(int screenWidth, int screenHeight, int left, int top, int width, int height, const Bytes &lzw)
{
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    put16(b, screenWidth);
    put16(b, screenHeight);
    // 0x80 announces a global table of two entries; background index and aspect ratio follow, then
    // black and white. The comma that opens the image descriptor lands at offset 19, which the
    // refusal cases overwrite.
    b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255, ','});
    put16(b, left);
    put16(b, top);
    put16(b, width);
    put16(b, height);
    // The 0 means no local table and no interlacing. A minimum code size of 2 makes codes start at
    // 3 bits, with 4 as clear and 5 as end. The sub-block length is one byte, so lzw may hold at
    // most 255 bytes.
    b.insert(b.end(), {0, 2, static_cast<unsigned char>(lzw.size())});
    b.insert(b.end(), lzw.begin(), lzw.end());
    // A zero-length sub-block ends the image data and the semicolon ends the file.
    b.insert(b.end(), {0, ';'});
    return b;
}

bool decode(int format, const Bytes &bytes, KImageData &image)
{
    return decodeImageData(image, format, bytes.data(), bytes.size());
}

// Each file must be refused, leave the record empty and log its message.
void expectRefusals(int format, const std::vector<std::pair<Bytes, std::string>> &cases)
{
    for (const auto &[bytes, message] : cases) {
        SCOPED_TRACE(message);
        // A fresh capture for each case keeps a message logged by an earlier one from satisfying
        // this one.
        LogCapture log;
        KImageData image;
        EXPECT_FALSE(decode(format, bytes, image));
        EXPECT_EQ(image.pixels, nullptr);
        EXPECT_TRUE(log.mentions(message)) << log.text();
    }
}

} // namespace

TEST(ImageFormat, ComesFromTheExtension)
{
    std::string longName(300, 'a');
    std::string cutExtension = std::string(256, 'a') + ".png"; // the "g" falls beyond 259 characters
    // Case is ignored and the last extension decides, so a.png.bak has no format. 255 letters plus
    // ".png" make exactly 259 characters and still count; one letter more loses the "g".
    const std::pair<std::string, int> cases[] = {
        {"a.bmp", K_IMAGE_BMP}, {"PICS/DOOR.JPG", K_IMAGE_JPG}, {"a.tga", K_IMAGE_TGA}, {"archive.tar.png", K_IMAGE_PNG},
        {"x.Gif", K_IMAGE_GIF}, {"photo.jpeg", -1}, {"noextension", -1}, {"dir.png/file", -1}, {"a.png.bak", -1},
        {longName + ".png", -1}, {cutExtension, -1}, {std::string(255, 'a') + ".png", K_IMAGE_PNG},
    };
    for (const auto &[name, format] : cases)
        EXPECT_EQ(getImageFormat(name.c_str()), format) << name.substr(0, 20);
    EXPECT_EQ(getImageFormat(nullptr), -1);
}

TEST(ImageRoundTrip, LosslessFormatsGiveThePixelsBack)
{
    // At 24 bits a row of 7 pixels takes 21 bytes, which BMP pads to 24, so the odd width also
    // tests the padding on both sides.
    for (int format : {K_IMAGE_BMP, K_IMAGE_TGA, K_IMAGE_PNG})
        for (bool alpha : {false, true}) {
            SCOPED_TRACE(testing::Message() << "format " << format << " alpha " << alpha);
            KImageData original = makePicture(7, 5, alpha);
            Bytes file = encodeRecord(original, format);
            ASSERT_FALSE(file.empty());
            KImageData back;
            ASSERT_TRUE(decode(format, file, back));
            EXPECT_TRUE(samePicture(back, asExpected(original)));
        }
}

TEST(ImageRoundTrip, JpegStaysCloseAndDropsAlpha)
{
    KImageData original;
    ASSERT_TRUE(allocateImageData(original, 64, 48));
    original.hasAlpha = true;
    // x * 4 reaches 252 and y * 5 reaches 235, so nothing wraps and the colours change smoothly,
    // which JPEG keeps close to the original. Alpha takes x, so losing it would show.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            original.pixels[y * 64 + x] = packPixel(x * 4, y * 5, 128, x);
    Bytes file = encodeRecord(original, K_IMAGE_JPG);
    ASSERT_FALSE(file.empty());
    KImageData back;
    ASSERT_TRUE(decode(K_IMAGE_JPG, file, back));
    ExpectedPicture expected = asExpected(original);
    expected.hasAlpha = false;
    // JPEG stores no alpha, so the decoded pixels are expected to be opaque while the colours may
    // be off by a little, hence the tolerance of 6.
    for (uint32_t &p : expected.pixels)
        p |= 0xFF000000u;
    EXPECT_TRUE(samePicture(back, expected, 6));
}

TEST(ImageEncoding, BmpAndTgaLayouts)
{
    KImageData image = makePicture(2, 2, false);
    Bytes b = encodeRecord(image, K_IMAGE_BMP);
    ASSERT_EQ(b.size(), 70u); // 54-byte header, two rows of 6 bytes padded to 8
    // Byte 10 starts the offset of the pixel data and byte 28 the bits per pixel: without alpha
    // the encoder picks 24.
    EXPECT_EQ(b[10], 54);
    EXPECT_EQ(b[28], 24);
    // In a 2 x 2 picture held top row first, index 2 is the left pixel of the bottom row, the
    // first one in the file.
    uint32_t bottomLeft = image.pixels[2];
    EXPECT_EQ(b[54], channel(bottomLeft, 2)); // rows bottom-up, blue first
    EXPECT_EQ(b[56], channel(bottomLeft, 0));
    // The first row fills bytes 54 to 59, so 60 and 61 are its padding and the second row begins
    // at 62.
    EXPECT_EQ(b[60], 0);
    EXPECT_EQ(b[61], 0);

    KImageData withAlpha = makePicture(2, 2, true);
    Bytes t = encodeRecord(withAlpha, K_IMAGE_TGA);
    ASSERT_EQ(t.size(), 18u + 16u);
    // Type 2 is uncompressed true colour, at 32 bits here because the picture has alpha. The zero
    // descriptor byte means rows bottom first, so the first pixel is again index 2, with alpha as
    // its fourth byte.
    EXPECT_EQ(t[2], 2);
    EXPECT_EQ(t[16], 32);
    EXPECT_EQ(t[17], 0);
    EXPECT_EQ(t[18 + 3], channel(withAlpha.pixels[2], 3));
}

TEST(ImageEncoding, RefusalsAreLogged)
{
    LogCapture log;
    KImageData picture = makePicture(3, 3, false);
    KImageData empty;
    unsigned char *data = nullptr;
    size_t size = 0;
    EXPECT_FALSE(encodeImageData(picture, K_IMAGE_GIF, data, size));
    EXPECT_FALSE(encodeImageData(picture, 9, data, size));
    EXPECT_FALSE(encodeImageData(empty, K_IMAGE_PNG, data, size));
    // None of the three refusals may hand out a buffer, as the caller would then have to free it.
    EXPECT_EQ(data, nullptr);
    EXPECT_TRUE(log.mentions("GIF: encoding isn't supported"));
    EXPECT_TRUE(log.mentions("PNG: no picture to encode"));
}

TEST(BmpReader, RunLengthEdgeCases)
{
    struct Case {
        const char *name;
        int bits, compression;
        Bytes data;
        // Pixels that no run reaches are expected as index 0, which is black in the palette of
        // bmp().
        std::vector<int> indices; // expected, rows top first, 4 x 2 picture
    };
    // In the delta row, 1 5 sets the bottom left pixel and moves to column 1; 0 2 1 1 goes on to
    // column 2 of the top row, where 8 lands; the next delta leaves the picture, so 6 is dropped.
    // In the absolute run, the end of line after a full row must go up one row, not two. In the
    // RLE4 row, five nibbles from 0x12 give 1 2 1 2 below and 1 above, then the absolute run adds
    // 3 4 5.
    const Case cases[] = {
        // Rows are stored bottom-up: the first run fills the bottom row.
        {"data ends early", 8, 1, {4, 3, 0, 0, 2}, {0, 0, 0, 0, 3, 3, 3, 3}},
        {"run wraps to the next row", 8, 1, {6, 7, 0, 1}, {7, 7, 0, 0, 7, 7, 7, 7}},
        {"absolute run of four, end of line", 8, 1, {0, 4, 1, 2, 3, 4, 0, 0, 1, 9}, {9, 0, 0, 0, 1, 2, 3, 4}},
        {"delta up, then past the edge", 8, 1, {1, 5, 0, 2, 1, 1, 1, 8, 0, 2, 200, 0, 1, 6},
         {0, 0, 8, 0, 5, 0, 0, 0}},
        {"runs beyond the last row", 8, 1, {255, 1, 255, 2, 0, 1}, {1, 1, 1, 1, 1, 1, 1, 1}},
        {"RLE4 nibbles alternate", 4, 2, {5, 0x12, 0, 3, 0x34, 0x50}, {1, 3, 4, 5, 1, 2, 1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KImageData image;
        // Broken or overlong run data must still decode: what was read so far is kept and the rest
        // is ignored.
        ASSERT_TRUE(decode(K_IMAGE_BMP, bmp(4, 2, c.bits, c.compression, c.data), image));
        ASSERT_EQ(image.width, 4);
        ASSERT_EQ(image.height, 2);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(image.pixels[i], paletteColour(c.indices[i])) << "pixel " << i;
    }
}

TEST(BmpReader, RefusesWhatItCannotRead)
{
    // 16 bytes are what a 2 x 2 picture needs at 24 bits, two rows of 6 padded to 8, so those
    // cases fail for the field under test and not for their length.
    Bytes fourPixels(16, 0);
    Bytes badMasks = bmp(2, 2, 16, 3, fourPixels);
    for (int i = 0; i < 12; ++i) // masks 0x0F00 0x00F0 0x000F replace the header's tail
        badMasks[54 + i] = 0;
    // The masks are 4 bytes each, low byte first, from offset 54 in the order red, green, blue:
    // 0x0F at byte 55 reads as 0x0F00.
    badMasks[55] = 0x0F, badMasks[58] = 0xF0, badMasks[62] = 0x0F;
    // 4 rows of 12 bytes need 48, so the file is a single byte short.
    Bytes shortFile = bmp(4, 4, 24, 0, Bytes(47, 0));
    // A negative height means rows stored top first, and INT_MIN has no positive int counterpart,
    // so its size must be worked out in a wider or unsigned type to print 2147483648. The 16384 x
    // 16384 case is run-length coded, where the file length says little about the picture size, so
    // the size itself must be refused.
    const std::vector<std::pair<Bytes, std::string>> cases = {
        {Bytes{'B', 'X', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "BMP: not a BMP file"},
        {bmp(2, 2, 24, 0, fourPixels, 20), "BMP: unsupported header size of 20 bytes"},
        {bmp(2, 2, 2, 0, fourPixels), "BMP: unsupported bit depth of 2 for uncompressed data"},
        {bmp(2, 2, 4, 1, fourPixels), "BMP: unsupported bit depth of 4 for RLE8 method"},
        {bmp(2, 2, 8, 2, fourPixels), "BMP: unsupported bit depth of 8 for RLE4 method"},
        {bmp(2, 2, 24, 3, fourPixels), "BMP: unsupported bit depth of 24 for bitfields method"},
        {badMasks, "BMP: unsupported bitfield masks 0xF00 0xF0 0xF for 16 bits"},
        {bmp(2, 2, 24, 4, fourPixels), "BMP: unsupported compression method 4"},
        {shortFile, "BMP: file is too short"},
        {bmp(100000, 1, 24, 0, fourPixels), "BMP: unsupported image size of 100000x1"},
        {bmp(2, INT_MIN, 24, 0, fourPixels), "BMP: unsupported image size of 2x2147483648"},
        {bmp(16384, 16384, 8, 1, {}), "BMP: unsupported image size of 16384x16384"},
    };
    expectRefusals(K_IMAGE_BMP, cases);
}

TEST(TgaReader, RefusesWhatItCannotRead)
{
    Bytes overrun = tga(10, 10, 1, 24); // raw packet of 7, then a run of 5 from column 7
    // A packet's low seven bits hold its count less one and the top bit marks a run: 6 is a raw
    // packet of 7 pixels, 21 bytes, and 0x84 a run of 5. 7 + 5 passes the width of 10.
    overrun.push_back(6);
    overrun.insert(overrun.end(), 21, 0x40);
    overrun.insert(overrun.end(), {0x84, 1, 2, 3});
    Bytes cutPacket = tga(10, 4, 1, 24);
    // 3 announces four raw pixels, 12 bytes at 24 bits, but 5 bytes follow.
    cutPacket.insert(cutPacket.end(), {3, 1, 2, 3, 4, 5});
    Bytes longId = tga(2, 1, 1, 24);
    // The header promises 200 bytes of ID text and the file ends after the header.
    longId[0] = 200;
    Bytes cutMap = tga(1, 1, 1, 8, 1, 256, 24);
    // 256 map entries of 24 bits need 768 bytes and 100 are there.
    cutMap.resize(cutMap.size() + 100);
    Bytes cutPixels = tga(2, 4, 4, 32);
    // 4 x 4 pixels of 4 bytes need 64 bytes, so one is missing.
    cutPixels.resize(cutPixels.size() + 63);
    const std::vector<std::pair<Bytes, std::string>> cases = {
        {Bytes(17, 0), "TGA: file is too short"},
        {longId, "TGA: file is too short"},
        {cutMap, "TGA: file is too short"},
        {cutPixels, "TGA: file is too short"},
        {overrun, "TGA: decompressing past the end of the current scanline at 7,0; length was 5"},
        {cutPacket, "TGA: end of file met while decompressing"},
        {tga(1, 1, 1, 8, 1, 2, 16), "TGA: unsupported color map entry size of 16 bits"},
        {tga(2, 1, 1, 12), "TGA: unsupported pixel depth of 12"},
        {tga(10, 65535, 65535, 24), "TGA: unsupported image size of 65535x65535"},
        {tga(2, 0, 5, 24), "TGA: unsupported image size of 0x5"},
    };
    expectRefusals(K_IMAGE_TGA, cases);
}

TEST(GifReader, BrokenCodesKeepThePictureSoFar)
{
    // Codes of 3 bits: clear, literal 1, then 7, which the table does not hold yet.
    Bytes lzw = {0xCC, 0x01};
    LogCapture log;
    KImageData image;
    // Codes are taken from the low bits up: the two bytes form 0x01CC, which splits into 4, 1 and
    // 7. After the clear, codes 0 to 5 are known and 6 is the highest that could come next.
    ASSERT_TRUE(decode(K_IMAGE_GIF, gif(2, 2, 0, 0, 2, 2, lzw), image));
    ASSERT_EQ(image.width, 2);
    // The literal 1 is the white table entry. The three pixels after the broken code are expected
    // black and opaque, and decoding still reports success.
    EXPECT_EQ(image.pixels[0], packPixel(255, 255, 255));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(image.pixels[i], packPixel(0, 0, 0));
    EXPECT_FALSE(image.hasAlpha);
    EXPECT_TRUE(log.mentions("GIF: invalid LZW code"));
}

TEST(GifReader, RefusesWhatItCannotRead)
{
    Bytes trailerFirst = gif(2, 2, 0, 0, 2, 2, {});
    // Offset 19 holds the comma of the image descriptor, so the trailer now comes straight after
    // the colour table.
    trailerFirst[19] = ';';
    Bytes cutExtension = gif(2, 2, 0, 0, 2, 2, {});
    // The first 19 bytes are the header and the colour table. The comment extension added next
    // announces 10 bytes and brings one.
    cutExtension.resize(19);
    cutExtension.insert(cutExtension.end(), {'!', 0xFE, 10, 'a'});
    Bytes unknownBlock = gif(2, 2, 0, 0, 2, 2, {});
    unknownBlock[19] = 0x42;
    // The first file has the right signature but is 12 bytes long, one less than signature and
    // screen descriptor take. In the last one the picture has to grow to hold an image placed
    // outside the screen: 65535 + 65535 = 131070.
    const std::vector<std::pair<Bytes, std::string>> cases = {
        {Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0}, "GIF: not a GIF file"},
        {trailerFirst, "GIF: no image before the trailer"},
        {cutExtension, "GIF: file is too short"},
        {unknownBlock, "GIF: unknown block 0x42"},
        {gif(65535, 65535, 0, 0, 1, 1, {}), "GIF: unsupported image size of 65535x65535"},
        {gif(1, 1, 65535, 65535, 65535, 65535, {}), "GIF: unsupported image size of 131070x131070"},
    };
    expectRefusals(K_IMAGE_GIF, cases);
}

TEST(PngReader, CgbiChunkOfTheWrongLengthIsRefused)
{
    Bytes file = readFixture("png/cgbi_rgba.png");
    // The type of the first chunk takes bytes 12 to 15. In an ordinary PNG it is IHDR, which ends
    // in R, so this check makes sure that the fixture begins as expected.
    ASSERT_EQ(file[15], 'I'); // the CgBI chunk comes first; make its length 5
    // Chunk lengths are stored high byte first in bytes 8 to 11, so this is the lowest byte.
    file[11] = 5;
    LogCapture log;
    KImageData image;
    EXPECT_FALSE(decode(K_IMAGE_PNG, file, image));
    EXPECT_TRUE(log.mentions("PNG: library error: Incorrect CgBI chunk length"));
}

TEST(PngReader, CgbiInflateStopsAtThePictureSize)
{
    // A 2 x 2 picture whose image data inflates to a megabyte.
    Bytes huge(1 << 20, 0);
    Bytes packed(compressBound(huge.size()));
    z_stream z{};
    // Negative window bits give a raw deflate stream without the zlib header and checksum, the
    // form in which CgBI files keep their image data.
    ASSERT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    z.next_in = huge.data();
    z.avail_in = static_cast<uInt>(huge.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    // The output buffer is large enough for everything, so one call with Z_FINISH has to reach the
    // end of the stream.
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    packed.resize(z.total_out);
    deflateEnd(&z);
    // Writes a PNG chunk: length, type, body, checksum, with numbers high byte first.
    auto chunk = [](Bytes &out, const char *type, const Bytes &body) {
        for (int s = 24; s >= 0; s -= 8)
            out.push_back(static_cast<unsigned char>(body.size() >> s));
        size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), body.begin(), body.end());
        // The checksum covers the type and the body but not the length, so it starts at the
        // position noted after the length was written.
        uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
        for (int s = 24; s >= 0; s -= 8)
            out.push_back(static_cast<unsigned char>(crc >> s));
    };
    Bytes file = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    chunk(file, "CgBI", {0x50, 0, 0x20, 2});
    // The size is 2 x 2, at 8 bits with colour type 6, which is RGBA. A row is a filter byte and 8
    // bytes of pixels, so 18 bytes make the picture and the rest of the inflated data must go
    // unused.
    chunk(file, "IHDR", {0, 0, 0, 2, 0, 0, 0, 2, 8, 6, 0, 0, 0});
    chunk(file, "IDAT", packed);
    chunk(file, "IEND", {});
    KImageData image;
    ASSERT_TRUE(decode(K_IMAGE_PNG, file, image));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_TRUE(image.hasAlpha);
    // The inflated zeros mean no filter and transparent black pixels.
    EXPECT_EQ(image.pixels[3], 0u);
}

TEST(JpegReader, BrokenAndTruncatedFiles)
{
    Bytes good = readFixture("jpeg/rgb.jpg");
    {
        LogCapture log;
        KImageData image;
        // The start-of-image marker is right, so the failure comes from what follows it.
        Bytes garbage = {0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3, 4, 5, 6};
        EXPECT_FALSE(decode(K_IMAGE_JPG, garbage, image));
        EXPECT_EQ(image.pixels, nullptr);
        EXPECT_TRUE(log.mentions("Jpeg: library error: ")) << log.text();
    }
    {
        // Cut in the middle of the scan: the rows that are missing come out grey.
        LogCapture log;
        KImageData image;
        size_t scan = 0; // the start-of-scan marker
        // scan + 1 keeps the second byte of the marker inside the file, and the loop also ends if
        // no marker is found.
        while (scan + 1 < good.size() && !(good[scan] == 0xFF && good[scan + 1] == 0xDA))
            ++scan;
        // Cutting halfway between the marker and the end keeps the headers whole: with the marker
        // at 600 in a file of 1000 bytes, 800 remain. The size is therefore known and the decoder
        // reports a warning instead of failing.
        Bytes half(good.begin(), good.begin() + static_cast<long>((scan + good.size()) / 2));
        ASSERT_TRUE(decode(K_IMAGE_JPG, half, image));
        EXPECT_EQ(image.width, 40);
        EXPECT_EQ(image.height, 24);
        EXPECT_TRUE(log.mentions("Jpeg: library warning: ")) << log.text();
    }
}

// Every prefix of every fixture: a reader either refuses it, leaving the
// record empty, or returns a whole picture. The sanitizers watch the reads.
TEST(ImageCodecs, TruncatedFilesAreRefusedOrDecodedWhole)
{
    const char *names[] = {"bmp/bits4.bmp", "bmp/rle8.bmp", "bmp/rle4.bmp", "bmp/fields565.bmp", "bmp/os2_8.bmp",
                           "tga/mapped300.tga", "tga/rle24.tga", "tga/rle32_rightleft.tga", "gif/noise_interlaced.gif",
                           "gif/local.gif", "png/interlaced.png", "png/palette4_trns.png", "png/cgbi_rgba.png",
                           "jpeg/progressive.jpg", "jpeg/grey.jpg"};
    LogCapture log; // keeps the expected complaints out of the console
    for (const char *name : names) {
        SCOPED_TRACE(name);
        Bytes file = readFixture(name);
        ExpectedPicture expected;
        ASSERT_TRUE(readExpected(name, expected));
        // About 150 lengths are tried per file: 3000 bytes give steps of 20. The lower limit of 1
        // keeps the loop moving for files under 150 bytes, and files under 300 bytes are tried at
        // each length.
        size_t step = std::max<size_t>(1, file.size() / 150);
        for (size_t length = 0; length < file.size(); length += step) {
            Bytes prefix(file.begin(), file.begin() + static_cast<long>(length));
            KImageData image;
            if (decodeBytes(name, prefix, image)) {
                // A prefix that decodes must have the full size of the original; its pixels are
                // not compared, since the missing part may differ.
                EXPECT_EQ(image.width, expected.width) << length;
                EXPECT_EQ(image.height, expected.height) << length;
            } else {
                EXPECT_EQ(image.pixels, nullptr) << length;
            }
        }
    }
}

TEST(ImageRescale, AveragesFourPixelsAndFallsBackAtTheEdges)
{
    KImageData image;
    ASSERT_TRUE(allocateImageData(image, 4, 4));
    for (int i = 0; i < 16; ++i)
        image.pixels[i] = packPixel(i * 16, 255 - i * 16, i, i * 8);
    auto in = [](int x, int y) { return y * 4 + x; };
    rescaleImageData(image, 2, 2);
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    // The corner is the source pixel itself. An average of its four neighbours 0, 1, 4 and 5 would
    // give red 40 and not 0.
    EXPECT_EQ(image.pixels[0], packPixel(0, 255, 0, 0));
    // These are source indices 5, 6, 9 and 10, the four pixels in the middle.
    int corners[4] = {in(1, 1), in(2, 1), in(1, 2), in(2, 2)};
    int red = 0, green = 0, blue = 0, alpha = 0;
    for (int i : corners)
        red += i * 16, green += 255 - i * 16, blue += i, alpha += i * 8;
    // The indices add up to 30, so the result is red 120, green 135, blue 7 and alpha 60; blue
    // would be 7.5 and is rounded down.
    EXPECT_EQ(image.pixels[3], packPixel(red / 4, green / 4, blue / 4, alpha / 4));
}

TEST(ImageRescale, LeavesTheRecordAloneWhenThereIsNothingToDo)
{
    KImageData image = makePicture(3, 2, true);
    uint32_t *pixels = image.pixels;
    // The first three sizes have a side that is zero or negative, and the last is the size the
    // picture already has.
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 2}, {3, 2}}) {
        rescaleImageData(image, w, h);
        // Comparing the pointer and not just the pixels shows that the buffer was not replaced.
        EXPECT_EQ(image.pixels, pixels);
        EXPECT_EQ(image.width, 3);
    }
    KImageData empty;
    rescaleImageData(empty, 4, 4);
    EXPECT_EQ(empty.pixels, nullptr);
    EXPECT_EQ(empty.width, 0);
}

TEST(ImageRescale, EnlargingStaysInsideTheSource)
{
    KImageData image = makePicture(2, 2, false);
    // Rescaling works in place, so the source has to be copied first.
    ExpectedPicture source = asExpected(image);
    rescaleImageData(image, 9, 7);
    ASSERT_EQ(image.width, 9);
    ASSERT_EQ(image.height, 7);
    EXPECT_EQ(image.pixels[0], source.pixels[0]);
    // The far corner must be source pixel 3, the last one: sampling there may not reach for a
    // column or row beyond the 2 x 2 source.
    EXPECT_EQ(image.pixels[9 * 7 - 1], source.pixels[3]);
    EXPECT_FALSE(image.hasAlpha);
}
