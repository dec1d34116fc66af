/*
 * Turns what a window last drew into a pixel array owned by the caller. readWindowPicture finds
 * the concrete renderer by dynamic_cast; an OpenGL window reads its own picture, while both
 * Direct3D windows go through readBackBuffer.
 */
#include "engine/window/window_picture.h"

#include "engine/image/KImageData.h"
#include "engine/window/d3d/KWindowD3D.h"
#include "engine/window/d3d/KWindowD3D9.h"
#include "engine/window/gl/KWindowGL.h"

#include <algorithm>

namespace {

// Either Direct3D window gives its picture through its back-buffer capture.
template <class Direct3DWindow>
std::unique_ptr<uint32_t[]> readBackBuffer(Direct3DWindow &window, int &width, int &height)
{
    KImageData image;
    if (!window.getBackBufferAsImage(image, window.getActualWidth(), window.getActualHeight()) || !image.pixels)
        return nullptr;
    // The result is a separate copy, so it stays valid after image ends with this function.
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[image.pixelCount()]);
    std::copy(image.pixels, image.pixels + image.pixelCount(), pixels.get());
    width = image.width;
    height = image.height;
    return pixels;
}

} // namespace

std::unique_ptr<uint32_t[]> readWindowPicture(KWindow *window, int &width, int &height)
{
    // Cleared first, so a null window or an unknown renderer leaves 0 x 0 beside the null result.
    width = height = 0;
    if (auto *gl = dynamic_cast<KWindowGL *>(window))
        return gl->readPicture(width, height);
    if (auto *d3d9 = dynamic_cast<KWindowD3D9 *>(window))
        return readBackBuffer(*d3d9, width, height);
    if (auto *d3d8 = dynamic_cast<KWindowD3D *>(window))
        return readBackBuffer(*d3d8, width, height);
    return nullptr;
}
