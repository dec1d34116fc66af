#pragma once
// The operations of the sound controller (sound design, music, ambience)
// that the application core calls. The media layer above derives the real
// controller from it; this base has no audio, so it plays nothing.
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
    // Refreshes the audio-present flag from the output devices; the base has
    // no sound design, so it keeps the flag as it is.
    virtual void RefreshAudioPresent() {}
    // Plays a sound-design event panned by the screen x of its source.
    virtual void PlaySound(const std::wstring &eventName, int screenX) { (void)eventName, (void)screenX; }

    bool IsAudioPresent() const { return m_audioPresent; }
    bool IsPaused() const { return m_paused; }
    // While paused, Update does nothing.
    void SetPaused(bool paused) { m_paused = paused; }

protected:
    bool m_audioPresent = false;
    bool m_paused = false;
};

} // namespace QVCommon
