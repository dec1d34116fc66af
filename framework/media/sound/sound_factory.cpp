/*
 * Fills two entries of the media factory: one creates a new CSoundManager on each call, the other
 * is CSoundController's own creation function.
 */
#include "framework/media/sound/sound_factory.h"

#include "framework/common/media/media_factory.h"
#include "framework/media/sound/CSoundController.h"
#include "framework/media/sound/CSoundManager.h"

namespace QVCommon {

void AddSoundToMediaFactory(MediaFactory &factory)
{
    factory.createSoundManager = []() -> CSoundManagerBase * { return new CSoundManager; };
    factory.createSoundController = &CSoundController::CreateForApplication;
}

} // namespace QVCommon
