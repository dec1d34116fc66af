#pragma once
// An ambient set: the soundscape of one scene or screen, its sounds scheduled
// on their own, with a state number that scene logic changes so that some
// sounds start only in certain situations.
#include "framework/media/sound/CAmbientSound.h"

#include <string>
#include <vector>

namespace QVCommon {

class CSoundManagerBase;

class CAmbientSet {
public:
    // The name is the ini file's path for sets from ini files, the requested
    // name for sets from the database; a name holding "0_menu" makes the
    // sounds menu sounds (group 2), others game sounds (group 1).
    CAmbientSet(CSoundManagerBase &manager, const std::wstring &name);
    CAmbientSet(const CAmbientSet &) = delete;
    CAmbientSet &operator=(const CAmbientSet &) = delete;

    // The set's sounds from now on; each gets its instance.
    void TakeSounds(std::vector<CAmbientSound> sounds);
    void PrepareSounds();
    void SetState(int state);
    // Every sound gets the set's volume.
    void ApplyVolume();
    void Stop();
    void Restart();
    // One 100 ms step of every sound.
    void Update();

    const std::wstring &GetName() const { return m_name; }
    CSoundManagerBase &GetManager() const { return m_manager; }
    std::vector<CAmbientSound> &GetSounds() { return m_sounds; }
    int GetState() const { return m_state; }
    float GetVolume() const { return m_volume; }
    void SetVolume(float volume) { m_volume = volume; }
    bool IsActive() const { return m_active; }
    void SetActive() { m_active = true; }

private:
    CSoundManagerBase &m_manager;
    std::vector<CAmbientSound> m_sounds;
    float m_volume = 0.0f;
    int m_state = 1;
    std::wstring m_name;
    bool m_active = false;
};

} // namespace QVCommon
