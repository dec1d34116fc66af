// Decoding a 1366 x 800 PNG and JPEG through the engine's codecs and through
// bare libpng and libjpeg calls producing the same R, G, B, A pixels. The
// engine path should stay within 1.05 times the bare one.
#include "engine/image/image_codecs.h"

#include <benchmark/benchmark.h>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <memory>
#include <png.h>
#include <vector>

namespace {

// Paints one synthetic picture, encodes it in memory as a PNG and as a JPEG, and times how long
// each takes to decode. Each encoded file is built on first request and then kept, so the engine
// and the bare decoder of a format read identical bytes and no disk access enters the timings. Two
// shared loops, one per side, do the measuring, and the registered benchmarks only choose the
// format, the decoder and the file. Each iteration starts with an empty result, so allocating and
// freeing the pixels is part of both measurements.
constexpr int kWidth = 1366, kHeight = 800;
using Bytes = std::vector<unsigned char>;

// A painted-scene stand-in: gradients, soft discs and a little grain.
Bytes scenePixels()
{
    Bytes rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    uint32_t seed = 7;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Unsigned arithmetic wraps by definition, and the fixed seed makes the grain, and so
            // the encoded input, the same in every run.
            seed = seed * 1103515245u + 12345u;
            // Four bits of the seed give 0 to 15, so the grain runs from -8 to 7.
            int grain = static_cast<int>((seed >> 16) & 15) - 8;
            // Discs of radius 90 repeat in 300 x 260 tiles, the first centred at x = 150, y = 130.
            int dx = x % 300 - 150, dy = y % 260 - 130;
            int disc = dx * dx + dy * dy < 90 * 90 ? 60 : 0;
            unsigned char *p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
            auto clamp = [](int v) { return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v); };
            p[0] = clamp(60 + x * 120 / kWidth + disc + grain);
            p[1] = clamp(40 + y * 150 / kHeight + grain);
            p[2] = clamp(140 - y * 100 / kHeight + disc / 2 + grain);
        }
    return rgb;
}

struct MemoryReader {
    // Borrowed, so the bytes must outlive the read.
    const Bytes *data;
    size_t position;
};

void readMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto *in = static_cast<MemoryReader *>(png_get_io_ptr(png));
    // Subtracting keeps the comparison free of overflow, because position never passes the size.
    // png_error does not return: it jumps to the setjmp in decodeBarePng, so the copy below is not
    // reached.
    if (count > in->data->size() - in->position)
        png_error(png, "end of data");
    std::memcpy(out, in->data->data() + in->position, count);
    in->position += count;
}

void appendMemory(png_structp png, png_bytep data, png_size_t length)
{
    auto *out = static_cast<Bytes *>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

Bytes encodePng(const Bytes &rgb)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendMemory, nullptr);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kHeight; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgb[static_cast<size_t>(y) * kWidth * 3]));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes encodeJpeg(const Bytes &rgb)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and zero size, libjpeg allocates the output itself and grows it as
    // needed.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space to be set already, and resets the quality, so jpeg_set_quality has to
    // follow it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kImageEncodeQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&rgb[static_cast<size_t>(cinfo.next_scanline) * kWidth * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Flushes the last data and sets the final buffer and size, so both may be read only after
    // this.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    // Destroying the compressor leaves the output buffer to the caller, who frees it once it is
    // copied.
    std::free(buffer);
    return out;
}

const Bytes &pngFile()
{
    // Encoded once, on the first call. The benchmarks evaluate this as an argument, before the
    // timed loop begins.
    static const Bytes file = encodePng(scenePixels());
    return file;
}

const Bytes &jpegFile()
{
    static const Bytes file = encodeJpeg(scenePixels());
    return file;
}

// The shortest libpng road to R, G, B, 255 pixels.
bool decodeBarePng(const Bytes &file, std::unique_ptr<uint32_t[]> &pixels)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{&file, 0};
    std::vector<png_bytep> rows;
    // libpng errors raised below come back here. The reader and rows are declared earlier so that
    // the jump skips no destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readMemory);
    png_read_info(png, info);
    // Widens each pixel from three bytes to four, with 255 last. It must precede
    // png_read_update_info, which applies it to the row layout.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    // Plain new leaves the pixels uninitialised, where make_unique would spend time zeroing 1366 *
    // 800 * 4 = 4,371,200 bytes.
    pixels.reset(new uint32_t[static_cast<size_t>(width) * height]);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(pixels.get() + static_cast<size_t>(y) * width);
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// The shortest libjpeg road to R, G, B, 255 pixels.
bool decodeBareJpeg(const Bytes &file, std::unique_ptr<uint32_t[]> &pixels)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), file.size());
    jpeg_read_header(&cinfo, TRUE);
    // A libjpeg-turbo extension that writes 255 as the fourth byte. It goes between reading the
    // header, which sets the default colour space, and starting the decompression.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    pixels.reset(new uint32_t[static_cast<size_t>(cinfo.output_width) * cinfo.output_height]);
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and picks the next
    // row.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(pixels.get() + static_cast<size_t>(cinfo.output_scanline) * cinfo.output_width);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_destroy_decompress(&cinfo);
    return true;
}

void engineDecode(benchmark::State &state, int format, const Bytes &file)
{
    for (auto _ : state) {
        KImageData image;
        if (!decodeImageData(image, format, file.data(), file.size()))
            state.SkipWithError("decode failed");
        // Keeps the compiler from discarding a decode whose result is otherwise unused.
        benchmark::DoNotOptimize(image.pixels);
    }
}

// Taking the decoder as a function pointer lets both bare decoders run in the same loop.
void bareDecode(benchmark::State &state, bool (*decode)(const Bytes &, std::unique_ptr<uint32_t[]> &),
                const Bytes &file)
{
    for (auto _ : state) {
        std::unique_ptr<uint32_t[]> pixels;
        if (!decode(file, pixels))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(pixels.get());
    }
}

void BM_PngEngine(benchmark::State &state)
{
    engineDecode(state, K_IMAGE_PNG, pngFile());
}

void BM_PngBareLibpng(benchmark::State &state)
{
    bareDecode(state, decodeBarePng, pngFile());
}

void BM_JpegEngine(benchmark::State &state)
{
    engineDecode(state, K_IMAGE_JPG, jpegFile());
}

void BM_JpegBareLibjpeg(benchmark::State &state)
{
    bareDecode(state, decodeBareJpeg, jpegFile());
}

} // namespace

BENCHMARK(BM_PngEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngBareLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegBareLibjpeg)->Unit(benchmark::kMillisecond);
