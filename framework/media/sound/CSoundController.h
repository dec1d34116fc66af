#pragma once
// The one front end through which the game makes sound: sound events by name
// at a screen position, music events by name, the ambient set of the current
// scene, the three player volumes, the switch of music and ambience to the
// menu and back, and the saving of both under "Sound". Every operation looks
// for an audio output device first and does nothing without one, so a
// machine without sound runs silently.
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/common/xml/CProgressKeeper.h"

#include <memory>
#include <string>

namespace QVCommon {

class CAmbientSystem;
class CMusicSystem;
class CSoundDesign;
class CSoundManagerBase;

// Half the screen width: the x of a sound from the middle of the screen.
extern int g_soundCentreX;

class CSoundController : public CSoundControllerBase, public CProgressKeeper {
public:
    // The tables come from soundDesignFile, "sfx/ambient/" and "sfx/music.xml".
    CSoundController(CSoundManagerBase &manager, int screenWidth, const std::wstring &soundDesignFile);
    ~CSoundController() override;
    CSoundController(const CSoundController &) = delete;
    CSoundController &operator=(const CSoundController &) = delete;

    // The controller of the application object: its sound manager and screen
    // width, and "sound_design.xml" from the language folder, else the
    // invariant one, else "sfx/sound_design.xml".
    static CSoundControllerBase *CreateForApplication();

    bool IsAudioAvailable() override;
    // The name may hold "@" text macros. A name the design does not define
    // plays nothing.
    void PlaySound(const std::wstring &eventName, int screenX) override;
    void StopSound(const std::wstring &eventName) override;
    void StopAllSounds();
    void PlayMusic(const std::wstring &name);
    void PauseMusic();
    void ResumeMusic();
    void PlayAmbient(const std::wstring &name);
    void SetAmbientState(const std::wstring &name, int state);
    void SetSoundVolume(double volume) override;
    void SetMusicVolume(int volume) override;
    // Reaches the current set at once unless the application has paused audio.
    void SetAmbientVolume(double volume) override;
    // Every 100 ms of game time: ambience, then music.
    void Update() override;
    void SetSuspended(bool suspended) override;
    void ToMenu();
    // The game music and the scene's set come back, unless the state they
    // had is dropped (a game started anew).
    void FromMenu(bool dropSavedState);
    std::wstring GetCurrentAmbient();
    std::wstring GetMusicState();

    CSoundDesign *GetSoundDesign() const { return m_soundDesign.get(); }
    CMusicSystem *GetMusicSystem() const { return m_musicSystem.get(); }
    CAmbientSystem *GetAmbientSystem() const { return m_ambientSystem.get(); }
    bool IsSuspended() const { return m_suspended; }

    // "Sound" holds the string "Music" ("name:index" of the game music,
    // absent in the menu) and the ambient states.
    void Load(CDataContainer *node) override;
    void Save(CDataContainer *node) override;

private:
    std::unique_ptr<CSoundDesign> m_soundDesign;
    std::unique_ptr<CAmbientSystem> m_ambientSystem;
    std::unique_ptr<CMusicSystem> m_musicSystem;
    bool m_audioAvailable = false;
    bool m_suspended = false;
    double m_musicVolume = 0.0;
    double m_soundVolume = 0.0;
    double m_ambientVolume = 0.0;
};

} // namespace QVCommon
