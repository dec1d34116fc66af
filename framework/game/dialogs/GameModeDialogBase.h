#pragma once
// The base of the difficulty choice ("GameModeMenu"): four radio buttons for
// the modes 1 to 4 (places 0 to 3 of the button list), OK (4) and cancel
// (5), all made by the derived dialog. OK reports the selected mode with the
// result text (the chapter name), cancel reports -1 with an empty text; both
// then fade out. Kept running while the application's audio is paused.
#include "framework/game/dialogs/CGameDialogBase.h"
// GetGameModeName, the names of the modes.
#include "framework/game/scene/scene_vocabulary.h"

namespace QVGame {

class GameModeDialogBase : public CGameDialogBase {
public:
    enum ButtonPlace { kFirstMode = 0, kOkButton = 4, kCancelButton = 5, kPlaces = 6 };

    GameModeDialogBase(const std::wstring &name, IGameDialogListener *listener);

    // Stores the mode as given and checks its radio button; a mode outside
    // 1..4 checks the first.
    void SelectMode(int mode);
    int GetSelectedMode() const { return m_selectedMode; }

    // A release on a radio button that is not checked yet selects its mode.
    void MouseUp(int px, int py, int button, int clicks) override;
    void OnButtonPressed(int id) override;
    void OnCancelKey() override { PressButtonFromKey(kCancelButton); }

private:
    // Checks the radio button of the place, the three others go back to normal.
    void CheckRadio(int place);

    int m_selectedMode = 1;
};

} // namespace QVGame
