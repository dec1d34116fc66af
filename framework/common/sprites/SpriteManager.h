#pragma once
// The registry of sprites by name. Only image sprites are kept so far; the
// periodic updates, timers, videos and the idle purge do nothing yet.
#include "framework/common/sprites/CSpriteImage.h"

#include <map>
#include <memory>
#include <string>

namespace QVCommon {

class ImageManager;
class ResourceManager;

class SpriteManager {
public:
    virtual ~SpriteManager() = default;

    // Where image sprites find their pictures: the application's managers
    // unless set here (code that runs without the application object).
    void UseSources(ResourceManager *resources, ImageManager *images);

    // The image sprite registered under the name, made and registered when
    // missing; with load set its image is loaded at once.
    CSpriteImage *GetImageSprite(const std::wstring &name, bool load, bool isResourceId);

    void PurgeIdleSprites() {}
    // Every sprite lets its image go and loads it again when next asked (the
    // resources are about to be read again).
    void UnloadAllSprites();
    void Update() {}
    void UpdateTimers(int step) { (void)step; }
    void UpdateVideos(float step) { (void)step; }

private:
    std::map<std::wstring, std::unique_ptr<CSpriteImage>> m_images;
    ResourceManager *m_resources = nullptr;
    ImageManager *m_imageCache = nullptr;
};

} // namespace QVCommon
