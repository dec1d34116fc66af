/*
 * Keeps sounds and music in two maps keyed by name and runs each bulk operation over both through
 * one helper. GetSound and GetMusic fill the maps on demand through the virtual NewSound and
 * NewMusic; Update, PauseGroups and ResumeGroups then walk whatever is registered. One further
 * instance with empty name and path, held outside the maps, starts the sound system, carries the
 * global volumes and performs the shutdown, so it has to outlast the registered instances.
 */
#include "framework/common/media/CSoundManagerBase.h"

#include "framework/common/media/CMusicInstanceDidor.h"
#include "framework/common/media/CSoundInstanceDidor.h"

namespace QVCommon {

namespace {

constexpr int kInstanceUpdatePeriod = 10; // calls of Update
constexpr int kInstanceElapsed = 200;     // milliseconds: ten calls, one every 20 ms

// Sounds first, then music.
template <typename Sounds, typename Music, typename Visit> void ForEachInstance(Sounds &sounds, Music &music, Visit visit)
{
    for (auto &entry : sounds)
        visit(*entry.second);
    for (auto &entry : music)
        visit(*entry.second);
}

} // namespace

CSoundManagerBase::CSoundManagerBase()
    : m_systemInstance(std::make_unique<CSoundInstanceDidor>(0, L"", L"", 100, false, 1))
{
    m_systemInstance->InitSoundSystem();
}

CSoundManagerBase::~CSoundManagerBase()
{
    // As members, the maps would be destroyed only after this body, and so after the shutdown.
    // Clearing them here lets the instances go while the sound system is still up.
    m_sounds.clear();
    m_music.clear();
    m_systemInstance->ShutdownSoundSystem();
}

CSoundInstanceDidor *CSoundManagerBase::GetSound(int group, const std::wstring &name, const std::wstring &path,
                                                 int volume, bool looped, int voices)
{
    // operator[] adds a null entry for an unknown name, which is filled below. For a known name
    // the other arguments are ignored: asking again with another volume or path changes nothing.
    auto &instance = m_sounds[name];
    if (!instance)
        instance = NewSound(group, name, path, volume, looped, voices);
    return instance.get();
}

CMusicInstanceDidor *CSoundManagerBase::GetMusic(int group, const std::wstring &name, int volume, bool looped)
{
    auto &instance = m_music[name];
    if (!instance)
        instance = NewMusic(group, name, volume, looped);
    return instance.get();
}

std::unique_ptr<CSoundInstanceDidor> CSoundManagerBase::NewSound(int group, const std::wstring &name,
                                                                 const std::wstring &path, int volume, bool looped,
                                                                 int voices)
{
    return std::make_unique<CSoundInstanceDidor>(group, name, path, volume, looped, voices);
}

std::unique_ptr<CMusicInstanceDidor> CSoundManagerBase::NewMusic(int group, const std::wstring &name, int volume,
                                                                 bool looped)
{
    return std::make_unique<CMusicInstanceDidor>(group, name, volume, looped);
}

void CSoundManagerBase::Update()
{
    // The count rises before the test, so the first nine calls do nothing and the tenth reports
    // 200 ms.
    if (++m_updateCount % kInstanceUpdatePeriod != 0)
        return;
    ForEachInstance(m_sounds, m_music, [](auto &instance) { instance.Update(kInstanceElapsed); });
}

void CSoundManagerBase::PauseGroups(int mask)
{
    ForEachInstance(m_sounds, m_music, [mask](auto &instance) {
        // One shared bit is enough: group 6 is hit by mask 2. The mask is recorded as given, not
        // cut down to the shared bits.
        if (instance.GetGroup() & mask) {
            instance.AddPauseMask(mask);
            instance.Pause();
        }
    });
}

void CSoundManagerBase::ResumeGroups(int mask)
{
    ForEachInstance(m_sounds, m_music, [mask](auto &instance) {
        if (instance.GetGroup() & mask) {
            instance.RemovePauseMask(mask);
            if (!instance.HasPauseMasks())
                instance.Resume();
        }
    });
}

void CSoundManagerBase::SetGlobalVolume(int musicVolume, int soundVolume)
{
    m_systemInstance->SetGlobalVolume(musicVolume, soundVolume);
}

CSoundInstanceBase *CSoundManagerBase::GetEngineAccessInstance()
{
    return m_systemInstance.get();
}

} // namespace QVCommon
