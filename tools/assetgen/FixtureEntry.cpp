// fixture <path> <WxH> format=<bmp|tga|gif|png|jpeg> [options]
//
// Writes one image file in the layout the options ask for, made by the
// generator's own writers, and beside it <path>.rgba: the picture a correct
// reader decodes (4-byte width, 4-byte height, little-endian, a has-alpha
// byte, 3 zero bytes, then R, G, B, A per pixel, rows top first). Files the
// engine must refuse get no .rgba.
#include "tools/assetgen/BmpWriter.h"
#include "tools/assetgen/CgbiWriter.h"
#include "tools/assetgen/FixturePictures.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/GifWriter.h"
#include "tools/assetgen/JpegWriter.h"
#include "tools/assetgen/OutputFile.h"
#include "tools/assetgen/PngWriter.h"
#include "tools/assetgen/TgaWriter.h"

#include <algorithm>
#include <cstdio>
#include <png.h>

namespace assetgen {
namespace {

// Filled by one format function and consumed by writeFixtureEntry: bytes become the image file,
// while expected and expectedAlpha go through expectedFile into the .rgba. Setting decodable to
// false leaves the .rgba out.
struct Fixture {
    std::vector<uint8_t> bytes;
    bool decodable = true;
    Raster expected;
    bool expectedAlpha = false;
};

// Keeps the top bits of each channel, as 16-bit formats store them; opaque.
Raster quantised(const Raster &r, int redBits, int greenBits, int blueBits)
{
    Raster out = r;
    // The dropped low bits become 0 and are not refilled from the high ones, so 255 kept to 5 bits
    // gives 248, and kept to 6 bits gives 252.
    auto keep = [](uint8_t v, int bits) { return static_cast<uint8_t>(v & (0xFF << (8 - bits))); };
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            Rgba c = r.get(x, y);
            out.set(x, y, {keep(c.r, redBits), keep(c.g, greenBits), keep(c.b, blueBits), 255});
        }
    return out;
}

bool bmpFixture(const AssetEntry &e, int w, int h, Fixture &f, std::string &error)
{
    // The layout options steer the encoder alone. The expected picture stays top row first whether
    // or not topdown is asked for.
    BmpLayout s;
    s.bits = e.intOption("bits", 24);
    s.runLength = e.has("rle");
    s.masks = e.option("masks");
    s.os2 = e.has("os2");
    s.topDown = e.has("topdown");
    bool indexed = s.bits == 1 || s.bits == 4 || s.bits == 8;
    // Run lengths need an indexed picture of 4 or 8 bits, masks need 16 or 32 bits, and os2 goes
    // with neither. For example, bits=1 with rle is refused, as is bits=24 with masks.
    bool valid = (indexed || s.bits == 16 || s.bits == 24 || s.bits == 32) && (!s.runLength || s.bits >= 4) &&
                 (!s.runLength || indexed) && (s.masks.empty() || s.bits == 16 || s.bits == 32) &&
                 !(s.os2 && (s.runLength || !s.masks.empty()));
    if (!valid) {
        error = "unsupported BMP layout";
        return false;
    }
    if (indexed) {
        // Without colours= the palette fills the depth up to 40 entries: 2 for 1 bit, 16 for 4
        // bits, 40 for 8 bits.
        int colours = e.intOption("colours", std::min(1 << s.bits, 40));
        IndexedPicture p = s.runLength ? runsPicture(w, h, colours) : patternPicture(w, h, colours);
        f.bytes = encodeBmpIndexed(p, s);
        f.expected = toRaster(p);
        return true;
    }
    // The mask name rgbx marks the fourth byte as unused, so that picture is drawn opaque and
    // reported without alpha, unlike other 32-bit layouts.
    f.expectedAlpha = s.bits == 32 && s.masks != "rgbx";
    Raster r = busyPicture(w, h, f.expectedAlpha);
    f.bytes = encodeBmpTrueColour(r, s);
    // At 16 bits the file cannot hold the full channels, so the expectation is cut to what was
    // stored: 5-6-5 for the 565 masks, 5-5-5 otherwise. The other depths are compared with the
    // source picture as it is.
    f.expected = s.bits == 16 ? quantised(r, 5, s.masks == "565" ? 6 : 5, 5) : r;
    return true;
}

bool tgaFixture(const AssetEntry &e, int w, int h, Fixture &f, std::string &error)
{
    TgaLayout s;
    s.depth = e.intOption("depth", 24);
    s.colourMap = e.has("map");
    s.runLength = e.has("rle");
    // Origin and direction change how the pixels are stored, not what they show; expected is built
    // from the unflipped picture in each case.
    s.topDown = e.option("origin") == "top";
    s.rightToLeft = e.has("rightleft");
    s.mapLength = e.intOption("maplength", 0);
    s.id = e.option("idtext");
    if (s.depth != 8 && s.depth != 16 && s.depth != 24 && s.depth != 32) {
        error = "unsupported TGA depth";
        return false;
    }
    // Both 8-bit kinds go through encodeTgaIndexed, with s.colourMap telling them apart.
    if (s.depth == 8) {
        IndexedPicture p;
        if (s.colourMap) {
            p = s.runLength ? runsPicture(w, h, 40) : patternPicture(w, h, 40);
        } else { // grey levels
            p = IndexedPicture(w, h);
            // The palette maps each index to the grey of the same value, so toRaster yields what a
            // reader of plain grey bytes sees: pixel (1, 1) holds 20 and is expected as 20, 20,
            // 20.
            for (int i = 0; i < 256; ++i)
                p.palette.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 255});
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    p.at(x, y) = static_cast<uint8_t>((x * 7 + y * 13) & 255);
        }
        f.bytes = encodeTgaIndexed(p, s);
        f.expected = toRaster(p);
        return true;
    }
    f.expectedAlpha = s.depth == 32;
    // Run-length files use the runs picture to give the coder equal neighbours. Its palette is
    // opaque, so a 32-bit run-length file is flagged as having alpha although each pixel holds
    // 255.
    Raster r = s.runLength ? toRaster(runsPicture(w, h, 12)) : busyPicture(w, h, f.expectedAlpha);
    f.bytes = encodeTgaTrueColour(r, s);
    f.expected = s.depth == 16 ? quantised(r, 5, 5, 5) : r;
    return true;
}

