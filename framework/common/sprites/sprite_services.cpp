/*
 * Gives sprite code its resource manager and the quitting state, looking the application up afresh
 * whenever it is needed.
 */
#include "framework/common/sprites/sprite_services.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"

namespace QVCommon {

namespace {
// Only borrowed: nothing here deletes it, so whoever sets one must clear it before destroying it.
ResourceManager *g_resources = nullptr;
} // namespace

ResourceManager *GetSpriteResources()
{
    if (g_resources)
        return g_resources;
    QvAppBaseDidor *application = GetAppBase();
    return application ? application->GetResourceManager() : nullptr;
}

void SetSpriteResources(ResourceManager *resources)
{
    g_resources = resources;
}

bool IsApplicationQuitting()
{
    QvAppBaseDidor *application = GetAppBase();
    return application && application->IsQuitting();
}

} // namespace QVCommon
