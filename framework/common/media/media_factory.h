#pragma once
// The media layer (sound manager, sound controller, video) stands above this
// framework core, yet the core creates them at start-up. The program installs
// creation functions from its top layer before start-up; without them the
// core creates the do-nothing bases.
namespace QVCommon {

class CSoundManagerBase;
class CSoundControllerBase;

struct MediaFactory {
    CSoundManagerBase *(*createSoundManager)() = nullptr;
    CSoundControllerBase *(*createSoundController)() = nullptr;
};

void SetMediaFactory(const MediaFactory &factory);
// A new object from the installed function, else the base.
CSoundManagerBase *CreateSoundManager();
CSoundControllerBase *CreateSoundController();

} // namespace QVCommon
