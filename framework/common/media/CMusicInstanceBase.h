#pragma once
// One music file of the game, played as a stream that fades in and out. The
// sound manager owns the instances, ticks them and pauses them by group
// masks; CMusicInstanceDidor implements this over the engine.
#include <string>

namespace QVCommon {

class CMusicInstanceBase {
public:
    virtual ~CMusicInstanceBase() = default;

    // The groups (bits) the instance belongs to.
    virtual int GetGroup() = 0;
    virtual void AddPauseMask(int mask) = 0;
    // Removes one hold of the mask.
    virtual void RemovePauseMask(int mask) = 0;
    virtual bool HasPauseMasks() = 0;
    // Milliseconds of game time since the last call; also one fade step.
    virtual void Update(int elapsed) = 0;
    // Opens the stream; true when it is (or already was) open.
    virtual bool Load() = 0;
    virtual void Unload() = 0;
    // The volume (0-100) a fade-in ends at; nothing is heard before the next
    // ApplyVolume.
    virtual void SetVolume(int volume) = 0;
    virtual int GetVolume() = 0;
    // The volume the stream is heard at now.
    virtual void ApplyVolume(int volume) = 0;
    // Fade steps are volume points per update: positive fades in, 0 plays at
    // the target volume at once.
    virtual void Play(float fadeStep) = 0;
    // A negative step fades out from the target volume, 0 stops at once.
    virtual void Stop(float fadeStep) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Whether it played when last looked at; refreshed every few updates.
    virtual bool IsPlaying() = 0;
    // Asks the engine now whether the stream plays, and remembers the answer.
    virtual bool RefreshPlaying() = 0;
    virtual bool IsPaused() = 0;
    virtual bool IsLoaded() = 0;
    virtual bool IsLooped() = 0;
    // Also the music file's path.
    virtual const std::wstring &GetName() = 0;
    virtual bool HasLoadFailed() = 0;
    // Seconds into the stream; 0 while it is not loaded.
    virtual float GetPosition() = 0;
};

} // namespace QVCommon
