#pragma once
// The narrator's voice for the selected profile: male, female or none, each
// an option with its text (a click on the text chooses it too) and, for the
// voices, a portrait and a sample that plays when the option is first
// chosen. OK appears with the first choice and stores it; Enter acts as OK
// while any option is not at rest (chosen, or under the pointer). The
// dialog ("VoiceChoice") stays alive when it leaves the stage: its owner
// deletes it. Its listener is never called.
#include "framework/game/dialogs/CGameDialogBase.h"

namespace QVCommon {
class CSpriteImage;
}

namespace Game {

class VoiceChoiceDialog : public QVGame::CGameDialogBase {
public:
    enum Button { kOk = 0, kMale = 1, kFemale = 2, kNone = 3, kButtonCount = 4 };
    // The option's text starts this far right of its box, this far higher.
    static constexpr int kTextOffsetX = 45;
    static constexpr int kTextOffsetY = -7;

    explicit VoiceChoiceDialog(QVGame::IGameDialogListener *listener);
    ~VoiceChoiceDialog() override;

    // The backdrop, the window (which does not fade), buttons, texts, then
    // each portrait right after its option's text.
    void Draw(QVCommon::Graphics *g) override;
    void KeyUp(int key) override;
    void OnButtonPressed(int id) override;

    int GetWindowX() const { return m_windowX; }
    int GetWindowY() const { return m_windowY; }

private:
    // An option other than this one goes back to rest.
    void ClearOtherOptions(int chosen);
    // Chooses the option; its sample plays only when it was not chosen yet.
    void Choose(int option, const wchar_t *sample);
    int ChosenOption() const;
    // Where the portrait stands: after the option's text, drawn at the label's scale.
    int PortraitX(int option, int label) const;

    QVCommon::CSpriteImage *m_window = nullptr;
    QVCommon::CSpriteImage *m_malePortrait = nullptr;
    QVCommon::CSpriteImage *m_femalePortrait = nullptr;
    int m_windowX = 0;
    int m_windowY = 0;
};

} // namespace Game
