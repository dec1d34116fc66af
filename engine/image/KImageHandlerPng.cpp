/*
 * Reads PNG data into R, G, B, A pixels and writes it back through libpng, with both files held in
 * memory. On reading, rewriteCgbiPng looks at the data first and may supply a standard copy;
 * libpng's transforms are then set so that its output fits four bytes a pixel, and
 * restoreCgbiPixels works on the result if the copy was used. libpng errors jump to the setjmp in
 * decodeWithLibpng or encodeWithLibpng, which returns false, and the decoder or encoder object in
 * the calling method frees libpng's structures. The caller's record or output is set after libpng
 * has succeeded.
 */
#include "engine/image/KImageHandlerPng.h"

#include "engine/core/log.h"
#include "engine/image/image_bytes.h"
#include "engine/image/png_cgbi.h"

#include <cstring>
#include <png.h>

namespace {

// Must not return, because libpng cannot go on after an error; the jump lands in the setjmp made
// on the same png struct.
void onError(png_structp png, png_const_charp message)
{
    logMessage("PNG: library error: %s", message);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp message)
{
    logMessage("PNG: library warning: %s", message);
}

struct MemoryInput {
    const unsigned char *data;
    size_t size;
    size_t position = 0;
};

// position stays at or below size, so the subtraction cannot wrap. With 100 bytes and position 90,
// a request for 10 is served and one for 11 raises the error.
void readFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto *in = static_cast<MemoryInput *>(png_get_io_ptr(png));
    size_t available = in->size - in->position;
    if (count > available) // libpng would go on with bytes that were never filled in
        png_error(png, "unexpected end of data");
    std::memcpy(out, in->data + in->position, count);
    in->position += count;
}

// Everything that must survive a longjmp out of libpng lives here, not in
// the frame that calls setjmp.
struct PngDecoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemoryInput input{nullptr, 0};
    KImageData image;
    std::vector<png_bytep> rows;
    bool filler = false;

    ~PngDecoder() { png_destroy_read_struct(&png, &info, nullptr); }

    bool start(const unsigned char *data, size_t size)
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
        if (!png) {
            logMessage("PNG: k_png_create_read_struct failed to initialize for decoding");
            return false;
        }
        info = png_create_info_struct(png);
        if (!info) {
            logMessage("PNG: k_png_create_info_struct failed to initialize for decoding");
            return false;
        }
        input = {data, size};
        // libpng keeps the address of input, so the decoder must not move while it reads.
        png_set_read_fn(png, &input, readFromMemory);
        // Larger sides make png_read_info fail, before pixel memory is allocated.
        png_set_user_limits(png, kImageMaxSide, kImageMaxSide);
        return true;
    }

    // Called under setjmp: libpng errors come back as a longjmp.
    bool readHeader()
    {
        png_read_info(png, info);
        int colourType = png_get_color_type(png, info);
        int depth = png_get_bit_depth(png, info);
        bool transparency = png_get_valid(png, info, PNG_INFO_tRNS);
        if (depth == 16)
            png_set_strip_16(png);
        if (depth < 8)
            png_set_packing(png);
        if (colourType == PNG_COLOR_TYPE_PALETTE)
            png_set_palette_to_rgb(png);
        if (colourType == PNG_COLOR_TYPE_GRAY) {
            if (depth < 8)
                png_set_expand_gray_1_2_4_to_8(png);
            png_set_gray_to_rgb(png);
        }
        if (transparency)
            png_set_tRNS_to_alpha(png);
        // Opaque pictures get their alpha byte from libpng, straight into the pixel array.
        filler = !(colourType & PNG_COLOR_MASK_ALPHA) && !transparency;
        if (filler)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        // From here the getters describe the pixels libpng will deliver, while colourType and
        // depth above describe the file.
        png_read_update_info(png, info);

        int outDepth = png_get_bit_depth(png, info);
        // libpng counts the filler as a channel, but it is not real alpha: an opaque RGB file
        // reports 4 and becomes 3, so hasAlpha ends up false.
        int channels = png_get_channels(png, info) - (filler ? 1 : 0);
        if (outDepth != 8) {
            logMessage("PNG: unsupported bit depth (%d)", outDepth);
            return false;
        }
        // Grey with alpha is not converted above, so it arrives here with two channels and is
        // refused.
        if (channels != 3 && channels != 4) {
            logMessage("PNG: unsupported number of channels (%d)", channels);
            return false;
        }
        png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
        if (!checkDecodedSize("PNG", width, height) ||
            !allocateImageData(image, static_cast<int32_t>(width), static_cast<int32_t>(height)))
            return false;
        image.hasAlpha = channels == 4;
        rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            rows[y] = reinterpret_cast<png_bytep>(image.pixels + static_cast<size_t>(y) * width);
        return true;
    }
};

