#pragma once
// The game's music as music events: at most one running event for the game
// and one for the menu, switched when the player enters and leaves the menus,
// paused for scripted moments, and saved as "name:index" of the game event.
// Every operation writes a trace line to standard error.
#include "framework/media/sound/CMusicEvent.h"
#include "framework/media/sound/music_definitions.h"

#include <map>
#include <optional>
#include <memory>
#include <string>

namespace QVCommon {

class CSoundManagerBase;

class CMusicSystem {
public:
    enum Mode {
        kModeInitial = 0, // before the first menu: only "survey_music" plays
        kModeGame = 1,
        kModeMenu = 2,
    };

    CMusicSystem(const std::wstring &path, CSoundManagerBase &manager);
    // Running events fade out.
    ~CMusicSystem();
    CMusicSystem(const CMusicSystem &) = delete;
    CMusicSystem &operator=(const CMusicSystem &) = delete;

    // Starts the event unless it is current already. Only in game mode,
    // except "survey_music"; "empty" or no name stops the game music. Asked
    // while the menu plays (a scene entered while the game loads behind the
    // menu), the game music starts when the game comes back.
    void PlayMusic(const std::wstring &name);
    // Every 100 ms of game time.
    void Update();
    // The game music fades out (remembered for FromMenu) and the menu music
    // starts from its beginning.
    void ToMenu();
    // The menu music fades out and the game music continues where it was
    // left, unless the remembered state is dropped; music asked for while the
    // menu played comes after it.
    void FromMenu(bool dropSavedState);
    // "name:index" of the game event in game mode, "menu" in menu mode, else empty.
    std::wstring GetStateString() const;
    // Switches to game mode and restarts the named event at the operation of
    // the index, from that operation's beginning.
    void RestoreStateFromString(const std::wstring &state);
    // Only the game music pauses, and only in game mode.
    void Pause();
    void Resume();
    void SetVolume(int volume);

    int GetMode() const { return m_mode; }
    // The running event of the current mode, or null.
    CMusicEvent *GetCurrentEvent() const;
    const MusicDefinitions &GetDefinitions() const { return m_definitions; }

private:
    CMusicEvent *CreateMusicEvent(int key, const std::wstring &name);
    void DeleteMusicEvent(int key);
    void ResetCurrentMusicEvent();
    // The current operation of the event under key fades out.
    void StopCurrentOperation(int key);
    // Leaves the menu music for the game music, restarted from its beginning.
    void ReturnToGameMode();

    CSoundManagerBase &m_manager;
    int m_mode = kModeInitial;
    int m_volume = 0;
    MusicDefinitions m_definitions;
    std::map<int, std::unique_ptr<CMusicEvent>> m_running;
    std::wstring m_savedState;
    std::optional<std::wstring> m_askedInMenu;
};

} // namespace QVCommon
