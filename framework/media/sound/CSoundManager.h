#pragma once
// The sound manager of the game: every sample and music instance by name,
// handed out by the sound design, the music and the ambience, ticked, paused
// and resumed by group bits (1 game, 2 menu, 4 music a screen makes for
// itself) by the core it derives from.
#include "framework/common/media/CSoundManagerBase.h"

#include <string>

namespace QVCommon {

class CSoundManager : public CSoundManagerBase {
public:
    // Every instance goes before the base ends the streaming thread.
    ~CSoundManager() override;

    // The instance stored under name, or null; nothing is made.
    CSoundInstanceDidor *FindSound(const std::wstring &name) const;
    CMusicInstanceDidor *FindMusic(const std::wstring &name) const;
    // Deletes every instance of both kinds.
    void ReleaseAll();
};

} // namespace QVCommon
