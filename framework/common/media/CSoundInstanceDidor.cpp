#include "framework/common/media/CSoundInstanceDidor.h"

#include "engine/core/log.h"
#include "engine/sound/KSound.h"
#include "framework/common/media/instance_idle_time.h"
#include "framework/common/media/sound_file_search.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace QVCommon {

namespace {

constexpr int kDefaultVoices = 4;
constexpr int kPlayingRefreshPeriod = 10; // updates

// The engine's file type from the text after the candidate's last ".":
// WAV or Ogg Vorbis by its first letters, else none (which the engine refuses).
int CandidateType(const std::string &candidate)
{
    const char *dot = std::strrchr(candidate.c_str(), '.');
    if (dot && strncasecmp(dot, ".wav", 4) == 0)
        return KSound::kTypeWav;
    if (dot && strncasecmp(dot, ".ogg", 4) == 0)
        return KSound::kTypeOgg;
    return KSound::kTypeNone;
}

int EnginePan(int pan)
{
    return std::clamp(pan, -100, 100);
}

} // namespace

CSoundInstanceDidor::CSoundInstanceDidor(int group, const std::wstring &name, const std::wstring &path, int volume,
                                         bool looped, int voices)
    : m_group(group), m_name(name), m_path(path), m_looped(looped), m_volume(volume),
      m_voices(voices == 0 ? kDefaultVoices : voices)
{
}

CSoundInstanceDidor::~CSoundInstanceDidor()
{
    Unload();
}

bool CSoundInstanceDidor::LoadEngineSound()
{
    // The engine counts voices in 16 bits.
    const int voices = static_cast<int16_t>(m_voices);
    if (!m_resolvedPath.empty())
        return m_sound->loadSample(m_resolvedPath.c_str(), m_volume, m_looped, voices);

    std::wstring platformPath = GetPlatformPath(m_path);
    ReplaceAll(platformPath, L"//", L"/");
    m_resolvedPath = LoadFirstSoundCandidate(
        {WStringToString(platformPath), WStringToString(m_path)}, {".wav", ".ogg", ""},
        [&](const std::string &candidate, unsigned char *bytes, size_t size) {
            return m_sound->loadSampleFromMemory(bytes, size, CandidateType(candidate), m_volume, m_looped, voices);
        });
    return !m_resolvedPath.empty();
}

bool CSoundInstanceDidor::Load()
{
    if (m_sound)
        return true;
    m_sound = std::make_unique<KSound>();
    if (!LoadEngineSound()) {
        m_sound.reset();
        m_loadFailed = true;
        logMessage("[CSoundInstanceDidor::Load] !!! Unable to load sound '%ls'.", m_path.c_str());
        return false;
    }
    m_loadFailed = false;
    m_sound->setPan(EnginePan(m_pan));
    return true;
}

void CSoundInstanceDidor::Unload()
{
    if (!m_sound)
        return;
    m_sound->stopSample();
    m_sound->freeSound();
    m_sound.reset();
}

void CSoundInstanceDidor::RefreshPlaying()
{
    m_playing = m_sound && m_sound->isPlaying();
}

void CSoundInstanceDidor::Update(int elapsed)
{
    if (++m_updateCount % kPlayingRefreshPeriod == 0)
        RefreshPlaying();
    m_idleTime = m_playing || m_paused ? 0 : AddIdleTime(m_idleTime, elapsed);
    if (m_sound && m_idleTime > kIdleUnloadTime)
        Unload();
}

void CSoundInstanceDidor::SetPan(int pan)
{
    m_pan = pan;
    if (m_sound)
        m_sound->setPan(EnginePan(pan));
}

void CSoundInstanceDidor::SetVolume(int volume)
{
    m_volume = volume;
    if (!m_sound)
        return;
    m_sound->setVolume(volume);
    if (m_sound->isLoaded())
        m_sound->updateVolume();
}

void CSoundInstanceDidor::Play()
{
    // A file that failed is not searched for again on every play.
    if (!m_sound && (m_loadFailed || !Load()))
        return;
    m_idleTime = 0;
    m_sound->playSample();
    m_stopped = false;
    // Whatever state the engine sound was in, it now plays unpaused.
    m_sound->setPaused(true);
    m_sound->setPaused(false);
    m_playing = true;
}

void CSoundInstanceDidor::Stop()
{
    if (!m_sound)
        return;
    m_stopped = true;
    m_sound->stopSample();
}

void CSoundInstanceDidor::Pause()
{
    if (m_paused)
        return;
    RefreshPlaying();
    if (!m_playing)
        return;
    m_paused = true;
    m_sound->setPaused(true);
}

void CSoundInstanceDidor::Resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    if (m_stopped)
        return;
    // Unlike Play, a resume tries a failed file again.
    if (!m_sound && !Load())
        return;
    if (!m_sound->isPlaying())
        m_sound->setPaused(false);
    m_idleTime = 0;
}

bool CSoundInstanceDidor::IsPlaying()
{
    return m_sound && m_playing;
}

void CSoundInstanceDidor::InitSoundSystem()
{
    // The engine starts its sound system with the first engine sound.
}

void CSoundInstanceDidor::ShutdownSoundSystem()
{
    KSound::shutdownSoundSystem();
}

void CSoundInstanceDidor::SetGlobalVolume(int musicVolume, int soundVolume)
{
    KSound::setSoundVolumes(musicVolume, soundVolume);
}

} // namespace QVCommon
