#pragma once
// The game's message box: the framework's box (answers, closing, drawing)
// in the game's look. The window picture is centred on the screen, header
// and text sit in it in the dialogs' gold, and the buttons (OK centred, or
// Yes and No each 100 pixels from the window's edges) carry the game's
// button picture, sounds and captions.
#include "framework/game/dialogs/YesNoDialogBase.h"

namespace Game {

class YesNoDialog : public QVGame::YesNoDialogBase {
public:
    static constexpr int kLabelX = 29;
    static constexpr int kTextY = 92;
    static constexpr int kHeaderY = 22;
    static constexpr int kLabelWidth = 518;
    static constexpr int kTextHeight = 145;
    static constexpr int kHeaderHeight = 51;
    static constexpr int kButtonInset = 100;

    YesNoDialog(const std::wstring &name, QVGame::IGameDialogListener *listener, int buttonKind);

private:
    // The framework's buttons, labels and picture go.
    void ReleaseBaseLook();
    QVCommon::UIButton *MakeButton(int id, const std::wstring &captionKey);
    QVCommon::UILabel *MakeLabel(const std::wstring &font, int y, int height);
    void PlaceButtons();
};

} // namespace Game
