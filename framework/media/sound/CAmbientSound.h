#pragma once
// One sound of an ambient set: what the set file says about it (lists of
// loudness, pan, start delay, pauses between repeats, whether it repeats, the
// set state it plays in, and the files to choose from), and its schedule while
// the set plays, counted in the ambient system's 100 ms steps.
#include "framework/media/sound/ambient_values.h"

#include <string>

namespace QVCommon {

class CAmbientSet;
class CSoundInstanceDidor;

class CAmbientSound {
public:
    enum PlayState { kWaiting = 0, kPlaying = 1, kStopped = 2 };

    CAmbientSound() = default;
    // A copy is the same sound, not yet prepared: no instance, nothing drawn.
    CAmbientSound(const CAmbientSound &other);
    CAmbientSound(CAmbientSound &&other) noexcept;
    CAmbientSound &operator=(const CAmbientSound &) = delete;
    CAmbientSound &operator=(CAmbientSound &&) = delete;
    // Frees the sample of its instance.
    ~CAmbientSound();

    // The definition, as the set files give it.
    CAmbientSet *owner = nullptr;
    std::wstring defaultFile; // when there are no file groups
    AmbientValueList volume;  // 1.0: the player's ambient volume
    AmbientValueList pan;     // -1 left to +1 right
    AmbientValueList pause;   // seconds before a repeat; a drawn 0 loops the sample itself
    AmbientValueList loop;    // non-zero: repeats after a pause each time it ends
    AmbientValueList state;   // the set state it starts in; -1 any
    AmbientValueList fade;    // read, without effect
    AmbientValueList delay;   // seconds before the first start
    AmbientFileGroups files;

    // Gets the sample instance from the owner's sound manager unless it has
    // one; the first time, the sound's values and file are drawn.
    void Prepare();
    // New loudness, pan and pause; with file groups a new file and instance.
    void Reschedule();
    // One 100 ms step while the set is current.
    void Update();
    // Makes it waiting again after the set stopped or played it.
    void Restart();
    void Stop();
    // Stops a playing sample whose state filter the new set state excludes.
    void SetSetState(int setState);
    // The owner's volume times the sound's, given to the instance.
    void ApplySetVolume(float setVolume);

    int GetPlayState() const { return m_playState; }
    CSoundInstanceDidor *GetInstance() const { return m_instance; }
    const std::wstring &GetCurrentFile() const { return m_currentFile; }
    float GetEffectiveVolume() const { return m_effectiveVolume; }

private:
    void Start();
    void ApplyEffectiveVolume();

    CSoundInstanceDidor *m_instance = nullptr; // the sound manager owns it
    int m_playState = kWaiting;
    float m_volume = 0.0f;
    float m_pan = 0.0f;
    float m_pauseLeft = 0.0f; // seconds
    bool m_loops = false;
    int m_stateFilter = -1;
    int m_setState = 1;
    float m_delayLeft = 0.0f; // seconds
    std::wstring m_currentFile;
    float m_setVolume = 0.0f;
    float m_effectiveVolume = 0.0f;
};

} // namespace QVCommon
