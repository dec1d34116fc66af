#pragma once
// A sound effect over the engine's sound object: the file is decoded whole
// into several voices on the first play, so that the effect can overlap
// itself, and freed again once it has been silent for more than 10 seconds.
#include "framework/common/media/CEngineSoundHolder.h"
#include "framework/common/media/CPauseMasks.h"
#include "framework/common/media/CSoundInstanceBase.h"

#include <string>

namespace QVCommon {

class CSoundInstanceDidor : public CSoundInstanceBase {
public:
    // The path may leave out the extension (".wav", then ".ogg" are tried);
    // 0 voices means 4.
    CSoundInstanceDidor(int group, const std::wstring &name, const std::wstring &path, int volume, bool looped,
                        int voices);

    int GetGroup() override { return m_group; }
    void AddPauseMask(int mask) override { m_pauseMasks.Add(mask); }
    void RemovePauseMask(int mask) override { m_pauseMasks.Remove(mask); }
    bool HasPauseMasks() override { return m_pauseMasks.Any(); }
    void Update(int elapsed) override;
    bool Load() override;
    void Unload() override { m_engine.Unload(); }
    void SetPan(int pan) override;
    int GetPan() override { return m_pan; }
    void SetVolume(int volume) override;
    int GetVolume() override { return m_volume; }
    void Play() override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    bool IsLooped() override { return m_looped; }
    bool IsPlaying() override { return m_engine.IsPlaying(); }
    bool IsPaused() override { return m_paused; }
    bool IsLoaded() override { return m_engine.Get() != nullptr; }
    const std::wstring &GetName() override { return m_name; }
    const std::wstring &GetPath() override { return m_path; }
    bool HasLoadFailed() override { return m_engine.HasLoadFailed(); }

    void InitSoundSystem() override;
    void ShutdownSoundSystem() override;
    void SetGlobalVolume(int musicVolume, int soundVolume) override;

protected:
    KSound *GetEngineSound() const { return m_engine.Get(); }

private:
    int m_group;
    CPauseMasks m_pauseMasks;
    std::wstring m_name;
    std::wstring m_path;
    bool m_looped;
    int m_volume;
    int m_pan = 0;
    int m_voices;
    bool m_paused = false;
    bool m_stopped = true;
    CEngineSoundHolder m_engine;
};

} // namespace QVCommon
