#include "engine/window/window_picture.h"

#include "engine/image/KImageData.h"
#include "engine/window/d3d/KWindowD3D9.h"
#include "engine/window/gl/KWindowGL.h"

#include <algorithm>

std::unique_ptr<uint32_t[]> readWindowPicture(KWindow *window, int &width, int &height)
{
    width = height = 0;
    if (auto *gl = dynamic_cast<KWindowGL *>(window))
        return gl->readPicture(width, height);
    auto *d3d9 = dynamic_cast<KWindowD3D9 *>(window);
    KImageData image;
    if (!d3d9 || !d3d9->getBackBufferAsImage(image, d3d9->getActualWidth(), d3d9->getActualHeight()) ||
        !image.pixels)
        return nullptr;
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[image.pixelCount()]);
    std::copy(image.pixels, image.pixels + image.pixelCount(), pixels.get());
    width = image.width;
    height = image.height;
    return pixels;
}