bool gifFixture(const AssetEntry &e, int w, int h, Fixture &f, std::string &error)
{
    GifLayout s;
    s.screenWidth = w;
    s.screenHeight = h;
    // Without image= the picture covers the whole screen at offset 0, 0.
    int iw = w, ih = h;
    std::string rect = e.option("image");
    if (!rect.empty() && std::sscanf(rect.c_str(), "%d,%d,%d,%d", &s.left, &s.top, &iw, &ih) != 4) {
        error = "image= wants x,y,w,h";
        return false;
    }
    int colours = e.intOption("colours", 16);
    s.background = e.intOption("bg", 0);
    s.interlace = e.has("interlace");
    // Transparency goes into the file alone: the expected picture keeps entry 1 in its palette
    // colour, and expectedAlpha stays false.
    s.transparentIndex = e.has("transparent") ? 1 : -1;
    s.comment = e.has("comment");
    // The table goes in one place, local or global. With notable and no local the file has none,
    // and the expectation falls back on the grey ramp below.
    s.globalTable = !e.has("local") && !e.has("notable");
    s.localTable = e.has("local");
    IndexedPicture p = e.has("noise") ? noisePicture(iw, ih, colours) : patternPicture(iw, ih, colours);
    f.bytes = encodeGif(p, s);

    // The reader's colour table: a grey ramp with the file's table over its first entries.
    Rgba table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 255};
    if (s.globalTable || s.localTable) {
        // A GIF table has a power-of-two length and putTable pads it with black, so the padding
        // must cover the ramp here too: 5 colours store 8 entries, and entries 5 to 7 turn black
        // instead of grey.
        size_t stored = 2;
        while (stored < p.palette.size())
            stored *= 2;
        for (size_t i = 0; i < stored; ++i)
            table[i] = i < p.palette.size() ? p.palette[i] : Rgba{0, 0, 0, 255};
    }
    // The canvas grows when the image sticks out of the screen: a screen 10 wide with an image 6
    // wide at left 8 gives 14. Pixels the image does not cover keep the background entry's colour.
    f.expected = Raster(std::max(w, s.left + iw), std::max(h, s.top + ih), table[s.background]);
    for (int y = 0; y < ih; ++y)
        for (int x = 0; x < iw; ++x)
            f.expected.set(s.left + x, s.top + y, table[p.at(x, y)]);
    return true;
}

