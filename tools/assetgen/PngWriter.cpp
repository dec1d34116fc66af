#include "tools/assetgen/PngWriter.h"

#include <cstdio>
#include <png.h>
#include <vector>

namespace assetgen {

bool writePng(const std::string &path, const Raster &raster, bool keepAlpha, std::string &error)
{
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        error = "libpng failed to start";
        return false;
    }
    bool alpha = keepAlpha || raster.hasTransparency();
    int channels = alpha ? 4 : 3;
    std::vector<png_byte> row(static_cast<size_t>(raster.width) * channels);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = "libpng failed writing " + path;
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, raster.width, raster.height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < raster.height; ++y) {
        const uint8_t *src = &raster.pixels[static_cast<size_t>(y) * raster.width * 4];
        for (int x = 0; x < raster.width; ++x)
            for (int c = 0; c < channels; ++c)
                row[static_cast<size_t>(x) * channels + c] = src[x * 4 + c];
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    bool ok = std::fclose(file) == 0;
    if (!ok)
        error = "cannot finish " + path;
    return ok;
}

} // namespace assetgen
