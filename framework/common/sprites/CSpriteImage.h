#pragma once
// A sprite that shows one image, found by resource id through the resource
// manager or by file name through the image cache. The image is loaded on
// the first request for it and held until the sprite goes.
#include "framework/common/media/ImageManager.h"

#include <cstdint>
#include <string>

namespace QVCommon {

class ResourceManager;

class CSpriteImage {
public:
    // The sources may be null; the application's are used then.
    CSpriteImage(const std::wstring &name, bool isResourceId, ResourceManager *resources, ImageManager *images);
    virtual ~CSpriteImage() = default;

    // Loads the image when it is not yet; false when it cannot be had.
    bool Load();
    void Unload() { m_image.Release(); }
    // The image's pixel words (red in bits 0-7, alpha in 24-31), loading it
    // first; null when it cannot be loaded or decoded.
    uint32_t *GetPixels();
    // The image's size in pixels, 0 when it has none.
    int GetWidth();
    int GetHeight();
    const std::wstring &GetName() const { return m_name; }

private:
    std::wstring m_name;
    bool m_isResourceId;
    ResourceManager *m_resources;
    ImageManager *m_images;
    ImageRef m_image;
};

} // namespace QVCommon
