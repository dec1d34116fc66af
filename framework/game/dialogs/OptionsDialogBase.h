#pragma once
// The framework's half of the options dialog: four sliders (0 sound,
// 1 ambience, 2 music volume, 3 gamma) and four buttons (0 custom-cursor
// switch, 1 full-screen switch, 2 close, 3 credits) that the game's dialog
// creates and lays out. Every change goes into the selected profile and takes
// effect at once; a released volume slider that was moved plays one test
// sound of its kind at the new volume; the two switches save the profile
// list and its CRC files. The static setters are the program's one place
// where the selected profile's audio, gamma and cursor settings change.
#include "framework/common/ui/UISlider.h"
#include "framework/game/dialogs/CGameDialogBase.h"

#include <string>
#include <vector>

namespace QVCommon {
class CSoundInstanceBase;
}

namespace QVGame {

class OptionsDialogBase : public CGameDialogBase, public QVCommon::IUISliderListener {
public:
    enum Button { kCustomCursor = 0, kFullScreen = 1, kClose = 2, kCredits = 3 };
    enum Slider { kSound = 0, kAmbience = 1, kMusic = 2, kGamma = 3 };
    static constexpr int kButtonPlaces = 8;
    static constexpr int kSliderPlaces = 4;

    OptionsDialogBase(const std::wstring &name, IGameDialogListener *listener);
    ~OptionsDialogBase() override;

    // Without a selected profile they store and apply nothing (getters: 0, false).
    static void SetSoundVolume(int volume);
    static void SetAmbientVolume(int volume);
    static void SetMusicVolume(int volume);
    static void SetCustomCursors(bool custom);
    static int GetSoundVolume();
    static int GetAmbientVolume();
    static int GetMusicVolume();
    static int GetGamma();
    static bool GetCustomCursors();
    static bool GetFullscreen();

    // The test sounds under "sfx/sound/".
    virtual void LoadTestSounds();
    // Sound, ambience and music test sounds from these files (group -1, one voice).
    void CreateTestSounds(const std::wstring &sound, const std::wstring &ambience, const std::wstring &music);
    // Every slider with the dialog's visibility; the game's dialog calls it from its drawing.
    void DrawSliders(QVCommon::Graphics *g);

    void OnAddedToManager() override;
    void MouseMove(int px, int py) override;
    void MouseDown(int px, int py, int button, int clicks) override;
    // Buttons, then the switches (each saves the profile list), else the sliders.
    void MouseUp(int px, int py, int button, int clicks) override;
    void MouseDrag(int px, int py) override;
    void OnButtonPressed(int id) override;
    void OnCancelKey() override { PressButtonFromKey(kClose); }
    void OnSliderChanged(int id, double value) override;

    const std::vector<QVCommon::UISlider *> &GetSliders() const { return m_sliders; }
    const std::vector<QVCommon::CSoundInstanceBase *> &GetTestSounds() const { return m_testSounds; }

protected:
    QVCommon::UIButton *Place(int id) const;
    // Flips a switch between checked and normal, with the click sound at its centre.
    void FlipSwitch(QVCommon::UIButton &button);
    // The full-screen switch, or the message box where no window mode exists.
    void SwitchFullScreen(QVCommon::UIButton &button);

    std::vector<QVCommon::UISlider *> m_sliders;          // owned; null until filled
    std::vector<QVCommon::CSoundInstanceBase *> m_testSounds; // the sound manager's
    bool m_releaseMark = false;
};

} // namespace QVGame