// Samples packed as a PNG row stores them.
std::vector<uint8_t> packRow(const std::vector<int> &samples, int depth)
{
    std::vector<uint8_t> row;
    if (depth == 16) {
        // PNG stores 16-bit samples high byte first.
        for (int v : samples)
            row.insert(row.end(), {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
        return row;
    }
    // Rounding up gives a partly filled last byte its place, and resize zeroes the row so the
    // samples can be ORed in.
    row.resize((samples.size() * depth + 7) / 8);
    for (size_t i = 0; i < samples.size(); ++i) {
        size_t bit = i * depth;
        // The first sample takes the highest bits. At depth 2 the samples 1, 2, 3 become 0x40,
        // 0x20 and 0x0C, together 0x6C. A sample must be below 1 << depth, or it would spill into
        // its neighbour.
        row[bit / 8] |= static_cast<uint8_t>(samples[i] << (8 - depth - bit % 8));
    }
    return row;
}

// Puts alpha 0 on the pixels whose stored samples equal key.
void clearWhere(Raster &expected, const std::vector<std::vector<int>> &samples, const std::vector<int> &key)
{
    // Each row of samples is interleaved, so the key needs one value for each stored channel.
    // Comparing the stored samples matters at depth 16, where two pixels with the same high bytes
    // can differ in the low ones and then do not both match.
    int channels = static_cast<int>(key.size());
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (std::equal(key.begin(), key.end(), samples[y].begin() + x * channels)) {
                Rgba c = expected.get(x, y);
                expected.set(x, y, {c.r, c.g, c.b, 0});
            }
}

bool pngFixture(const AssetEntry &e, int w, int h, Fixture &f, std::string &error)
{
    std::string colour = e.option("colour", "rgb");
    int depth = e.intOption("depth", 8);
    bool trns = e.has("trns");
    // This path returns early, so depth, trns and interlace have no effect on it. The expected
    // raster is handed to encodeCgbiPng instead of being filled here.
    if (e.has("cgbi")) {
        f.expectedAlpha = colour == "rgba";
        f.bytes = encodeCgbiPng(busyPicture(w, h, f.expectedAlpha), f.expectedAlpha, f.expected);
        return true;
    }
    PngLayout layout;
    layout.width = w;
    layout.height = h;
    layout.depth = depth;
    layout.interlace = e.has("interlace");
    // One vector per picture row, with the channels of a pixel side by side and not yet packed.
    // Both clearWhere and packRow read it.
    std::vector<std::vector<int>> samples(h);
    f.expected = Raster(w, h);
    f.expectedAlpha = trns || colour == "rgba";
    if (colour == "rgb" || colour == "rgba") {
        bool alpha = colour == "rgba";
        layout.colourType = alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
        Raster r = busyPicture(w, h, alpha);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgba c = r.get(x, y);
                int values[4] = {c.r, c.g, c.b, c.a};
                // A value of 200 is stored as 200 * 256 plus the noise, while the expected picture
                // keeps 200.
                for (int i = 0; i < (alpha ? 4 : 3); ++i) // 16-bit low bytes are noise a reader drops
                    samples[y].push_back(depth == 16 ? (values[i] << 8) | ((x * 31 + y * 17 + i) & 255) : values[i]);
            }
        f.expected = r;
        if (trns && !alpha) {
            layout.transparentColour = true;
            // Elements 3 to 5 of row 1 are the red, green and blue of pixel (1, 1), so the key
            // matches at least that pixel. The picture must be 2 by 2 or larger.
            layout.transparentRed = static_cast<uint16_t>(samples[1][3]);
            layout.transparentGreen = static_cast<uint16_t>(samples[1][4]);
            layout.transparentBlue = static_cast<uint16_t>(samples[1][5]);
            clearWhere(f.expected, samples, {samples[1][3], samples[1][4], samples[1][5]});
        }
    } else if (colour == "palette") {
        layout.colourType = PNG_COLOR_TYPE_PALETTE;
        // The palette must fit the depth: 2 colours at depth 1, 4 at depth 2, and 12 at depths 4
        // and 8.
        IndexedPicture p = patternPicture(w, h, std::min(1 << depth, 12));
        layout.palette = p.palette;
        if (trns) // one entry short: the last colour stays opaque
            for (size_t i = 0; i + 1 < p.palette.size(); ++i)
                layout.paletteAlpha.push_back(static_cast<uint8_t>(i * 97 % 256));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t index = p.at(x, y);
                samples[y].push_back(index);
                Rgba c = p.palette[index];
                // Entries beyond the alpha list are opaque, as PNG defines. With trns the alphas
                // run 0, 97, 194, 35 and so on; without it the list is empty and each pixel gets
                // 255.
                c.a = index < layout.paletteAlpha.size() ? layout.paletteAlpha[index] : 255;
                f.expected.set(x, y, c);
            }
    } else if (colour == "grey" || colour == "greyalpha") {
        bool alpha = colour == "greyalpha";
        layout.colourType = alpha ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_GRAY;
        // The highest level at this depth, held to 255 for 16 bits because the level then fills
        // the high byte.
        int top = (1 << std::min(depth, 8)) - 1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int level = (x + 2 * y) % (top + 1);
                // Low depths are stretched to the full range: at depth 2 the levels 0 to 3 become
                // 0, 85, 170 and 255.
                uint8_t grey = static_cast<uint8_t>(level * 255 / top);
                samples[y].push_back(depth == 16 ? (level << 8) | ((x * 31 + y) & 255) : level);
                if (alpha)
                    samples[y].push_back((x * 40) & 255);
                f.expected.set(x, y, {grey, grey, grey, 255});
            }
        if (trns && !alpha) {
            layout.transparentColour = true;
            // The key is the sample of pixel (1, 0), so the width must be at least 2. Other pixels
            // may share it: at depth 2 it is level 1, which (3, 1) and (5, 0) hold as well.
            layout.transparentGrey = static_cast<uint16_t>(samples[0][1]);
            clearWhere(f.expected, samples, {samples[0][1]});
        }
        f.decodable = !alpha; // the engine reads grey with alpha as two channels and refuses it
    } else {
        error = "unknown PNG colour " + colour;
        return false;
    }
    // Rows are handed over whole and in picture order even for an interlaced file; the layout's
    // interlace flag passes that job to encodePng.
    for (const auto &row : samples)
        layout.rows.push_back(packRow(row, depth));
    return encodePng(layout, f.bytes, error);
}

