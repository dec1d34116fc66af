#include "framework/common/sprites/CSpriteImage.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/resources/ResourceManager.h"

namespace QVCommon {

CSpriteImage::CSpriteImage(const std::wstring &name, bool isResourceId, ResourceManager *resources,
                           ImageManager *images)
    : m_name(name), m_isResourceId(isResourceId), m_resources(resources), m_images(images)
{
}

bool CSpriteImage::Load()
{
    if (m_image.Get())
        return true;
    QvAppBaseDidor *application = GetAppBase();
    if (m_isResourceId) {
        ResourceManager *resources = m_resources;
        if (!resources && application)
            resources = application->GetResourceManager();
        if (resources)
            m_image = resources->GetImage(m_name);
    } else {
        ImageManager *images = m_images;
        if (!images && application)
            images = application->GetImageManager();
        if (images)
            m_image = images->GetImageDefault(m_name, L"");
    }
    return m_image.Get() != nullptr;
}

uint32_t *CSpriteImage::GetPixels()
{
    return Load() ? m_image.Get()->GetBits() : nullptr;
}

int CSpriteImage::GetWidth()
{
    return Load() ? m_image.Get()->GetWidth() : 0;
}

int CSpriteImage::GetHeight()
{
    return Load() ? m_image.Get()->GetHeight() : 0;
}

} // namespace QVCommon
