#pragma once
// The engine sound behind a sound or music instance, with what both kinds
// keep about it: the file the first load found, whether the last load failed,
// whether it played when last looked at, and how long it has been silent.
#include <functional>
#include <memory>
#include <string>

class KSound;

namespace QVCommon {

class CEngineSoundHolder {
public:
    // Opens the engine sound from the file an earlier load found.
    using Reopen = std::function<bool(KSound &sound, const std::string &file)>;
    // Searches for the file and opens the engine sound from it; the file that
    // was read, or an empty string.
    using Search = std::function<std::string(KSound &sound)>;

    CEngineSoundHolder();
    ~CEngineSoundHolder();
    CEngineSoundHolder(const CEngineSoundHolder &) = delete;
    CEngineSoundHolder &operator=(const CEngineSoundHolder &) = delete;

    // True at once when loaded. Otherwise makes a new engine sound and opens
    // it (the search only before the first success); a failure deletes it and
    // marks the load failed.
    bool Load(const Reopen &reopen, const Search &search);
    // Deleting the engine sound stops and frees it.
    void Unload();
    KSound *Get() const { return m_sound.get(); }
    bool HasLoadFailed() const { return m_loadFailed; }

    // The playing flag, as last refreshed from the engine.
    bool IsPlaying() const { return m_sound && m_playing; }
    void SetPlaying() { m_playing = true; }
    bool RefreshPlaying();

    // Counts the update, refreshing the playing flag on every period-th one,
    // and frees the engine sound once it has been silent (neither playing nor
    // paused) for longer than 10 seconds.
    void Update(int elapsed, int refreshPeriod, bool paused);
    void ResetIdleTime() { m_idleTime = 0; }

private:
    std::string m_resolvedPath;
    bool m_loadFailed = false;
    int m_updateCount = 0;
    int m_idleTime = 0;
    bool m_playing = false;
    std::unique_ptr<KSound> m_sound;
};

} // namespace QVCommon
