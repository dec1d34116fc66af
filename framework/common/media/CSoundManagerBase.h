#pragma once
// The sound manager as the application core needs it: it owns every sound and
// music instance by name, ticks them, pauses and resumes them by group masks,
// and reaches the whole sound system through one instance without a file. The
// media layer above derives the full manager from it (see media_factory.h).
#include <map>
#include <memory>
#include <string>

namespace QVCommon {

class CMusicInstanceDidor;
class CSoundInstanceBase;
class CSoundInstanceDidor;

class CSoundManagerBase {
public:
    CSoundManagerBase();
    // Deletes every instance, then shuts the sound system down.
    virtual ~CSoundManagerBase();
    CSoundManagerBase(const CSoundManagerBase &) = delete;
    CSoundManagerBase &operator=(const CSoundManagerBase &) = delete;

    // The instance registered under name; a new one made from the other
    // arguments when there is none. Nothing is loaded here.
    CSoundInstanceDidor *GetSound(int group, const std::wstring &name, const std::wstring &path, int volume,
                                  bool looped, int voices);
    // The same for music; the name is the music file's path.
    CMusicInstanceDidor *GetMusic(int group, const std::wstring &name, int volume, bool looped);

    // Called on every second fixed tick; every tenth call tells each instance
    // that 200 ms have passed.
    virtual void Update();
    // Pauses every instance of the groups in mask, holding it by that mask.
    virtual void PauseGroups(int mask);
    // Lifts the mask from every instance of the groups in mask; those that no
    // other mask holds play again.
    virtual void ResumeGroups(int mask);
    // Volumes 0-100 for all music and all sounds.
    virtual void SetGlobalVolume(int musicVolume, int soundVolume);

    // The instance without a file through which the sound system is reached.
    CSoundInstanceBase *GetEngineAccessInstance();

    // The mark the application keeps around PauseGroups and ResumeGroups.
    bool IsAllPaused() const { return m_allPaused; }
    void SetAllPaused(bool allPaused) { m_allPaused = allPaused; }

protected:
    // Make the instances GetSound and GetMusic hand out; tests make recording
    // ones instead.
    virtual std::unique_ptr<CSoundInstanceDidor> NewSound(int group, const std::wstring &name,
                                                          const std::wstring &path, int volume, bool looped,
                                                          int voices);
    virtual std::unique_ptr<CMusicInstanceDidor> NewMusic(int group, const std::wstring &name, int volume,
                                                          bool looped);

    std::map<std::wstring, std::unique_ptr<CSoundInstanceDidor>> m_sounds;
    std::map<std::wstring, std::unique_ptr<CMusicInstanceDidor>> m_music;

private:
    std::unique_ptr<CSoundInstanceDidor> m_systemInstance;
    int m_updateCount = 0;
    bool m_allPaused = false;
};

} // namespace QVCommon
