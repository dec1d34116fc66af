/*
 * Plays one named effect through instances fetched from the sound manager, which this class points
 * to but does not delete. AddFile collects them, Play starts one at random, and Stop and
 * ApplyMasterVolume go through them all. Each of these picks the music or the sample pointer of an
 * instance by testing music first.
 */
#include "framework/media/sound/CSoundEvent.h"

#include "framework/common/media/CMusicInstanceDidor.h"
#include "framework/common/media/CSoundInstanceDidor.h"
#include "framework/common/media/CSoundManagerBase.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/media/sound/sound_numbers.h"

namespace QVCommon {

namespace {

constexpr int kSingleVoice = -1;

} // namespace

CSoundEvent::CSoundEvent(CSoundManagerBase &manager, const std::wstring &name,
                         const SoundEventParameters &parameters)
    : m_manager(manager), m_name(name), m_parameters(parameters)
{
}

void CSoundEvent::AddFile(const std::wstring &path)
{
    const SoundEventParameters &p = m_parameters;
    Instance instance{nullptr, nullptr, path};
    if (p.stream)
        instance.music = m_manager.GetMusic(p.scope, path, 0, p.loop);
    else
        instance.sound = m_manager.GetSound(p.scope, path, path, 0, p.loop, p.once == kSingleVoice ? 1 : p.once);
    // A file for which the manager gives nothing is left out, so elsewhere a null music pointer
    // means that sound can be used.
    if (instance.sound || instance.music)
        m_instances.push_back(instance);
}

void CSoundEvent::Play(double screenPan)
{
    if (m_instances.empty())
        return;
    const Instance &chosen = m_instances[static_cast<size_t>(Random()) % m_instances.size()];
    // A dynamic event with pan 0.5 at screenPan -1 gets -0.5, which reaches a sample as -50; a
    // stream returns before any pan is set.
    const double pan = m_parameters.dynamic ? m_parameters.pan * screenPan : m_parameters.pan;
    if (m_parameters.once == kSingleVoice && (chosen.music ? chosen.music->IsPlaying() : chosen.sound->IsPlaying()))
        return;
    if (chosen.music) {
        chosen.music->Play(0.0f);
        return;
    }
    chosen.sound->SetPan(InstancePan(pan));
    chosen.sound->Play();
}

void CSoundEvent::Stop()
{
    for (const Instance &instance : m_instances) {
        if (instance.music)
            instance.music->Stop(0.0f);
        else
            instance.sound->Stop();
    }
}

void CSoundEvent::ApplyMasterVolume(double masterVolume)
{
    if (masterVolume >= 0.0)
        m_masterVolume = masterVolume;
    // A master volume of 80 and an event volume of 0.5 give 40.
    const int volume = InstanceVolume(m_masterVolume * m_parameters.volume);
    for (const Instance &instance : m_instances) {
        if (instance.music)
            instance.music->SetVolume(volume);
        else
            instance.sound->SetVolume(volume);
    }
}

} // namespace QVCommon
