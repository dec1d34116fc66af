#pragma once
// libjpeg source and destination managers over memory buffers, and an error
// manager that turns libjpeg's fatal errors into a jump back to the caller.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

struct JpegErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

// Installs the error manager on a (de)compression object; fatal errors are
// logged as "Jpeg: library error: ..." and jump to errors.jump.
jpeg_error_mgr *initJpegErrors(JpegErrorManager &errors);

// Reads the whole buffer; asked for more it warns of a premature end and
// supplies an end-of-image marker.
void setJpegMemorySource(j_decompress_ptr cinfo, const unsigned char *data, size_t size);

// Writes into out, which grows as the compressor needs.
struct JpegMemoryDestination {
    jpeg_destination_mgr pub;
    std::vector<unsigned char> *out;
};
void setJpegMemoryDestination(j_compress_ptr cinfo, JpegMemoryDestination &destination,
                              std::vector<unsigned char> &out, size_t initialSize);
