/*
 * Builds a window with three exclusive voice options and an OK button that starts hidden, and
 * turns presses into stored settings. The choice has no field of its own: the option button in the
 * held state is the choice, and ChosenOption() reads it back from there. OnButtonPressed() takes
 * both the clicks and the Enter key that KeyUp() passes on; it moves the held state, plays or
 * stops the samples, and on OK stores the choice before closing. Draw() places the portraits from
 * the measured width of the option texts.
 */
#include "game/dialogs/VoiceChoiceDialog.h"

#include "engine/window/KEvent.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteFont.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UILabel.h"
#include "game/dialogs/dialog_controls.h"
#include "game/dialogs/narrator_voice.h"

namespace Game {

namespace {

// Indexes into m_labels. The three option labels must stay in the order of the option buttons,
// because the constructor computes their slot from the button id: kFemale (2) gives 2 + 2 - 1 = 3,
// kFemaleLabel.
enum VoiceLabel { kHeaderLabel = 0, kTextLabel = 1, kMaleLabel = 2, kFemaleLabel = 3, kNoneLabel = 4 };

struct VoiceOption {
    int button;
    int x;
    int labelWidth; // made 157 (137) wide, then set to this
    int madeWidth;
    const wchar_t *cacheName;
    const wchar_t *textKey;
};

// The x values count from the window's left edge; the three options share one row, kOptionsY below
// its top.
const VoiceOption kVoiceOptions[] = {
    {VoiceChoiceDialog::kMale, 63, 150, 157, L"voice_choise_voice_1", L"STR_BUTTON_VOICE_1"},
    {VoiceChoiceDialog::kFemale, 278, 180, 157, L"voice_choise_voice_2", L"STR_BUTTON_VOICE_2"},
    {VoiceChoiceDialog::kNone, 510, 130, 137, L"voice_choise_voice_3", L"STR_BUTTON_VOICE_EMPTY"},
};
constexpr int kOptionsY = 170;
constexpr int kOkBottomMargin = 30;
// Used both for the option labels' look and in PortraitX(); the two must agree, or the portraits
// no longer stand at the end of the drawn text.
constexpr float kOptionTextScale = 0.8f;

} // namespace

VoiceChoiceDialog::VoiceChoiceDialog(QVGame::IGameDialogListener *listener)
    : CGameDialogBase(L"VoiceChoice", listener, false)
{
    m_window = QVCommon::GetControlImage(L"IMAGE_UI_WINDOW_WIDE");
    m_malePortrait = QVCommon::GetControlImage(L"IMAGE_UI_PROFILE_CREATE_M");
    m_femalePortrait = QVCommon::GetControlImage(L"IMAGE_UI_PROFILE_CREATE_F");
    const int windowWidth = m_window ? m_window->GetWidth() : 0;
    const int windowHeight = m_window ? m_window->GetHeight() : 0;
    const QVCommon::Point corner = CentredOnScreen(windowWidth, windowHeight);
    m_windowX = corner.x;
    m_windowY = corner.y;

    ButtonLook okLook{L"IMAGE_UI_BTN", L"FONT_BTNS"};
    QVCommon::UIButton *ok = MakeButton(kOk, this, okLook, 0, 0, L"STR_OK");
    ok->captionScale = 0.9f;
    // Made at 0, 0 first because the final position needs the button's own width and height, known
    // once its picture is set.
    ok->SetPosition(m_windowX + windowWidth / 2 - ok->GetWidth() / 2,
                    m_windowY + windowHeight - ok->GetHeight() - kOkBottomMargin);
    // Stays hidden until OnButtonPressed() finds a chosen option.
    ok->SetState(QVCommon::UIButton::kHidden);
    // Buttons are stored under their ids, so every lookup can use the Button enum directly.
    m_buttons.assign(kButtonCount, nullptr);
    m_buttons[kOk] = ok;

    const LabelLook heading{L"FONT_BTNS", kDialogGold, 1.0f, 0, 0};
    const LabelLook text{L"FONT_DEFAULT", kDialogGold, 1.1f, 0, 0};
    const LabelLook option{L"FONT_DEFAULT", kDialogGold, kOptionTextScale, -1, 0};
    m_labels.assign(5, nullptr);
    m_labels[kHeaderLabel] =
        MakeLabel(L"voice_choice_header", heading, 678, 49, L"STR_VOICE_CHOISE_HEADER", m_windowX + 23, m_windowY + 24);
    m_labels[kTextLabel] =
        MakeLabel(L"vioce_choice_text", text, 678, 49, L"STR_VOICE_CHOISE_TEXT", m_windowX + 23, m_windowY + 94);
    const ButtonLook box{L"IMAGE_UI_OPTIONS_CHECKBOX", L"FONT_BTNS"};
    for (const VoiceOption &o : kVoiceOptions) {
        const int x = m_windowX + o.x, y = m_windowY + kOptionsY;
        QVCommon::UIButton *button = MakeButton(o.button, this, box, x, y);
        QVCommon::UILabel *label =
            MakeLabel(o.cacheName, option, o.madeWidth, 48, o.textKey, x + kTextOffsetX, y + kTextOffsetY);
        label->SetWidth(o.labelWidth);
        // Stretches the clickable area over the text, which is why the label must have its final
        // width first: the male option reacts over 150 pixels plus the width of its box.
        button->SetHitArea(QVCommon::Rect(0, 0, label->GetWidth() + button->GetWidth(), button->GetHeight()));
        m_buttons[o.button] = button;
        m_labels[kMaleLabel + o.button - kMale] = label;
    }
}

VoiceChoiceDialog::~VoiceChoiceDialog()
{
    for (QVCommon::CSpriteImage *image : {m_window, m_malePortrait, m_femalePortrait})
        QVCommon::UnloadControlSprite(image);
}

// Gives the id of the held option, or 0 when none is held. That 0 is also the value of kOk, which
// is no option, so it cannot be mistaken for a choice.
int VoiceChoiceDialog::ChosenOption() const
{
    for (int option = kMale; option <= kNone; ++option)
        if (m_buttons[option]->state == QVCommon::UIButton::kHeld)
            return option;
    return 0;
}

void VoiceChoiceDialog::ClearOtherOptions(int chosen)
{
    for (int option = kMale; option <= kNone; ++option)
        if (option != chosen)
            m_buttons[option]->SetState(QVCommon::UIButton::kNormal);
}

void VoiceChoiceDialog::Choose(int option, const wchar_t *sample)
{
    ClearOtherOptions(option);
    // Silences the other voice before this one starts, so the two samples do not overlap.
    StopSound(option == kMale ? kFemaleVoiceSample : kMaleVoiceSample);
    // Choosing the held option again leaves its sample as it is and does not start it anew.
    if (m_buttons[option]->state == QVCommon::UIButton::kHeld)
        return;
    m_buttons[option]->SetState(QVCommon::UIButton::kHeld);
    PlayVoiceSample(sample);
}

void VoiceChoiceDialog::OnButtonPressed(int id)
{
    switch (id) {
    case kMale:
        Choose(kMale, kMaleVoiceSample);
        break;
    case kFemale:
        Choose(kFemale, kFemaleVoiceSample);
        break;
    case kNone:
        ClearOtherOptions(kNone);
        StopVoiceSamples();
        m_buttons[kNone]->SetState(QVCommon::UIButton::kHeld);
        break;
    case kOk:
        StopVoiceSamples();
        StoreVoice(ChosenOption());
        Close(false);
        break;
    default:
        break;
    }
    // Runs after every press, so the first choice reveals OK; later presses find it no longer
    // hidden and leave its state alone.
    if (m_buttons[kOk]->state == QVCommon::UIButton::kHidden && ChosenOption() != 0)
        m_buttons[kOk]->SetState(QVCommon::UIButton::kNormal);
}

void VoiceChoiceDialog::KeyUp(int key)
{
    if (key != K_VK_RETURN)
        return;
    // Enter takes the same path as a click on OK, so the samples stop and the voice is stored
    // before closing. With all three options at rest it does nothing.
    for (int option = kMale; option <= kNone; ++option) {
        if (m_buttons[option]->state != QVCommon::UIButton::kNormal) {
            OnButtonPressed(kOk);
            return;
        }
    }
}

// The font measures the text unscaled, so the width is multiplied by the label's scale: a text 100
// wide puts the portrait 45 + 80 = 125 pixels right of the box's left edge. Without a font the
// width counts as 0 and the portrait stands where the text would start.
int VoiceChoiceDialog::PortraitX(int option, int label) const
{
    const QVCommon::UILabel *text = m_labels[label];
    const int textWidth = text->font ? text->font->GetStringWidth(text->GetText()) : 0;
    return m_buttons[option]->x + kTextOffsetX + static_cast<int>(kOptionTextScale * static_cast<float>(textWidth));
}

void VoiceChoiceDialog::Draw(QVCommon::Graphics *g)
{
    CGameDialogBase::Draw(g);
    if (m_window)
        m_window->DrawXY(g, m_windowX, m_windowY);
    DrawButtons(g);
    DrawLabels(g);
    if (m_malePortrait)
        m_malePortrait->DrawXY(g, PortraitX(kMale, kMaleLabel), m_buttons[kMale]->y);
    if (m_femalePortrait)
        m_femalePortrait->DrawXY(g, PortraitX(kFemale, kFemaleLabel), m_buttons[kFemale]->y);
}

} // namespace Game
