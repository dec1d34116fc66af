/*
 * Replaces the look that the base class has built with the game's own buttons, labels and window
 * picture, and leaves the behaviour to the base. The constructor's order matters: the base's
 * controls go first, then the window is measured and centred, and only then are the labels and
 * buttons placed, since their positions count from the window's corner.
 */
#include "game/dialogs/YesNoDialog.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UILabel.h"
#include "game/dialogs/dialog_controls.h"

namespace Game {

YesNoDialog::YesNoDialog(const std::wstring &name, QVGame::IGameDialogListener *listener, int buttonKind)
    : YesNoDialogBase(name, listener, buttonKind)
{
    ReleaseBaseLook();
    if (m_buttonKind == kYesNo) {
        m_buttons = {MakeButton(0, L"STR_YES"), MakeButton(1, L"STR_NO")};
    } else {
        // The second slot stays null with a single button, so code that walks m_buttons must allow
        // for it.
        m_buttons = {MakeButton(0, L"STR_OK"), nullptr};
    }

    m_backImage = QVCommon::GetControlImage(L"IMAGE_UI_WINDOW_BACK_FULL");
    m_windowWidth = m_backImage ? m_backImage->GetWidth() : 0;
    m_windowHeight = m_backImage ? m_backImage->GetHeight() : 0;
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    const int screenWidth = application ? application->GetScreenWidth() : 0;
    const int screenHeight = application ? application->GetScreenHeight() : 0;
    // Without an application the screen counts as 0 by 0, and the corner becomes minus half the
    // window's size.
    m_windowX = (screenWidth - m_windowWidth) / 2;
    m_windowY = (screenHeight - m_windowHeight) / 2;

    m_textLabel = MakeLabel(L"FONT_TEXT", kTextY, kTextHeight);
    m_headerLabel = MakeLabel(L"FONT_BTNS", kHeaderY, kHeaderHeight);
    PlaceButtons();
}

// m_textLabel and m_headerLabel are cleared as well, so that they do not point at labels deleted
// with the list.
void YesNoDialog::ReleaseBaseLook()
{
    for (QVCommon::UIButton *button : m_buttons)
        delete button;
    m_buttons.clear();
    for (QVCommon::UILabel *label : m_labels)
        delete label;
    m_labels.clear();
    m_textLabel = nullptr;
    m_headerLabel = nullptr;
    QVCommon::UnloadControlSprite(m_backImage);
    m_backImage = nullptr;
}

QVCommon::UIButton *YesNoDialog::MakeButton(int id, const std::wstring &captionKey)
{
    // The qualified name is needed: inside the class, MakeButton means the member and hides the
    // shared function.
    return Game::MakeButton(id, this, {L"IMAGE_UI_BTN", L"FONT_BTNS", kDialogGold, kHitOpaquePixels}, 0, 0,
                            captionKey);
}

QVCommon::UILabel *YesNoDialog::MakeLabel(const std::wstring &font, int y, int height)
{
    auto *label = new QVCommon::UILabel(m_name + L"_dlg_text", font, kLabelWidth, height, false);
    label->x = m_windowX + kLabelX;
    label->y = m_windowY + y;
    label->SetColor(kDialogGold);
    label->SetHorizontalAlign(0);
    label->SetVerticalAlign(0);
    label->SetScale(1.0f);
    // The list holds the label for deletion; the pointer returned is a second reference to it, not
    // a second owner.
    m_labels.push_back(label);
    return label;
}

void YesNoDialog::PlaceButtons()
{
    QVCommon::UIButton *first = m_buttons[0];
    const int buttonWidth = first->GetWidth();
    // One and a half button heights above the window's bottom leaves half a height free below: a
    // button 60 high starts 90 above it and ends 30 above it.
    const int buttonY = m_windowY + m_windowHeight - (first->GetHeight() * 3) / 2;
    if (m_buttonKind == kYesNo) {
        m_buttons[0]->SetPosition(m_windowX + kButtonInset, buttonY);
        // The first button's width serves for both, as they share one picture. In a window 600
        // wide with buttons 140 wide, Yes starts at 100 and No at 600 - 140 - 100 = 360.
        m_buttons[1]->SetPosition(m_windowX + m_windowWidth - buttonWidth - kButtonInset, buttonY);
    } else {
        first->SetPosition(m_windowX + (m_windowWidth - buttonWidth) / 2, buttonY);
    }
}

} // namespace Game