bool jpegFixture(const AssetEntry &e, int w, int h, Fixture &f, std::string &error)
{
    JpegLayout s;
    std::string colour = e.option("colour", "rgb");
    // A colour other than grey or cmyk is taken as RGB, with no error.
    s.colour = colour == "grey" ? JpegColour::kGrey : colour == "cmyk" ? JpegColour::kCmyk : JpegColour::kRgb;
    s.quality = e.intOption("quality", 90);
    s.progressive = e.has("progressive");
    f.expected = smoothPicture(w, h);
    if (s.colour == JpegColour::kGrey)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Blue is the channel that changes along both axes. Red or green would leave the
                // grey picture flat in one direction and hide a flip.
                uint8_t v = f.expected.get(x, y).b;
                f.expected.set(x, y, {v, v, v, 255});
            }
    f.decodable = s.colour != JpegColour::kCmyk;
    // The expectation is the picture before compression, so a decoded file comes close to it but
    // need not match it exactly.
    return encodeJpeg(f.expected, s, f.bytes, error);
}

std::vector<uint8_t> expectedFile(const Fixture &f)
{
    // The header takes 12 bytes, so a 2 by 1 picture makes a 20-byte file. A width of 300 is
    // written as 44, 1, 0, 0.
    std::vector<uint8_t> out;
    for (uint32_t v : {static_cast<uint32_t>(f.expected.width), static_cast<uint32_t>(f.expected.height)})
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    out.insert(out.end(), {static_cast<uint8_t>(f.expectedAlpha ? 1 : 0), 0, 0, 0});
    out.insert(out.end(), f.expected.pixels.begin(), f.expected.pixels.end());
    return out;
}

} // namespace

bool writeFixtureEntry(const AssetEntry &entry, GeneratorContext &context)
{
    int width = 0, height = 0;
    // size has already recorded the error, so a second fail here would report the entry twice.
    if (!context.size(entry, 1, 2, "fixture <path> <WxH> format=<format>", width, height))
        return false;
    std::string format = entry.option("format");
    Fixture fixture;
    std::string error;
    // The last branch uses the comma operator to set the message and yield false in one
    // expression.
    bool made = format == "bmp"    ? bmpFixture(entry, width, height, fixture, error)
                : format == "tga"  ? tgaFixture(entry, width, height, fixture, error)
                : format == "gif"  ? gifFixture(entry, width, height, fixture, error)
                : format == "png"  ? pngFixture(entry, width, height, fixture, error)
                : format == "jpeg" ? jpegFixture(entry, width, height, fixture, error)
                                   : (error = "unknown fixture format " + format, false);
    const std::string &path = entry.fields[0];
    // The order relies on short-circuiting: a failed encoder writes nothing, and the .rgba is
    // attempted after the image file has been written. Whichever step fails leaves its reason in
    // error for the one report below.
    if (!made || !writeBytes(context.prepareOutput(path), fixture.bytes, error) ||
        (fixture.decodable && !writeBytes(context.prepareOutput(path + ".rgba"), expectedFile(fixture), error))) {
        context.fail(entry, error);
        return false;
    }
    return true;
}

} // namespace assetgen
