#include "platform/cursor/cursor_file.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <functional>

using platform::CursorFileError;
using platform::CursorPicture;
using platform::parseCursorFile;

namespace {

using Bytes = std::vector<unsigned char>;

void put16(Bytes &out, unsigned value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void put32(Bytes &out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void set32(Bytes &bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

// One picture of a cursor file: the bitmap header, palette, colour rows and
// mask rows, all as the file stores them (rows bottom first).
struct PictureLayout {
    int width = 4;
    int height = 2;
    int bits = 32;
    int hotspotX = 1;
    int hotspotY = 1;
    Bytes palette; // 4 bytes per entry
    Bytes colour;
    Bytes mask;
};

// Directory offsets of the first entry's fields and of its picture.
constexpr size_t kEntryHotspot = 6 + 4;
constexpr size_t kEntryOffset = 6 + 12;

Bytes makeFile(const std::vector<PictureLayout> &pictures)
{
    Bytes out;
    put16(out, 0);
    put16(out, 2);
    put16(out, static_cast<unsigned>(pictures.size()));
    size_t offset = 6 + 16 * pictures.size();
    std::vector<Bytes> images;
    for (const PictureLayout &p : pictures) {
        Bytes image;
        put32(image, 40);
        put32(image, static_cast<uint32_t>(p.width));
        put32(image, static_cast<uint32_t>(p.height * 2));
        put16(image, 1);
        put16(image, static_cast<unsigned>(p.bits));
        put32(image, 0);
        put32(image, 0);
        put32(image, 0);
        put32(image, 0);
        put32(image, static_cast<uint32_t>(p.palette.size() / 4));
        put32(image, 0);
        image.insert(image.end(), p.palette.begin(), p.palette.end());
        image.insert(image.end(), p.colour.begin(), p.colour.end());
        image.insert(image.end(), p.mask.begin(), p.mask.end());
        out.push_back(static_cast<unsigned char>(p.width));
        out.push_back(static_cast<unsigned char>(p.height));
        out.push_back(0);
        out.push_back(0);
        put16(out, static_cast<unsigned>(p.hotspotX));
        put16(out, static_cast<unsigned>(p.hotspotY));
        put32(out, static_cast<uint32_t>(image.size()));
        put32(out, static_cast<uint32_t>(offset));
        offset += image.size();
        images.push_back(std::move(image));
    }
    for (const Bytes &image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}

// A 4 x 2 picture of 32 bits whose alpha bytes are all zero, so that the mask
// decides: the bottom row is red, green, blue, white; the top row is black with
// its last two pixels masked out.
PictureLayout maskedTrueColour()
{
    PictureLayout p;
    p.colour = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0, // bottom row, BGRA
                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    p.mask = {0x00, 0, 0, 0, 0x30, 0, 0, 0};
    return p;
}

Bytes readFileBytes(const std::filesystem::path &path)
{
    std::string text = testsupport::readFile(path);
    return Bytes(text.begin(), text.end());
}

} // namespace

// The sample game's cursors: 32 x 32, with the hotspot where each one acts,
// transparent around the shape and opaque on it.
TEST(CursorFile, GeneratedCursorsParseWithTheirHotspots)
{
    const struct {
        const char *name;
        int hotspotX, hotspotY;
    } cursors[] = {
        {"pointer", 1, 1},      {"hand", 10, 2},       {"nav", 16, 16},      {"nav_left", 1, 16},
        {"nav_right", 30, 16},  {"nav_up", 16, 1},     {"nav_down", 16, 30}, {"nav_up_left", 1, 1},
        {"nav_up_right", 30, 1}, {"zoom", 12, 12},     {"gears", 16, 16},    {"ask", 8, 2},
    };
    for (const auto &cursor : cursors) {
        SCOPED_TRACE(cursor.name);
        Bytes bytes = readFileBytes(std::filesystem::path(ADVENTURE_GAME_DIR) / "cursor" / (std::string(cursor.name) + ".cur"));
        CursorPicture picture;
        ASSERT_EQ(parseCursorFile(bytes.data(), bytes.size(), picture), CursorFileError::None);
        EXPECT_EQ(picture.width, 32);
        EXPECT_EQ(picture.height, 32);
        EXPECT_EQ(picture.hotspotX, cursor.hotspotX);
        EXPECT_EQ(picture.hotspotY, cursor.hotspotY);
        size_t opaque = 0, clear = 0;
        for (uint32_t pixel : picture.pixels) {
            opaque += (pixel >> 24) == 255;
            clear += (pixel >> 24) == 0;
        }
        EXPECT_GT(opaque, 60u);
        EXPECT_GT(clear, 200u);
        EXPECT_EQ(opaque + clear, picture.pixels.size());
    }
}

// Every depth a cursor file may hold decodes into top-down RGBA, with the mask
// giving transparency unless the picture has an alpha channel of its own.
TEST(CursorFile, DecodesEveryDepth)
{
    CursorPicture picture;

    Bytes masked = makeFile({maskedTrueColour()});
    ASSERT_EQ(parseCursorFile(masked.data(), masked.size(), picture), CursorFileError::None);
    EXPECT_EQ(picture.pixels, (std::vector<uint32_t>{0xFF000000, 0xFF000000, 0, 0, // top row
                                                     0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF}));

    // With alpha bytes the picture carries its own transparency and the mask is ignored.
    PictureLayout alpha = maskedTrueColour();
    alpha.colour[3] = 0x80;
    alpha.colour[26] = alpha.colour[27] = 255; // the third top pixel, masked: opaque red
    Bytes withAlpha = makeFile({alpha});
    ASSERT_EQ(parseCursorFile(withAlpha.data(), withAlpha.size(), picture), CursorFileError::None);
    EXPECT_EQ(picture.pixels[2], 0xFF0000FFu);
    EXPECT_EQ(picture.pixels[4], 0x800000FFu);
    EXPECT_EQ(picture.pixels[5], 0x0000FF00u);

    PictureLayout mono;
    mono.bits = 1;
    mono.palette = {0, 0, 0, 0, 255, 255, 255, 0};
    mono.colour = {0x50, 0, 0, 0, 0xF0, 0, 0, 0}; // bottom: 0 1 0 1, top: 1 1 1 1
    mono.mask = {0x00, 0, 0, 0, 0x80, 0, 0, 0};
    Bytes monoFile = makeFile({mono});
    ASSERT_EQ(parseCursorFile(monoFile.data(), monoFile.size(), picture), CursorFileError::None);
    EXPECT_EQ(picture.pixels, (std::vector<uint32_t>{0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF,
                                                     0xFF000000, 0xFFFFFFFF}));

    PictureLayout nibbles;
    nibbles.bits = 4;
    nibbles.palette = {255, 0, 0, 0, 0, 255, 0, 0}; // two entries: blue, green
    nibbles.colour = {0x01, 0x5F, 0, 0, 0x10, 0x00, 0, 0}; // indices 5 and 15 lie past the palette
    nibbles.mask = {0, 0, 0, 0, 0, 0, 0, 0};
    Bytes nibbleFile = makeFile({nibbles});
    ASSERT_EQ(parseCursorFile(nibbleFile.data(), nibbleFile.size(), picture), CursorFileError::None);
    EXPECT_EQ(picture.pixels, (std::vector<uint32_t>{0xFF00FF00, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000,
                                                     0xFF00FF00, 0xFF000000, 0xFF000000}));

    PictureLayout paletted;
    paletted.bits = 8;
    paletted.width = 1;
    paletted.height = 1;
    paletted.hotspotX = paletted.hotspotY = 0;
    paletted.palette = Bytes(256 * 4, 0);
    paletted.palette[200 * 4 + 2] = 255;
    paletted.colour = {200, 0, 0, 0};
    paletted.mask = {0, 0, 0, 0};
    Bytes palettedFile = makeFile({paletted});
    ASSERT_EQ(parseCursorFile(palettedFile.data(), palettedFile.size(), picture), CursorFileError::None);
    EXPECT_EQ(picture.pixels, std::vector<uint32_t>{0xFF0000FF});

    PictureLayout rgb;
    rgb.bits = 24;
    rgb.width = 1;
    rgb.height = 1;
    rgb.hotspotX = rgb.hotspotY = 0;
    rgb.colour = {10, 20, 30, 0}; // one BGR pixel padded to a word
    rgb.mask = {0, 0, 0, 0};
    Bytes rgbFile = makeFile({rgb});
    ASSERT_EQ(parseCursorFile(rgbFile.data(), rgbFile.size(), picture), CursorFileError::None);
    EXPECT_EQ(picture.pixels, std::vector<uint32_t>{0xFF0A141Eu});
}

// A file with several pictures gives the 32 x 32 one; a hotspot off the
// picture is moved onto its edge.
TEST(CursorFile, ChoosesThePointerSizeAndKeepsTheHotspotOnThePicture)
{
    PictureLayout small = maskedTrueColour();
    PictureLayout large;
    large.width = large.height = 32;
    large.colour = Bytes(32 * 32 * 4, 0);
    large.mask = Bytes(32 * 4, 0);
    large.hotspotX = 40;
    large.hotspotY = 7;
    Bytes bytes = makeFile({small, large});
    CursorPicture picture;
    ASSERT_EQ(parseCursorFile(bytes.data(), bytes.size(), picture), CursorFileError::None);
    EXPECT_EQ(picture.width, 32);
    EXPECT_EQ(picture.hotspotX, 31);
    EXPECT_EQ(picture.hotspotY, 7);
}

// Damaged and foreign files are refused with a reason and no picture.
TEST(CursorFile, RefusesDamagedFiles)
{
    const Bytes good = makeFile({maskedTrueColour()});
    constexpr size_t picture = kEntryOffset + 4; // the first picture's bitmap header
    const struct {
        const char *what;
        std::function<void(Bytes &)> damage;
        CursorFileError expected;
    } cases[] = {
        {"empty", [](Bytes &b) { b.clear(); }, CursorFileError::Truncated},
        {"icon", [](Bytes &b) { b[2] = 1; }, CursorFileError::NotACursor},
        {"no pictures", [](Bytes &b) { b[4] = 0; }, CursorFileError::NoPicture},
        {"table past the end", [](Bytes &b) { b[4] = 200; }, CursorFileError::Truncated},
        {"picture past the end", [](Bytes &b) { set32(b, kEntryOffset, 0xFFFFFFF0u); }, CursorFileError::Truncated},
        {"length past the end", [](Bytes &b) { set32(b, kEntryOffset - 4, 0x7FFFFFFFu); }, CursorFileError::Truncated},
        {"rows cut off", [](Bytes &b) { b.pop_back(); set32(b, kEntryOffset - 4, static_cast<uint32_t>(b.size() - 22)); },
         CursorFileError::Truncated},
        {"core header", [](Bytes &b) { set32(b, picture, 12); }, CursorFileError::UnsupportedImage},
        {"header past the end", [](Bytes &b) { set32(b, picture, 4096); }, CursorFileError::Truncated},
        {"compressed", [](Bytes &b) { set32(b, picture + 16, 3); }, CursorFileError::UnsupportedImage},
        {"16 bits", [](Bytes &b) { b[picture + 14] = 16; }, CursorFileError::UnsupportedImage},
        {"png picture", [](Bytes &b) { const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
                                        std::copy(std::begin(png), std::end(png), b.begin() + 22); },
         CursorFileError::UnsupportedImage},
        {"zero width", [](Bytes &b) { set32(b, picture + 4, 0); }, CursorFileError::BadSize},
        {"negative height", [](Bytes &b) { set32(b, picture + 8, static_cast<uint32_t>(-4)); }, CursorFileError::BadSize},
        {"too wide", [](Bytes &b) { set32(b, picture + 4, 300); }, CursorFileError::BadSize},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = good;
        c.damage(bytes);
        CursorPicture out;
        out.width = 9;
        EXPECT_EQ(parseCursorFile(bytes.data(), bytes.size(), out), c.expected);
        EXPECT_EQ(out.width, 0);
        EXPECT_TRUE(out.pixels.empty());
    }

    PictureLayout overfull;
    overfull.bits = 1;
    overfull.palette = Bytes(3 * 4, 0); // three entries for two possible indices
    overfull.colour = Bytes(8, 0);
    overfull.mask = Bytes(8, 0);
    Bytes bytes = makeFile({overfull});
    CursorPicture out;
    EXPECT_EQ(parseCursorFile(bytes.data(), bytes.size(), out), CursorFileError::UnsupportedImage);
}

// Every cut of a good file is refused, never read past its end.
TEST(CursorFile, EveryTruncationIsRefused)
{
    const Bytes good = makeFile({maskedTrueColour()});
    for (size_t size = 0; size < good.size(); ++size) {
        Bytes cut(good.begin(), good.begin() + static_cast<long>(size));
        CursorPicture out;
        EXPECT_NE(parseCursorFile(cut.data(), cut.size(), out), CursorFileError::None) << size;
    }
    CursorPicture out;
    EXPECT_EQ(parseCursorFile(nullptr, 100, out), CursorFileError::Truncated);
}
