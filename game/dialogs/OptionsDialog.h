#pragma once
// The options ("Options"): music, sound and ambient volume and brightness
// sliders, the full-screen and custom-cursor check boxes (a click on a
// box's caption toggles it too), the narrator's voice between two arrows,
// OK and Credits. The sliders and boxes act at once as the framework's
// options do, with the game's own test sounds; the voice is stored only by
// OK. Over the pause menu the window stands 60 pixels higher.
#include "framework/game/dialogs/OptionsDialogBase.h"

namespace QVCommon {
class CSpriteImage;
}

namespace Game {

class OptionsDialog : public QVGame::OptionsDialogBase {
public:
    enum Button { kOk = 2, kCreditsButton = 3, kNextVoice = 8, kPreviousVoice = 9, kButtonCount = 10 };
    enum Label { kVoiceChoice = 7, kFirstVoiceName = 8, kLabelCount = 11 };
    static constexpr int kOverPauseMenuLift = 60;

    OptionsDialog(const std::wstring &name, QVGame::IGameDialogListener *listener);
    ~OptionsDialog() override;

    void LoadTestSounds() override;
    // Shows the selected profile's voice; the sliders' changes so far count as none.
    void OnAddedToManager() override;
    void OnButtonPressed(int id) override;
    void Draw(QVCommon::Graphics *g) override;

    int GetVoice() const { return m_voice; }
    int GetBackX() const { return m_x; }
    int GetBackY() const { return m_y; }

private:
    // The next (step 1) or previous (step -1) voice: its name shows and its sample plays.
    void StepVoice(int step);
    void ShowVoiceName();

    QVCommon::CSpriteImage *m_back = nullptr;
    int m_x = 0;
    int m_y = 0;
    int m_voice = 0;
};

} // namespace Game
