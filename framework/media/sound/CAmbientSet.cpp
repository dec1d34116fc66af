/*
 * Passes each call on to the set's sounds, which do their own drawing and timing. SetVolume in the
 * header just stores a number; the sounds get it when ApplyVolume runs.
 */
#include "framework/media/sound/CAmbientSet.h"

namespace QVCommon {

CAmbientSet::CAmbientSet(CSoundManagerBase &manager, const std::wstring &name) : m_manager(manager), m_name(name) {}

void CAmbientSet::TakeSounds(std::vector<CAmbientSound> sounds)
{
    m_sounds = std::move(sounds);
    // The owner has to be set before PrepareSounds, because Prepare does nothing without one and
    // takes the manager and name from it.
    for (CAmbientSound &sound : m_sounds)
        sound.owner = this;
    PrepareSounds();
}

void CAmbientSet::PrepareSounds()
{
    for (CAmbientSound &sound : m_sounds)
        sound.Prepare();
}

void CAmbientSet::SetState(int state)
{
    m_state = state;
    for (CAmbientSound &sound : m_sounds)
        sound.SetSetState(state);
}

void CAmbientSet::ApplyVolume()
{
    for (CAmbientSound &sound : m_sounds)
        sound.ApplySetVolume(m_volume);
}

void CAmbientSet::Stop()
{
    for (CAmbientSound &sound : m_sounds)
        sound.Stop();
}

void CAmbientSet::Restart()
{
    for (CAmbientSound &sound : m_sounds)
        sound.Restart();
}

void CAmbientSet::Update()
{
    for (CAmbientSound &sound : m_sounds)
        sound.Update();
}

} // namespace QVCommon
