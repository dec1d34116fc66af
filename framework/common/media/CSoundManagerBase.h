#pragma once
// The operations of the sound manager that the application core calls. The
// media layer above derives the real manager from it; this base plays
// nothing, so every operation does nothing (see media_factory.h).
namespace QVCommon {

class CSoundManagerBase {
public:
    virtual ~CSoundManagerBase() = default;

    // Called on every second fixed tick.
    virtual void Update() {}
    // Pauses (resumes) every sound and music instance of the groups in mask.
    virtual void PauseGroups(int mask) { (void)mask; }
    virtual void ResumeGroups(int mask) { (void)mask; }
    // Volumes 0-100 for all music and all sounds.
    virtual void SetGlobalVolume(int musicVolume, int soundVolume)
    {
        (void)musicVolume;
        (void)soundVolume;
    }

    // The mark the application keeps around PauseGroups and ResumeGroups.
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }

private:
    bool m_paused = false;
};

} // namespace QVCommon