// Needs a successful start() first, since the jump buffer lives inside d.png. After an error
// setjmp returns a second time, with a nonzero value.
bool decodeWithLibpng(PngDecoder &d)
{
    if (setjmp(png_jmpbuf(d.png)))
        return false;
    if (!d.readHeader())
        return false;
    png_read_image(d.png, d.rows.data());
    return true;
}

struct PngEncoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<unsigned char> out;
    std::vector<png_bytep> rows;

    ~PngEncoder() { png_destroy_write_struct(&png, &info); }

    static void write(png_structp png, png_bytep data, png_size_t length)
    {
        auto *self = static_cast<PngEncoder *>(png_get_io_ptr(png));
        self->out.insert(self->out.end(), data, data + length);
    }
    // A vector has nothing to flush, but a null pointer here would make libpng use its own flush,
    // which expects a FILE.
    static void flush(png_structp) {}
};

bool encodeWithLibpng(PngEncoder &e, const KImageData &record)
{
    if (setjmp(png_jmpbuf(e.png)))
        return false;
    png_set_write_fn(e.png, &e, PngEncoder::write, PngEncoder::flush);
    png_set_IHDR(e.png, e.info, record.width, record.height, 8,
                 record.hasAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(e.png, e.info);
    // Has to follow png_write_info, which fixes the colour type and channel count that the filler
    // setting builds on.
    if (!record.hasAlpha) // the alpha byte of every pixel is left out of the file
        png_set_filler(e.png, 0, PNG_FILLER_AFTER);
    png_write_image(e.png, e.rows.data());
    png_write_end(e.png, e.info);
    return true;
}

} // namespace

bool KImageHandlerPng::decodeImage(const unsigned char *data, size_t size, KImageData &record)
{
    // Declared before the decoder so that it outlives it: for a rewritten file, data points into
    // this vector.
    std::vector<unsigned char> standard;
    CgbiScan scan = rewriteCgbiPng(data, size, standard);
    if (scan == CgbiScan::kBroken)
        return false;
    if (scan == CgbiScan::kCgbi) {
        data = standard.data();
        size = standard.size();
    }
    PngDecoder decoder;
    if (!decoder.start(data, size) || !decodeWithLibpng(decoder))
        return false;
    if (scan == CgbiScan::kCgbi)
        restoreCgbiPixels(decoder.image);
    record = std::move(decoder.image);
    return true;
}

bool KImageHandlerPng::encodeImage(unsigned char *&data, size_t &size, const KImageData &record, int)
{
    if (!checkEncodable("PNG", record))
        return false;
    PngEncoder encoder;
    encoder.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!encoder.png) {
        logMessage("PNG: k_png_create_write_struct failed to initialize for encoding");
        return false;
    }
    encoder.info = png_create_info_struct(encoder.png);
    if (!encoder.info) {
        logMessage("PNG: k_png_create_info_struct failed to initialize for encoding");
        return false;
    }
    encoder.out.reserve(record.pixelCount() + 4096);
    encoder.rows.resize(record.height);
    // libpng reads the rows straight from the record, which must stay unchanged until
    // encodeWithLibpng returns.
    for (int32_t y = 0; y < record.height; ++y)
        encoder.rows[y] = reinterpret_cast<png_bytep>(record.pixels + static_cast<size_t>(y) * record.width);
    if (!encodeWithLibpng(encoder, record))
        return false;
    handOver(encoder.out, data, size);
    return true;
}
