/*
 * Compresses a raster to JPEG bytes in memory with libjpeg, one row at a time. encodeJpeg owns a
 * JpegWrite and installs the error handler; runLibjpeg does the library calls and is where a
 * libjpeg error jumps back to. Since everything that needs freeing lives in the JpegWrite, its
 * destructor cleans up after success and failure alike.
 */
#include "tools/assetgen/JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace assetgen {
namespace {

struct JpegWrite {
    jpeg_compress_struct cinfo{};
    struct Errors {
        // Must stay the first member: libjpeg hands back a pointer to pub, and fail casts it to
        // Errors to reach the jump buffer.
        jpeg_error_mgr pub;
        jmp_buf jump;
    } errors;
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // Kept here and not as a local of runLibjpeg, because longjmp would skip a local vector's
    // destructor.
    std::vector<JSAMPLE> row;

    ~JpegWrite()
    {
        jpeg_destroy_compress(&cinfo);
        // jpeg_mem_dest allocates this buffer with malloc, and destroying the compressor does not
        // release it.
        std::free(buffer);
    }

    // libjpeg requires that error_exit does not return, hence the jump.
    static void fail(j_common_ptr cinfo) { longjmp(reinterpret_cast<Errors *>(cinfo->err)->jump, 1); }
};

bool runLibjpeg(JpegWrite &w, const Raster &raster, const JpegLayout &layout)
{
    // Returns 0 when the jump target is set, and 1 when fail jumps here from one of the calls
    // below.
    if (setjmp(w.errors.jump))
        return false;
    jpeg_create_compress(&w.cinfo);
    jpeg_mem_dest(&w.cinfo, &w.buffer, &w.size);
    w.cinfo.image_width = raster.width;
    w.cinfo.image_height = raster.height;
    int components = layout.colour == JpegColour::kGrey ? 1 : layout.colour == JpegColour::kCmyk ? 4 : 3;
    w.cinfo.input_components = components;
    w.cinfo.in_color_space = layout.colour == JpegColour::kGrey   ? JCS_GRAYSCALE
                             : layout.colour == JpegColour::kCmyk ? JCS_CMYK
                                                                : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; quality and progression come
    // afterwards because this call would overwrite them.
    jpeg_set_defaults(&w.cinfo);
    jpeg_set_quality(&w.cinfo, layout.quality, TRUE);
    if (layout.progressive)
        jpeg_simple_progression(&w.cinfo);
    jpeg_start_compress(&w.cinfo, TRUE);
    w.row.resize(static_cast<size_t>(raster.width) * components);
    for (int y = 0; y < raster.height; ++y) {
        for (int x = 0; x < raster.width; ++x) {
            Rgba p = raster.get(x, y);
            JSAMPLE *s = &w.row[static_cast<size_t>(x) * components];
            if (layout.colour == JpegColour::kGrey) {
                s[0] = p.r;
            } else if (layout.colour == JpegColour::kCmyk) {
                s[0] = 255 - p.r, s[1] = 255 - p.g, s[2] = 255 - p.b, s[3] = 0;
            } else {
                s[0] = p.r, s[1] = p.g, s[2] = p.b;
            }
        }
        JSAMPROW rows[1] = {w.row.data()};
        jpeg_write_scanlines(&w.cinfo, rows, 1);
    }
    // Flushes the last data; buffer and size are complete only after this.
    jpeg_finish_compress(&w.cinfo);
    return true;
}

} // namespace

bool encodeJpeg(const Raster &raster, const JpegLayout &layout, std::vector<uint8_t> &out, std::string &error)
{
    JpegWrite w;
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // an error.
    w.cinfo.err = jpeg_std_error(&w.errors.pub);
    w.errors.pub.error_exit = JpegWrite::fail;
    if (!runLibjpeg(w, raster, layout)) {
        error = "libjpeg failed to encode";
        return false;
    }
    out.assign(w.buffer, w.buffer + w.size);
    return true;
}

} // namespace assetgen
