/*
 * Encodes pictures as PNG in memory with libpng and then saves them. writePng has pngLayoutOf turn
 * the raster into a layout, encodePng gathers palette and row pointers in a PngWrite, and
 * runLibpng makes the library calls, whose output append adds to the caller's vector. The file is
 * opened only once encoding has succeeded, so a libpng error leaves an existing file as it was.
 */
#include "tools/assetgen/PngWriter.h"

#include "tools/assetgen/OutputFile.h"

#include <png.h>
#include <zlib.h>

namespace assetgen {
namespace {

// Owns the libpng structs and the vectors lent to them. It lives in encodePng's frame, so a
// longjmp back into runLibpng skips none of its destructors.
struct PngWrite {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> *out = nullptr;
    std::vector<png_bytep> rows;
    std::vector<png_color> palette;
    png_color_16 transparent{};

    // libpng accepts null structs here, so this also serves the early return after a failed start.
    ~PngWrite() { png_destroy_write_struct(&png, &info); }

    static void append(png_structp png, png_bytep data, png_size_t length)
    {
        auto *self = static_cast<PngWrite *>(png_get_io_ptr(png));
        self->out->insert(self->out->end(), data, data + length);
    }
    static void flush(png_structp) {}
};

// Kept apart from the objects above: libpng errors return here by longjmp.
bool runLibpng(PngWrite &w, const PngLayout &layout)
{
    // Returns zero when first set; a later libpng error comes back here with a non-zero value. It
    // must precede the calls that can fail.
    if (setjmp(png_jmpbuf(w.png)))
        return false;
    png_set_write_fn(w.png, &w, PngWrite::append, PngWrite::flush);
    // zlib's default level: the flat placeholder pictures come out 4 % larger
    // than at level 9 in half the generator's time, which every clean build
    // and the sample list's test pay.
    png_set_compression_level(w.png, Z_DEFAULT_COMPRESSION);
    // The header fields come first because libpng checks palette and transparency against the
    // colour type.
    png_set_IHDR(w.png, w.info, layout.width, layout.height, layout.depth, layout.colourType,
                 layout.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!w.palette.empty())
        png_set_PLTE(w.png, w.info, w.palette.data(), static_cast<int>(w.palette.size()));
    if (!layout.paletteAlpha.empty())
        png_set_tRNS(w.png, w.info, layout.paletteAlpha.data(), static_cast<int>(layout.paletteAlpha.size()), nullptr);
    if (layout.transparentColour)
        png_set_tRNS(w.png, w.info, nullptr, 0, &w.transparent);
    png_write_info(w.png, w.info);
    // Reads layout.height row pointers, so the layout must hold that many rows. With interlacing
    // it makes the Adam7 passes itself.
    png_write_image(w.png, w.rows.data());
    png_write_end(w.png, w.info);
    return true;
}

} // namespace

bool encodePng(const PngLayout &layout, std::vector<uint8_t> &out, std::string &error)
{
    PngWrite w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    w.info = w.png ? png_create_info_struct(w.png) : nullptr;
    if (!w.png || !w.info) {
        error = "libpng failed to start";
        return false;
    }
    w.out = &out;
    // Only pointers are kept: the layout's rows must stay unchanged until encoding ends.
    for (const auto &row : layout.rows)
        w.rows.push_back(const_cast<png_bytep>(row.data()));
    for (const Rgba &c : layout.palette)
        w.palette.push_back({c.r, c.g, c.b});
    w.transparent.gray = layout.transparentGrey;
    w.transparent.red = layout.transparentRed;
    w.transparent.green = layout.transparentGreen;
    w.transparent.blue = layout.transparentBlue;
    // append only adds, so old content must go first. After a failure out may hold part of a PNG.
    out.clear();
    if (!runLibpng(w, layout)) {
        error = "libpng failed to encode";
        return false;
    }
    return true;
}

PngLayout pngLayoutOf(const Raster &raster, bool alpha)
{
    PngLayout layout;
    layout.width = raster.width;
    layout.height = raster.height;
    layout.colourType = alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    int channels = alpha ? 4 : 3;
    for (int y = 0; y < raster.height; ++y) {
        std::vector<uint8_t> row(static_cast<size_t>(raster.width) * channels);
        for (int x = 0; x < raster.width; ++x) {
            const uint8_t *src = &raster.pixels[(static_cast<size_t>(y) * raster.width + x) * 4];
            // Without alpha the fourth byte is skipped: pixel 1 is read from bytes 4 to 6 and
            // stored at 3 to 5.
            for (int c = 0; c < channels; ++c)
                row[static_cast<size_t>(x) * channels + c] = src[c];
        }
        layout.rows.push_back(std::move(row));
    }
    return layout;
}

bool writePng(const std::string &path, const Raster &raster, bool keepAlpha, std::string &error)
{
    std::vector<uint8_t> bytes;
    return encodePng(pngLayoutOf(raster, keepAlpha || raster.hasTransparency()), bytes, error) &&
           writeBytes(path, bytes, error);
}

} // namespace assetgen
