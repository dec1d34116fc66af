#pragma once
// One named sound effect of the game, loaded on demand and freed again after
// some silence. The sound manager owns the instances, ticks them and pauses
// them by group masks; CSoundInstanceDidor implements this over the engine.
#include <string>

namespace QVCommon {

class CSoundInstanceBase {
public:
    virtual ~CSoundInstanceBase() = default;

    // The groups (bits) the instance belongs to.
    virtual int GetGroup() = 0;
    virtual void AddPauseMask(int mask) = 0;
    // Removes one hold of the mask.
    virtual void RemovePauseMask(int mask) = 0;
    virtual bool HasPauseMasks() = 0;
    // Milliseconds of game time since the last call.
    virtual void Update(int elapsed) = 0;
    // Loads the engine sound; true when it is (or already was) loaded.
    virtual bool Load() = 0;
    virtual void Unload() = 0;
    // -100 (left) to 100 (right); kept as given, limited when applied.
    virtual void SetPan(int pan) = 0;
    virtual int GetPan() = 0;
    // 0-100.
    virtual void SetVolume(int volume) = 0;
    virtual int GetVolume() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool IsLooped() = 0;
    // Whether it played when last looked at; refreshed every few updates.
    virtual bool IsPlaying() = 0;
    virtual bool IsPaused() = 0;
    virtual bool IsLoaded() = 0;
    virtual const std::wstring &GetName() = 0;
    virtual const std::wstring &GetPath() = 0;
    virtual bool HasLoadFailed() = 0;

    // The whole sound system rather than this instance: the sound manager
    // calls these through one instance that has no file.
    virtual void InitSoundSystem() = 0;
    // Stops the streaming thread, frees every engine sound and releases the
    // output.
    virtual void ShutdownSoundSystem() = 0;
    // Percentages that scale every music stream and every sound effect.
    virtual void SetGlobalVolume(int musicVolume, int soundVolume) = 0;
};

} // namespace QVCommon
