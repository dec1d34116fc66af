#pragma once
// The operations of the sound controller (sound design, music, ambience)
// that the application core and the controls call. The media layer above
// derives the real controller from it; this base has no audio, so it plays
// nothing.
#include <string>

namespace QVCommon {

class CSoundControllerBase {
public:
    virtual ~CSoundControllerBase() = default;

    // Every 10th tick unless audio is paused.
    virtual void Update() {}
    virtual void SetAmbientVolume(double volume) { (void)volume; }
    virtual void SetMusicVolume(int volume) { (void)volume; }
    virtual void SetSoundVolume(double volume) { (void)volume; }
    // Looks again whether the machine has an audio output device; the base
    // has no audio.
    virtual bool IsAudioAvailable() { return false; }
    // While suspended, Update does nothing.
    virtual void SetSuspended(bool suspended) { (void)suspended; }
    // Plays a sound event by name, panned by the screen x of its source.
    virtual void PlaySound(const std::wstring &eventName, int screenX) { (void)eventName; (void)screenX; }
    // Stops every playing instance of a sound event.
    virtual void StopSound(const std::wstring &eventName) { (void)eventName; }
};

} // namespace QVCommon
