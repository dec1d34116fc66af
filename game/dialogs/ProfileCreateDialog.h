#pragma once
// The new player's name ("CreateProfile"): a text box of at most 8
// characters from the language's allowed set, OK shown only for a name of
// 1 to 10 allowed characters that no profile has (in any letter case) and
// that does not begin with a blank, an orange note while the name is taken,
// and Cancel only when a profile exists already (OK is then beside it,
// otherwise centred). After OK the narrator's voice is asked for.
//
// The dialog keeps the voice dialog it made and lets go of it at the next
// voice question or when it is deleted itself; one still on the stage is
// then deleted by the stage once it has left.
#include "framework/game/dialogs/ProfileCreateDialogBase.h"

namespace Game {

class VoiceChoiceDialog;

class ProfileCreateDialog : public QVGame::ProfileCreateDialogBase, public QVGame::IGameDialogListener {
public:
    enum Button { kOk = 0, kCancel = 1 };
    enum Label { kHeader = 0, kAlreadyExists = 1, kEnterName = 2 };
    static constexpr int kTextboxLength = 8;

    ProfileCreateDialog(const std::wstring &name, QVGame::IGameDialogListener *listener);
    ~ProfileCreateDialog() override;

    // Also shows OK for an acceptable name and hides it otherwise, and shows
    // the note for a taken name unless the dialog is closing.
    bool IsNameAcceptable(const std::wstring &name) override;
    // OK reports the typed name, asks for the voice and fades out; Cancel
    // reports 0 and fades out; other ids do nothing.
    void OnButtonPressed(int id) override;
    // The voice dialog this one made answers here, and nothing follows.
    void OnDialogResult(const std::wstring &, int, const std::wstring &) override {}
    void ShowVoiceChoice();

    VoiceChoiceDialog *GetVoiceDialog() const { return m_voiceDialog; }
    int GetBackX() const { return m_backgroundX; }
    int GetBackY() const { return m_backgroundY; }

private:
    VoiceChoiceDialog *m_voiceDialog = nullptr;
    bool m_closing = false;
};

} // namespace Game
