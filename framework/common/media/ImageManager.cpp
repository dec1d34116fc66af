/*
 * Creates images for the shared cache and edits the pixel arrays of images already made. GetImage
 * gives the cache a callback that builds either an empty image or one from a file. Colour changes
 * and mirroring go through ChangePixels, which edits the array in place and then reports the
 * change to the image. Rotation and scaling can alter the dimensions, so they build a separate
 * array and pass it on with SetBits. The editing functions use no state of the manager and do
 * nothing to a null image.
 */
#include "framework/common/media/ImageManager.h"

#include "engine/core/log.h"
#include "engine/image/image_codecs.h"
#include "framework/common/media/QvImageDidor.h"
#include "framework/common/media/image_pixel_operations.h"

#include <cmath>
#include <cstring>

namespace QVCommon {

ImageRef ImageManager::GetImage(bool quality, const std::wstring &path, const std::wstring &variant, bool withAlpha,
                                bool *created)
{
    // Only path and variant form the key. quality and withAlpha matter only when the callback
    // runs, so callers that need both forms of one file must give them different variants.
    return m_cache.Lookup(path, variant, created, [&] {
        return !path.empty() && path[0] == L'!' ? CreateEmptyImage() : CreateImageFromFile(quality, path, withAlpha);
    });
}

ImageRef ImageManager::GetImageDefault(const std::wstring &path, const std::wstring &variant)
{
    return GetImage(true, path, variant, true);
}

CImageBase *ImageManager::CreateImageFromFile(bool quality, const std::wstring &path, bool withAlpha)
{
    auto *image = new QvImageDidor;
    // Set before loading, so that the setting is already in place when LoadFromFile runs.
    image->SetHighQuality(quality);
    if (!image->LoadFromFile(path, withAlpha)) {
        delete image;
        return nullptr;
    }
    return image;
}

CImageBase *ImageManager::CreateEmptyImage()
{
    return new QvImageDidor;
}

namespace {

// Changes the pixel array in place; nothing for a null image or one whose
// pixels cannot be had.
template <typename Change>
void ChangePixels(CImageBase *image, Change change)
{
    uint32_t *pixels = image ? image->GetBits() : nullptr;
    if (!pixels)
        return;
    change(pixels, image->GetWidth(), image->GetHeight());
    // Must follow the edit: the image learns only from this call that its array was written to
    // directly.
    image->BitsChanged();
}

} // namespace

void ImageManager::Colorize(CImageBase *image, const std::array<int, 4> &colour)
{
    ChangePixels(image, [&](uint32_t *pixels, int width, int height) {
        // Widened before multiplying, so that the product is not formed in int.
        ColorizePixels(pixels, static_cast<size_t>(width) * height, colour.data());
    });
}

void ImageManager::MirrorX(CImageBase *image)
{
    ChangePixels(image, MirrorPixelsX);
}

void ImageManager::MirrorY(CImageBase *image)
{
    ChangePixels(image, MirrorPixelsY);
}

void ImageManager::ShiftHue(CImageBase *image, int offset)
{
    ChangePixels(image, [&](uint32_t *pixels, int width, int height) {
        ShiftHuePixels(pixels, static_cast<size_t>(width) * height, offset);
    });
}

bool ImageManager::RotateImage(CImageBase *image, int degrees)
{
    if (!image) {
        logMessage("QVCommon::ImageManager::RotateImage :ERROR: NULL Pointer Passed ");
        return false;
    }
    if (degrees != 90 && degrees != 180 && degrees != 270) {
        logMessage("QVCommon::ImageManager::CreateRotatedImage :Warning: Attempt to call  with invalid rotation: %d",
                   degrees);
        return false;
    }
    const uint32_t *pixels = image->GetBits();
    if (!pixels)
        return false;
    // The source is still the image's own array, so the result goes to a separate buffer and
    // SetBits waits until the turn is done. A quarter turn makes 200 x 100 into 100 x 200.
    std::vector<uint32_t> rotated;
    int width = 0, height = 0;
    RotatePixels(pixels, image->GetWidth(), image->GetHeight(), degrees, rotated, width, height);
    image->SetBits(rotated.data(), width, height);
    return true;
}

CImageBase *ImageManager::ScaleImage(CImageBase *image, float scaleX, float scaleY)
{
    if (!image) {
        logMessage("QVCommon::ImageManager::ScaleImage :ERROR: Attempting to pass NULL Pointer");
        return nullptr;
    }
    const int width = image->GetWidth(), height = image->GetHeight();
    // An image without a size is not asked for its pixels; the null pointer then leads to the
    // common error exit.
    const uint32_t *pixels = width > 0 && height > 0 ? image->GetBits() : nullptr;
    // The products are checked before they become sizes: a scale at or
    // below 0, or one that makes the copy empty or too large, is refused.
    const float newWidth = static_cast<float>(width) * scaleX;
    const float newHeight = static_cast<float>(height) * scaleY;
    // Compared as floats, because converting a float too large for the integer type is undefined.
    // A width of 3 scaled by 0.25 gives 0.75 and is refused; by 0.5 it gives 1.5, which is cut to
    // 1 below. A NaN scale fails the comparisons too.
    const bool inRange = scaleX > 0.0f && scaleY > 0.0f && newWidth >= 1.0f && newHeight >= 1.0f &&
                         newWidth <= static_cast<float>(kImageMaxSide) && newHeight <= static_cast<float>(kImageMaxSide);
    KImageData copy;
    // The order matters: the casts run only once inRange holds, and the copy is allocated only
    // after every other check has passed.
    if (!pixels || !inRange || !isAcceptedImageSize(static_cast<int32_t>(newWidth), static_cast<int32_t>(newHeight)) ||
        !allocateImageData(copy, width, height)) {
        logMessage("QVCommon::ImageManager::ScaleImage :ERROR: ScaleX: %f ScaleY: %f ImageWidth: %d ImageHeight: %d "
                   "Bits %X",
                   static_cast<double>(scaleX), static_cast<double>(scaleY), width, height,
                   static_cast<unsigned>(reinterpret_cast<uintptr_t>(pixels)));
        return nullptr;
    }
    // The rescaler works on the data it is given, so it gets a copy and the source image, which
    // may be shared through the cache, stays as it was.
    std::memcpy(copy.pixels, pixels, copy.pixelCount() * sizeof(uint32_t));
    copy.hasAlpha = true;
    rescaleImageData(copy, static_cast<int32_t>(newWidth), static_cast<int32_t>(newHeight));
    CImageBase *scaled = CreateEmptyImage();
    scaled->SetBits(copy.pixels, copy.width, copy.height);
    return scaled;
}

} // namespace QVCommon
