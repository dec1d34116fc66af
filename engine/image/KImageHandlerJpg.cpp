/*
 * Turns JPEG bytes into R, G, B, A pixel records and back through libjpeg. An error inside libjpeg
 * jumps to the setjmp in decodeWithLibjpeg or encodeWithLibjpeg, which then returns false, and the
 * destructor of the decoder or encoder object in the calling method still releases libjpeg's
 * memory. Decoding goes from header to pixel rows and moves the image into the caller's record at
 * the very end, so a failure leaves that record as it was.
 */
#include "engine/image/KImageHandlerJpg.h"

#include "engine/core/log.h"
#include "engine/image/image_bytes.h"
#include "engine/image/jpeg_memory.h"

namespace {

// The objects a longjmp out of libjpeg must not skip live outside the frame
// that calls setjmp.
struct JpegDecoder {
    // Zeroed so that jpeg_destroy_decompress finds a null memory manager and does nothing if
    // creation failed.
    jpeg_decompress_struct cinfo{};
    JpegErrorManager errors;
    KImageData image;

    // Set before jpeg_create_decompress, which keeps err, clears the rest and may itself report an
    // error. err points into this object, so the object must stay where it was built.
    JpegDecoder() { cinfo.err = initJpegErrors(errors); }
    ~JpegDecoder() { jpeg_destroy_decompress(&cinfo); }

    bool readHeader()
    {
        jpeg_read_header(&cinfo, TRUE);
        // Grey and colour pictures both come out as R, G, B, 255 straight into the pixel array.
        if (cinfo.out_color_space != JCS_GRAYSCALE && cinfo.out_color_space != JCS_RGB) {
            logMessage("Jpeg: unsupported number of color components (%d)", cinfo.num_components);
            return false;
        }
        cinfo.out_color_space = JCS_EXT_RGBA;
        return checkDecodedSize("Jpeg", cinfo.image_width, cinfo.image_height);
    }

    bool readPixels()
    {
        jpeg_start_decompress(&cinfo);
        if (!allocateImageData(image, static_cast<int32_t>(cinfo.output_width),
                               static_cast<int32_t>(cinfo.output_height)))
            return false;
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = reinterpret_cast<JSAMPROW>(image.pixels + static_cast<size_t>(cinfo.output_scanline) *
                                                                         cinfo.output_width);
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        return true;
    }
};

bool decodeWithLibjpeg(JpegDecoder &d, const unsigned char *data, size_t size)
{
    if (setjmp(d.errors.jump))
        return false;
    jpeg_create_decompress(&d.cinfo);
    setJpegMemorySource(&d.cinfo, data, size);
    return d.readHeader() && d.readPixels();
}

struct JpegEncoder {
    jpeg_compress_struct cinfo{};
    JpegErrorManager errors;
    JpegMemoryDestination destination;
    std::vector<unsigned char> out;

    JpegEncoder() { cinfo.err = initJpegErrors(errors); }
    ~JpegEncoder() { jpeg_destroy_compress(&cinfo); }
};

bool encodeWithLibjpeg(JpegEncoder &e, const KImageData &record, int quality)
{
    if (setjmp(e.errors.jump))
        return false;
    jpeg_create_compress(&e.cinfo);
    // One byte per pixel plus 4096 is a first guess, 14096 bytes for 100 x 100; the destination
    // grows when it fills.
    setJpegMemoryDestination(&e.cinfo, e.destination, e.out, record.pixelCount() + 4096);
    e.cinfo.image_width = static_cast<JDIMENSION>(record.width);
    e.cinfo.image_height = static_cast<JDIMENSION>(record.height);
    // The alpha byte of every pixel is skipped by libjpeg itself.
    e.cinfo.input_components = 4;
    e.cinfo.in_color_space = JCS_EXT_RGBX;
    // The defaults depend on in_color_space, so that comes first; they also set a quality of their
    // own, so jpeg_set_quality must follow.
    jpeg_set_defaults(&e.cinfo);
    jpeg_set_quality(&e.cinfo, quality, TRUE);
    jpeg_start_compress(&e.cinfo, TRUE);
    while (e.cinfo.next_scanline < e.cinfo.image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(record.pixels +
                                                  static_cast<size_t>(e.cinfo.next_scanline) * record.width);
        jpeg_write_scanlines(&e.cinfo, &row, 1);
    }
    // Writes out the last bytes and calls termDestination, which cuts out down to the encoded
    // length.
    jpeg_finish_compress(&e.cinfo);
    return true;
}

} // namespace

bool KImageHandlerJpg::decodeImage(const unsigned char *data, size_t size, KImageData &record)
{
    JpegDecoder decoder;
    if (!decodeWithLibjpeg(decoder, data, size))
        return false;
    decoder.image.hasAlpha = false;
    record = std::move(decoder.image);
    return true;
}

bool KImageHandlerJpg::encodeImage(unsigned char *&data, size_t &size, const KImageData &record, int quality)
{
    if (!checkEncodable("Jpeg", record))
        return false;
    JpegEncoder encoder;
    if (!encodeWithLibjpeg(encoder, record, quality))
        return false;
    handOver(encoder.out, data, size);
    return true;
}
