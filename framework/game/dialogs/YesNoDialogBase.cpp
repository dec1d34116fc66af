/*
 * Builds a message box and turns its buttons into a yes or no result for the listener. The
 * constructor works in a fixed order: buttons, back picture, window position, labels, and last the
 * button places, which depend on both the buttons and the window. Texts are set afterwards, by key
 * or already localised. A press reports its result and closes the box. Buttons and labels go into
 * the base dialog's lists, while the back picture is held and unloaded here.
 */
#include "framework/game/dialogs/YesNoDialogBase.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/dialog_text.h"

namespace QVGame {

namespace {

const wchar_t *const kFont = L"FONT_DEFAULT";

} // namespace

YesNoDialogBase::YesNoDialogBase(const std::wstring &name, IGameDialogListener *listener, int buttonKind)
    : CGameDialogBase(name, listener, true), m_buttonKind(buttonKind)
{
    runWhilePaused = true;
    if (buttonKind == kYesNo) {
        AddButton(0, L"STR_YES", {173, 255, 246, 255});
        AddButton(1, L"STR_NO", {173, 255, 246, 255});
    } else {
        AddButton(0, L"STR_OK", {222, 205, 117, 255});
        // The empty second place keeps the list at two entries for both kinds, with the position
        // in the list equal to the button id.
        m_buttons.push_back(nullptr);
    }

    m_backImage = QVCommon::GetControlImage(L"IMAGE_UI_WINDOW_BACK_FULL");
    // Without the picture the window size stays 0 x 0, and labels and buttons are placed from the
    // resulting point.
    if (m_backImage) {
        m_windowWidth = m_backImage->GetWidth();
        m_windowHeight = m_backImage->GetHeight();
    }
    int screenWidth = 0;
    int screenHeight = 0;
    if (QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase()) {
        screenWidth = application->GetScreenWidth();
        screenHeight = application->GetScreenHeight();
    }
    m_windowX = (screenWidth - m_windowWidth) / 2;
    // A third of the free height goes above the window and two thirds below. On a 1024 x 768
    // screen a 400 x 300 window lands at 312, 156.
    m_windowY = (screenHeight - m_windowHeight) / 3;

    const std::wstring labelName = name + L"_dlg_text";
    m_textLabel = AddLabel(labelName, {m_windowX + 30, m_windowY + 80, 412, 112}, {81, 162, 100, 255}, 0.8f);
    m_headerLabel = AddLabel(labelName, {m_windowX + 166, m_windowY + 7, 138, 30}, {90, 190, 90, 255}, 0.9f);

    PlaceButtons();
}

// Unloads the picture held at the end, so a derived box that puts in its own has to deal with the
// earlier one itself.
YesNoDialogBase::~YesNoDialogBase()
{
    QVCommon::UnloadControlSprite(m_backImage);
}

QVCommon::UILabel *YesNoDialogBase::AddLabel(const std::wstring &name, const QVCommon::Rect &box,
                                              const QVCommon::Color &colour, float scale)
{
    auto *label = new QVCommon::UILabel(name, kFont, box.width, box.height, false);
    label->x = box.x;
    label->y = box.y;
    label->SetColor(colour);
    label->SetHorizontalAlign(0);
    label->SetScale(scale);
    // The label list takes the label over; the pointer returned is only for later access.
    m_labels.push_back(label);
    return label;
}

void YesNoDialogBase::AddButton(int id, const std::wstring &captionKey, const QVCommon::Color &captionColor)
{
    auto *button = new QVCommon::UIButton(id, this);
    button->caption = GetLocalText(captionKey);
    button->SetColor(captionColor, false, 6);
    button->SetImages(L"IMAGE_UI_WINDOW_BTN");
    button->font = QVCommon::GetControlFont(kFont);
    m_buttons.push_back(button);
}

// Leaves half a button height below the buttons and half a button width between Yes and No. In a
// window 400 wide with buttons of 100 x 40, Yes starts at (400 - 200 - 50) / 2 = 75 and No at 75 +
// 150 = 225, leaving 75 on each side; their top is 60 above the window's lower edge.
void YesNoDialogBase::PlaceButtons()
{
    QVCommon::UIButton *first = m_buttons[0];
    const int buttonWidth = first->GetWidth();
    const int buttonHeight = first->GetHeight();
    const int buttonY = m_windowY + m_windowHeight - (3 * buttonHeight) / 2;
    if (m_buttonKind == kYesNo) {
        const int yesX = m_windowX + (m_windowWidth - 2 * buttonWidth - buttonWidth / 2) / 2;
        m_buttons[0]->SetPosition(yesX, buttonY);
        m_buttons[1]->SetPosition(yesX + (3 * buttonWidth) / 2, buttonY);
    } else {
        first->SetPosition(m_windowX + (m_windowWidth - buttonWidth) / 2, buttonY);
    }
}

void YesNoDialogBase::SetTextKey(const std::wstring &key)
{
    SetText(GetLocalText(key));
}

void YesNoDialogBase::SetHeaderKey(const std::wstring &key)
{
    SetHeader(GetLocalText(key));
}

void YesNoDialogBase::SetText(const std::wstring &text)
{
    m_textLabel->SetText(text);
}

void YesNoDialogBase::SetHeader(const std::wstring &text)
{
    m_headerLabel->SetText(text);
}

void YesNoDialogBase::SwapButtons()
{
    if (m_buttonKind != kYesNo)
        return;
    QVCommon::UIButton *yes = m_buttons[0];
    QVCommon::UIButton *no = m_buttons[1];
    // The place of Yes is saved before it moves; otherwise No would be given its own place again.
    // Only positions change, so ids and results stay with their buttons, and a second call
    // restores the layout.
    const int yesX = yes->x;
    const int yesY = yes->y;
    yes->SetPosition(no->x, no->y);
    no->SetPosition(yesX, yesY);
}

void YesNoDialogBase::Draw(QVCommon::Graphics *g)
{
    CGameDialogBase::Draw(g);
    if (m_backImage) {
        g->SetColorizeImages(true);
        // White leaves the picture's colours as they are and applies only the fade. Colouring is
        // turned off again so that it does not carry over to later images.
        g->SetColor({255, 255, 255, m_alpha});
        m_backImage->DrawXY(g, m_windowX, m_windowY);
        g->SetColorizeImages(false);
    }
    DrawLabels(g);
    DrawButtons(g);
}

void YesNoDialogBase::OnButtonPressed(int id)
{
    if (id != 0 && id != 1)
        return;
    // Ids and results run in opposite directions: button 0 gives 1 and button 1 gives 0. The
    // result goes out before the box closes.
    ReportResult(id == 0 ? 1 : 0, m_resultText);
    Close(true);
}

} // namespace QVGame
