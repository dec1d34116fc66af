#include "framework/common/media/media_factory.h"

#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/media/CSoundManagerBase.h"

namespace QVCommon {

namespace {
MediaFactory g_factory;
} // namespace

void SetMediaFactory(const MediaFactory &factory)
{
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

} // namespace QVCommon
