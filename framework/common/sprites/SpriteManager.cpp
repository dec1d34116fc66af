#include "framework/common/sprites/SpriteManager.h"

namespace QVCommon {

void SpriteManager::UseSources(ResourceManager *resources, ImageManager *images)
{
    m_resources = resources;
    m_imageCache = images;
}

CSpriteImage *SpriteManager::GetImageSprite(const std::wstring &name, bool load, bool isResourceId)
{
    std::unique_ptr<CSpriteImage> &sprite = m_images[name];
    if (!sprite)
        sprite = std::make_unique<CSpriteImage>(name, isResourceId, m_resources, m_imageCache);
    if (load)
        sprite->Load();
    return sprite.get();
}

void SpriteManager::UnloadAllSprites()
{
    for (auto &[name, sprite] : m_images)
        sprite->Unload();
}

} // namespace QVCommon
