#pragma once
// The image cache: one shared QvImageDidor per (path, variant), handed out as
// counted handles and deleted by the purge once nothing counts on it. Also the
// pixel operations with which the resource manager applies a manifest's
// colour and geometry changes, and a scaler for game code; these work on an
// image's pixel array and take no lock.
#include "framework/common/media/CImageBase.h"
#include "framework/common/media/SharedCache.h"

#include <array>
#include <string>

namespace QVCommon {

using ImageRef = SharedItemRef<CImageBase>;

class ImageManager {
public:
    ImageManager() = default;
    virtual ~ImageManager() = default;

    // The shared image of the key. created tells whether the entry is new; a
    // picture that cannot be loaded leaves an entry without object until a
    // purge. A path beginning with "!" gives an empty image and reads nothing.
    ImageRef GetImage(bool quality, const std::wstring &path, const std::wstring &variant, bool withAlpha,
                      bool *created = nullptr);
    // High quality, with alpha.
    ImageRef GetImageDefault(const std::wstring &path, const std::wstring &variant);
    // Deletes the images nothing counts on (every image with all).
    void PurgeUnused(bool all) { m_cache.PurgeUnused(all); }
    size_t GetEntryCount() const { return m_cache.GetEntryCount(); }

    // Null when the picture cannot be loaded.
    static CImageBase *CreateImageFromFile(bool quality, const std::wstring &path, bool withAlpha);
    static CImageBase *CreateEmptyImage();

    // c0 scales bits 16-23, c1 bits 8-15, c2 bits 0-7 and c3 the alpha.
    static void Colorize(CImageBase *image, const std::array<int, 4> &colour);
    static void MirrorX(CImageBase *image);
    static void MirrorY(CImageBase *image);
    static void ShiftHue(CImageBase *image, int offset);
    // 90, 180 or 270 degrees; false (image unchanged) for anything else.
    static bool RotateImage(CImageBase *image, int degrees);
    // A resampled copy owned by the caller, not cached; null when the image
    // has no pixels or a scale or the result is empty.
    static CImageBase *ScaleImage(CImageBase *image, float scaleX, float scaleY);

private:
    SharedCache<CImageBase> m_cache;
};

} // namespace QVCommon
