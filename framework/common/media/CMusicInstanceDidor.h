#pragma once
// A music file over the engine's sound object: an Ogg Vorbis stream that the
// engine's streaming thread decodes piecewise, with fades run by Update, and
// freed once it has been silent for more than 10 seconds.
#include "framework/common/media/CEngineSoundHolder.h"
#include "framework/common/media/CMusicInstanceBase.h"
#include "framework/common/media/CPauseMasks.h"

#include <string>

namespace QVCommon {

class CMusicInstanceDidor : public CMusicInstanceBase {
public:
    // The name is the music file's path; it may leave out ".ogg".
    CMusicInstanceDidor(int group, const std::wstring &name, int volume, bool looped);

    int GetGroup() override { return m_group; }
    void AddPauseMask(int mask) override { m_pauseMasks.Add(mask); }
    void RemovePauseMask(int mask) override { m_pauseMasks.Remove(mask); }
    bool HasPauseMasks() override { return m_pauseMasks.Any(); }
    void Update(int elapsed) override;
    bool Load() override;
    void Unload() override { m_engine.Unload(); }
    void SetVolume(int volume) override { m_volume = volume; }
    int GetVolume() override { return m_volume; }
    // A volume above 0 reaches the engine only while the application has the
    // focus, so that background windows stay quiet.
    void ApplyVolume(int volume) override;
    void Play(float fadeStep) override;
    void Stop(float fadeStep) override;
    void Pause() override;
    void Resume() override;
    bool IsPlaying() override { return m_engine.IsPlaying(); }
    bool RefreshPlaying() override { return m_engine.RefreshPlaying(); }
    bool IsPaused() override { return m_paused; }
    bool IsLoaded() override { return m_engine.Get() != nullptr; }
    bool IsLooped() override { return m_looped; }
    const std::wstring &GetName() override { return m_name; }
    bool HasLoadFailed() override { return m_engine.HasLoadFailed(); }
    float GetPosition() override;

protected:
    KSound *GetEngineSound() const { return m_engine.Get(); }

private:
    void StepFade();

    int m_group;
    CPauseMasks m_pauseMasks;
    std::wstring m_name;
    bool m_looped;
    int m_volume;
    float m_fadeLevel = 0.0f;
    float m_fadeStep = 0.0f;
    bool m_paused = false;
    bool m_stopped = true;
    CEngineSoundHolder m_engine;
};

} // namespace QVCommon
