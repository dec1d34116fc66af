#pragma once
// The media layer (sound manager, sound controller, video) stands above this
// framework core, yet the core creates them at start-up. The program installs
// creation functions from its top layer before start-up; without them the
// core creates the do-nothing bases.
#include <string>

namespace QVCommon {

class CSoundManagerBase;
class CSoundControllerBase;
class CSpriteVideoBase;

struct MediaFactory {
    CSoundManagerBase *(*createSoundManager)() = nullptr;
    CSoundControllerBase *(*createSoundController)() = nullptr;

    // The video manager belongs to the sprite manager: made with it, given
    // the elapsed seconds every frame and deleted with it.
    void (*createVideoManager)() = nullptr;
    void (*updateVideoManager)(float seconds) = nullptr;
    void (*deleteVideoManager)() = nullptr;
    // A new, unloaded video sprite of (quality, name, clip, looped).
    CSpriteVideoBase *(*makeVideoSprite)(bool hq, const std::wstring &name, const std::wstring &clip,
                                         bool looped) = nullptr;
};

void SetMediaFactory(const MediaFactory &factory);
// A new object from the installed function, else the base.
CSoundManagerBase *CreateSoundManager();
CSoundControllerBase *CreateSoundController();
// The video manager's life through the installed functions; nothing without them.
void CreateVideoManager();
void UpdateVideoManager(float seconds);
void DeleteVideoManager();
// Null without the installed function.
CSpriteVideoBase *MakeVideoSprite(bool hq, const std::wstring &name, const std::wstring &clip, bool looped);

} // namespace QVCommon
