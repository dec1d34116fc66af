/*
 * Maps a file name to a format number and runs the codec that belongs to such a number. A handler
 * is created per call and destroyed on return, so nothing is kept between calls. An unknown
 * format, including the -1 from getImageFormat, yields no handler and ends as false.
 */
#include "engine/image/image_codecs.h"

#include "engine/image/KImageHandlerBmp.h"
#include "engine/image/KImageHandlerGif.h"
#include "engine/image/KImageHandlerJpg.h"
#include "engine/image/KImageHandlerPng.h"
#include "engine/image/KImageHandlerTga.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

namespace {

std::unique_ptr<KImageHandler> createHandler(int format)
{
    switch (format) {
    case K_IMAGE_BMP:
        return std::make_unique<KImageHandlerBmp>();
    case K_IMAGE_JPG:
        return std::make_unique<KImageHandlerJpg>();
    case K_IMAGE_TGA:
        return std::make_unique<KImageHandlerTga>();
    case K_IMAGE_PNG:
        return std::make_unique<KImageHandlerPng>();
    case K_IMAGE_GIF:
        return std::make_unique<KImageHandlerGif>();
    default:
        return nullptr;
    }
}

} // namespace

int getImageFormat(const char *name)
{
    if (!name)
        return -1;
    // Characters past the first 259 are ignored, so an extension beyond them is not found.
    std::string lower(name, strnlen(name, 259));
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The last dot counts: "a.b.PNG" gives ".png" and so 3.
    size_t dot = lower.rfind('.');
    if (dot == std::string::npos)
        return -1;
    // The order must match the KImageFormat values, as the index is returned as the format.
    static const char *const extensions[] = {".bmp", ".jpg", ".tga", ".png", ".gif"};
    std::string extension = lower.substr(dot);
    for (int format = 0; format < 5; ++format)
        if (extension == extensions[format])
            return format;
    return -1;
}

bool decodeImageData(KImageData &record, int format, const unsigned char *data, size_t size)
{
    std::unique_ptr<KImageHandler> handler = createHandler(format);
    return handler && data && handler->decodeImage(data, size, record);
}

bool encodeImageData(const KImageData &record, int format, unsigned char *&data, size_t &size)
{
    std::unique_ptr<KImageHandler> handler = createHandler(format);
    return handler && handler->encodeImage(data, size, record, kImageEncodeQuality);
}
