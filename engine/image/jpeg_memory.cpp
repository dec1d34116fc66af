/*
 * Connects libjpeg to memory and to the log. Decoding reads straight from the caller's bytes and
 * gets a made-up end-of-image marker when they run out; encoding writes into a vector that grows
 * as needed and is cut to length at the end. Fatal errors jump through JpegErrorManager::jump, so
 * the codec must have called setjmp on it before it calls libjpeg.
 */
#include "engine/image/jpeg_memory.h"

#include "engine/core/log.h"

#include <jerror.h>

namespace {

void errorExit(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    cinfo->err->format_message(cinfo, text);
    logMessage("Jpeg: library error: %s", text);
    // libjpeg requires this handler not to return. The cast relies on pub being the first member,
    // as err points at it.
    longjmp(reinterpret_cast<JpegErrorManager *>(cinfo->err)->jump, 1);
}

void outputMessage(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    cinfo->err->format_message(cinfo, text);
    logMessage("Jpeg: library warning: %s", text);
}

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void initSource(j_decompress_ptr) {}

// Runs when the data is used up. Returning TRUE with the marker lets a cut-off picture finish with
// what was decoded; FALSE would ask libjpeg to suspend.
boolean fillInputBuffer(j_decompress_ptr cinfo)
{
    std::fputs("jmem_src: fill_input_buffer: should not be called.\n", stderr);
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = kEndOfImage;
    cinfo->src->bytes_in_buffer = 2;
    return TRUE;
}

// Skipping past the end lands on the end-of-image marker at once, however
// far the skip asked to go.
void skipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr *src = cinfo->src;
    if (static_cast<size_t>(count) > src->bytes_in_buffer) {
        fillInputBuffer(cinfo);
        return;
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= static_cast<size_t>(count);
}

void termSource(j_decompress_ptr) {}

JpegMemoryDestination &destinationOf(j_compress_ptr cinfo)
{
    return *reinterpret_cast<JpegMemoryDestination *>(cinfo->dest);
}

void initDestination(j_compress_ptr cinfo)
{
    JpegMemoryDestination &d = destinationOf(cinfo);
    d.pub.next_output_byte = d.out->data();
    d.pub.free_in_buffer = d.out->size();
}

// A full buffer doubles; what was written stays in front.
boolean emptyOutputBuffer(j_compress_ptr cinfo)
{
    JpegMemoryDestination &d = destinationOf(cinfo);
    // libjpeg calls this with the buffer full, so its whole size is used: 4096 becomes 8192 with
    // 4096 free. The resize may move the storage, so the pointer is set anew.
    size_t used = d.out->size();
    d.out->resize(used * 2);
    d.pub.next_output_byte = d.out->data() + used;
    d.pub.free_in_buffer = d.out->size() - used;
    return TRUE;
}

void termDestination(j_compress_ptr cinfo)
{
    JpegMemoryDestination &d = destinationOf(cinfo);
    size_t count = d.out->size() - d.pub.free_in_buffer;
    std::fprintf(stderr, "jmem_dest: term_destination: datacount %li\n", static_cast<long>(count));
    d.out->resize(count);
}

} // namespace

jpeg_error_mgr *initJpegErrors(JpegErrorManager &errors)
{
    jpeg_error_mgr *err = jpeg_std_error(&errors.pub);
    err->error_exit = errorExit;
    err->output_message = outputMessage;
    return err;
}

// Call after jpeg_create_decompress, which sets up cinfo->mem; destroying cinfo frees the source.
// data is not copied and must outlast the decoding.
void setJpegMemorySource(j_decompress_ptr cinfo, const unsigned char *data, size_t size)
{
    auto *src = static_cast<jpeg_source_mgr *>(
        cinfo->mem->alloc_small(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(jpeg_source_mgr)));
    src->init_source = initSource;
    src->fill_input_buffer = fillInputBuffer;
    src->skip_input_data = skipInputData;
    src->resync_to_restart = jpeg_resync_to_restart;
    src->term_source = termSource;
    src->next_input_byte = data;
    src->bytes_in_buffer = size;
    cinfo->src = src;
}

// destination and out are kept by address and must outlast the compression. out gets at least 4096
// bytes, since doubling needs a nonzero start.
void setJpegMemoryDestination(j_compress_ptr cinfo, JpegMemoryDestination &destination,
                              std::vector<unsigned char> &out, size_t initialSize)
{
    out.resize(initialSize < 4096 ? 4096 : initialSize);
    destination.out = &out;
    destination.pub.init_destination = initDestination;
    destination.pub.empty_output_buffer = emptyOutputBuffer;
    destination.pub.term_destination = termDestination;
    cinfo->dest = &destination.pub;
}
