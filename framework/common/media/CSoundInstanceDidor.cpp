#include "framework/common/media/CSoundInstanceDidor.h"

#include "engine/core/log.h"
#include "engine/sound/KSound.h"
#include "framework/common/media/sound_file_search.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace QVCommon {

namespace {

constexpr int kDefaultVoices = 4;
constexpr int kSoundRefreshPeriod = 10; // updates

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

bool CSoundInstanceDidor::Load()
{
    if (IsLoaded())
        return true;
    // The engine counts voices in 16 bits.
    const int voices = static_cast<int16_t>(m_voices);
    const bool loaded = m_engine.Load(
        [&](KSound &sound, const std::string &file) {
            return sound.loadSample(file.c_str(), m_volume, m_looped, voices);
        },
        [&](KSound &sound) {
            // Archives match names as written, so doubled separators go.
            std::wstring platformPath = GetPlatformPath(m_path);
            ReplaceAll(platformPath, L"//", L"/");
            return LoadFirstSoundCandidate(
                {WStringToString(platformPath), WStringToString(m_path)}, {".wav", ".ogg", ""},
                [&](const std::string &candidate, unsigned char *bytes, size_t size) {
                    return sound.loadSampleFromMemory(bytes, size, CandidateType(candidate), m_volume, m_looped,
                                                      voices);
                });
        });
    if (!loaded) {
        logMessage("[CSoundInstanceDidor::Load] !!! Unable to load sound '%ls'.", m_path.c_str());
        return false;
    }
    // Volume, loop and voices went in with the load.
    GetEngineSound()->setPan(EnginePan(m_pan));
    return true;
}

void CSoundInstanceDidor::Update(int elapsed)
{
    m_engine.Update(elapsed, kSoundRefreshPeriod, m_paused);
}

void CSoundInstanceDidor::SetPan(int pan)
{
    m_pan = pan;
    if (KSound *sound = GetEngineSound())
        sound->setPan(EnginePan(pan));
}

void CSoundInstanceDidor::SetVolume(int volume)
{
    m_volume = volume;
    KSound *sound = GetEngineSound();
    if (!sound)
        return;
    sound->setVolume(volume);
    if (sound->isLoaded())
        sound->updateVolume();
}

void CSoundInstanceDidor::Play()
{
    // A file that failed is not searched for again on every play.
    if (!IsLoaded() && (HasLoadFailed() || !Load()))
        return;
    KSound *sound = GetEngineSound();
    m_engine.ResetIdleTime();
    sound->playSample();
    m_stopped = false;
    // Whatever state the engine sound was in, it now plays unpaused.
    sound->setPaused(true);
    sound->setPaused(false);
    m_engine.SetPlaying();
}

void CSoundInstanceDidor::Stop()
{
    if (KSound *sound = GetEngineSound()) {
        m_stopped = true;
        sound->stopSample();
    }
}

void CSoundInstanceDidor::Pause()
{
    if (m_paused || !m_engine.RefreshPlaying())
        return;
    m_paused = true;
    GetEngineSound()->setPaused(true);
}

void CSoundInstanceDidor::Resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    // Unlike Play, a resume tries a failed file again.
    if (m_stopped || !Load())
        return;
    KSound *sound = GetEngineSound();
    if (!sound->isPlaying())
        sound->setPaused(false);
    m_engine.ResetIdleTime();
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
