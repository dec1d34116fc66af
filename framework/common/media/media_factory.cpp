/*
 * Forwards the creation and upkeep of sound and video objects to one process-wide table of
 * function pointers. Each call tests its own entry, so a partly filled table works.
 */
#include "framework/common/media/media_factory.h"

#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/media/CSoundManagerBase.h"

namespace QVCommon {

namespace {
MediaFactory g_factory;
} // namespace

void SetMediaFactory(const MediaFactory &factory)
{
    // Replaces the whole table, so an entry left null here also drops a function installed
    // earlier. Objects already made are not touched.
    g_factory = factory;
}

CSoundManagerBase *CreateSoundManager()
{
    return g_factory.createSoundManager ? g_factory.createSoundManager() : new CSoundManagerBase;
}

CSoundControllerBase *CreateSoundController()
{
    return g_factory.createSoundController ? g_factory.createSoundController() : new CSoundControllerBase;
}

void CreateVideoManager()
{
    if (g_factory.createVideoManager)
        g_factory.createVideoManager();
}

void UpdateVideoManager(float seconds)
{
    if (g_factory.updateVideoManager)
        g_factory.updateVideoManager(seconds);
}

void DeleteVideoManager()
{
    if (g_factory.deleteVideoManager)
        g_factory.deleteVideoManager();
}

CSpriteVideoBase *MakeVideoSprite(bool hq, const std::wstring &name, const std::wstring &clip, bool looped)
{
    return g_factory.makeVideoSprite ? g_factory.makeVideoSprite(hq, name, clip, looped) : nullptr;
}

} // namespace QVCommon
