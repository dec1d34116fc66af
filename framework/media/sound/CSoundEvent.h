#pragma once
// One named sound effect of the sound design: its files as instances of the
// sound manager (samples, or streams played as music), its loudness, pan,
// loop flag, group bits and how many copies of it may sound at once.
#include <string>
#include <vector>

namespace QVCommon {

class CMusicInstanceDidor;
class CSoundInstanceDidor;
class CSoundManagerBase;

struct SoundEventParameters {
    double volume = 0.0; // 1.0 plays at the master volume
    double pan = 0.0;    // -1 left to +1 right
    // -1: one voice that is not restarted while it sounds; 0: the engine's
    // four voices; n > 0: n voices.
    int once = 0;
    bool loop = false;
    bool dynamic = false; // the pan follows the screen x of the caller
    bool stream = false;  // files stream as music instead of loading whole
    int scope = 0;        // group bits of the instances: 1 game, 2 menu
};

class CSoundEvent {
public:
    struct Instance {
        CSoundInstanceDidor *sound; // exactly one of the two is set
        CMusicInstanceDidor *music;
        std::wstring path;
    };

    CSoundEvent(CSoundManagerBase &manager, const std::wstring &name, const SoundEventParameters &parameters);

    // Gets the instance of one file from the manager, which shares it with
    // every other event naming that file (the first one's settings win).
    void AddFile(const std::wstring &path);

    // Starts one of the files, chosen uniformly; screenPan (-1 at the left
    // screen edge, +1 at the right) scales the pan of a dynamic event.
    void Play(double screenPan);
    // Every instance stops at once.
    void Stop();

    // A negative volume keeps the master volume; the instances then get the
    // master volume (0-100) times the event's volume.
    void ApplyMasterVolume(double masterVolume);

    const std::wstring &GetName() const { return m_name; }
    const SoundEventParameters &GetParameters() const { return m_parameters; }
    const std::vector<Instance> &GetInstances() const { return m_instances; }

private:
    CSoundManagerBase &m_manager;
    std::wstring m_name;
    SoundEventParameters m_parameters;
    double m_masterVolume = 0.0;
    std::vector<Instance> m_instances;
};

} // namespace QVCommon
