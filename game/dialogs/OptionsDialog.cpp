/*
 * Builds the options window from two tables, one for the sliders and one for the labels, and steps
 * through the narrator's voices. The constructor makes the buttons, sliders and labels first and
 * then gives them their start values, because the check boxes' hit areas are worked out from
 * finished captions. The voice is read when the dialog joins the manager and lives in m_voice from
 * then on. The arrows change it through StepVoice, which also updates the visible name and the
 * sample, and OK hands it over for storing.
 */
#include "game/dialogs/OptionsDialog.h"

#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameAppBase.h"
#include "game/dialogs/dialog_controls.h"
#include "game/dialogs/narrator_voice.h"

namespace Game {

namespace {

// The id is also the slider's index in m_sliders. The start value is a function, so it is read
// when a dialog is built and not when the table is initialised.
struct OptionsSlider {
    int id;
    int y;
    int (*startValue)();
};

// The y values count from the window's top, one slider every 63 pixels.
const OptionsSlider kOptionsSliders[] = {
    {QVGame::OptionsDialogBase::kMusic, 118, &QVGame::OptionsDialogBase::GetMusicVolume},
    {QVGame::OptionsDialogBase::kSound, 181, &QVGame::OptionsDialogBase::GetSoundVolume},
    {QVGame::OptionsDialogBase::kAmbience, 244, &QVGame::OptionsDialogBase::GetAmbientVolume},
    {QVGame::OptionsDialogBase::kGamma, 307, &QVGame::OptionsDialogBase::GetGamma},
};
constexpr int kOptionsSlidersX = 82;

// The index is the slot in m_labels, and x and y count from the window's corner. buttonFont picks
// the font and with it the label's height, 26 or 23.
struct OptionsLabel {
    int index;
    const wchar_t *cacheName;
    bool buttonFont;
    int width;
    int x;
    int y;
    const wchar_t *textKey;
    int justification;
};

// In the order they are made; the check boxes' captions are made 157 wide
// and then take their own widths.
const OptionsLabel kOptionsLabels[] = {
    {0, L"opt_header", true, 114, 195, 26, L"STR_OPTIONS_HEADER", 0},
    {1, L"opt_mus_volume", false, 204, 152, 92, L"STR_OPTIONS_MUSIC_VOLUME", 0},
    {2, L"opt_snd_volume", false, 204, 152, 154, L"STR_OPTIONS_SOUND_VOLUME", 0},
    {3, L"opt_amb_volume", false, 204, 152, 217, L"STR_OPTIONS_AMBIENT_VOLUME", 0},
    {4, L"opt_gamma", false, 204, 152, 278, L"STR_OPTIONS_GAMMA", 0},
    {6, L"opt_fulls", false, 157, 134, 450, L"STR_OPTIONS_FULLSCREEN", 2},
    {5, L"opt_cust_cur", false, 157, 315, 450, L"STR_OPTIONS_CUSTOM_CURSORS", 2},
    {8, L"voice_1", false, 157, 305, 370, L"STR_BUTTON_VOICE_1", -1},
    {9, L"voice_2", false, 157, 295, 370, L"STR_BUTTON_VOICE_2", -1},
    {10, L"voice_3", false, 157, 305, 370, L"STR_BUTTON_VOICE_EMPTY", -1},
    {7, L"voice_choise", false, 157, 82, 370, L"STR_VOICE_CHOISE", -1},
};
// These two must equal the index column of the captions in kOptionsLabels.
constexpr int kFullScreenCaption = 6;
constexpr int kCursorCaption = 5;
// The full-screen caption starts at 134, so with 120 it ends at 254, just before the cursor check
// box at 260.
constexpr int kFullScreenCaptionWidth = 120;
constexpr int kCursorCaptionWidth = 170;

} // namespace

OptionsDialog::OptionsDialog(const std::wstring &name, QVGame::IGameDialogListener *listener)
    : OptionsDialogBase(name, listener)
{
    // Ids serve as indexes here, so there must be a slot for each id up to kPreviousVoice, even
    // though fewer buttons are made.
    m_buttons.resize(kButtonCount, nullptr);
    m_labels.assign(kLabelCount, nullptr);
    m_back = QVCommon::GetControlImage(L"IMAGE_UI_OPTIONS_BACK");
    // A missing background counts as 0 by 0, so the controls still get positions.
    const QVCommon::Point corner = CentredOnScreen(m_back ? m_back->GetWidth() : 0, m_back ? m_back->GetHeight() : 0);
    m_x = corner.x;
    m_y = corner.y;
    // The lift has to come before any control is made: each one takes its place from m_y once and
    // would not follow a later change.
    QVCommon::Stage *stage = QVGame::GetStage();
    if (stage && stage->GetTopName() == L"GameMenu")
        m_y -= kOverPauseMenuLift;

    // The check boxes get no caption of their own; their texts are separate labels from the table
    // below.
    const ButtonLook box{L"IMAGE_UI_OPTIONS_CHECKBOX"};
    m_buttons[kFullScreen] = MakeButton(kFullScreen, this, box, m_x + 77, m_y + 443);
    m_buttons[kCustomCursor] = MakeButton(kCustomCursor, this, box, m_x + 260, m_y + 443);
    m_buttons[kOk] = MakeButton(kOk, this, {L"IMAGE_UI_BTN", L"FONT_BTNS"}, m_x + 31, m_y + 527, L"STR_OPTIONS_OK");
    m_buttons[kCreditsButton] = MakeButton(kCreditsButton, this, {L"IMAGE_UI_BTN_LONG", L"FONT_BTNS"}, m_x + 226,
                                           m_y + 527, L"STR_OPTIONS_CREDITS");
    m_buttons[kNextVoice] = MakeButton(kNextVoice, this, {L"IMAGE_UI_OPTIONS_A_R", L"FONT_BTNS"}, m_x + 390, m_y + 360);
    m_buttons[kPreviousVoice] =
        MakeButton(kPreviousVoice, this, {L"IMAGE_UI_OPTIONS_A_L", L"FONT_BTNS"}, m_x + 220, m_y + 360);

    for (const OptionsSlider &s : kOptionsSliders) {
        auto *slider = new QVCommon::UISlider(s.id, this);
        slider->SetImages(L"IMAGE_UI_OPTIONS_TRACK", L"IMAGE_UI_OPTIONS_THUMB", L"IMAGE_UI_OPTIONS_TRACK_BACK",
                          L"IMAGE_UI_OPTIONS_TRACK_TOP");
        slider->x = m_x + kOptionsSlidersX;
        slider->y = m_y + s.y;
        m_sliders[static_cast<size_t>(s.id)] = slider;
    }

    for (const OptionsLabel &l : kOptionsLabels) {
        const LabelLook look{l.buttonFont ? L"FONT_BTNS" : L"FONT_TEXT", kDialogGold, 0.8f, l.justification, -1};
        m_labels[static_cast<size_t>(l.index)] =
            MakeLabel(l.cacheName, look, l.width, l.buttonFont ? 26 : 23, l.textKey, m_x + l.x, m_y + l.y);
    }
    // Must stay ahead of the hit areas below, which add the caption's width to the box's.
    m_labels[kFullScreenCaption]->SetWidth(kFullScreenCaptionWidth);
    m_labels[kCursorCaption]->SetWidth(kCursorCaptionWidth);
    // The three names lie in nearly the same place, so all stay off until ShowVoiceName turns one
    // on.
    for (int voice = 0; voice < 3; ++voice)
        m_labels[kFirstVoiceName + voice]->SetOptionFlag(false);

    // The settings are whole hundredths and the slider takes a fraction: 70 becomes 0.7. Dividing
    // by 100.0 matters, as whole-number division would turn 70 into 0.
    for (const OptionsSlider &s : kOptionsSliders)
        m_sliders[static_cast<size_t>(s.id)]->SetValue(s.startValue() / 100.0);

    const struct {
        int button;
        int caption;
        bool on;
    } boxes[] = {{kFullScreen, kFullScreenCaption, GetFullscreen()}, {kCustomCursor, kCursorCaption, GetCustomCursors()}};
    for (const auto &b : boxes) {
        QVCommon::UIButton *button = m_buttons[static_cast<size_t>(b.button)];
        // Widens the clickable area by the caption's width: a box 40 wide with the 120 wide
        // caption reacts over 160 pixels.
        button->SetHitArea(QVCommon::Rect(0, 0, m_labels[static_cast<size_t>(b.caption)]->GetWidth() + button->GetWidth(),
                                          button->GetHeight()));
        // Held is the ticked state of a check box.
        button->SetState(b.on ? QVCommon::UIButton::kHeld : QVCommon::UIButton::kNormal);
    }
}

OptionsDialog::~OptionsDialog()
{
    // Gives back the image fetched in the constructor.
    QVCommon::UnloadControlSprite(m_back);
}

void OptionsDialog::LoadTestSounds()
{
    // The order is sound, ambience, music, which differs from the order of the sliders.
    CreateTestSounds(L"sfx/sound/1_demo/test_sound", L"sfx/sound/1_demo/test_ambience",
                     L"sfx/sound/1_demo/test_music");
}

// The base runs first; then the profile's voice replaces whatever m_voice held, so an unsaved
// choice does not survive.
void OptionsDialog::OnAddedToManager()
{
    OptionsDialogBase::OnAddedToManager();
    m_voice = SelectedProfileVoice();
    ShowVoiceName();
}

// Relies on the voice numbers running without gaps from kVoiceMale to kVoiceNone, in the order of
// the name labels: the voice after kVoiceMale turns on label 9. A voice outside that range shows
// no name.
void OptionsDialog::ShowVoiceName()
{
    for (int voice = kVoiceMale; voice <= kVoiceNone; ++voice)
        m_labels[static_cast<size_t>(kFirstVoiceName + voice - kVoiceMale)]->SetOptionFlag(voice == m_voice);
}

// The step must be 1 or -1, because passing an end jumps to the other end whatever the distance:
// one step past kVoiceNone gives kVoiceMale. The old sample is stopped first so that two never
// overlap, and kVoiceNone plays nothing.
void OptionsDialog::StepVoice(int step)
{
    StopVoiceSamples();
    m_voice += step;
    if (m_voice > kVoiceNone)
        m_voice = kVoiceMale;
    else if (m_voice < kVoiceMale)
        m_voice = kVoiceNone;
    ShowVoiceName();
    if (m_voice == kVoiceMale)
        PlayVoiceSample(kMaleVoiceSample);
    else if (m_voice == kVoiceFemale)
        PlayVoiceSample(kFemaleVoiceSample);
}

void OptionsDialog::OnButtonPressed(int id)
{
    switch (id) {
    case kOk:
        // Stops a sample that would otherwise go on playing while the window closes.
        StopVoiceSamples();
        StoreVoice(m_voice);
        Close(false);
        break;
    // Credits neither closes this dialog nor stores the voice.
    case kCreditsButton:
        if (QVGame::CController *controller = QVGame::GetController())
            controller->ShowCredits(false);
        break;
    case kNextVoice:
        StepVoice(1);
        break;
    case kPreviousVoice:
        StepVoice(-1);
        break;
    default:
        break;
    }
}

// Calls CGameDialogBase directly and then paints from back to front, so the background must come
// before the labels, sliders and buttons. It takes the dialog's alpha and fades with it.
void OptionsDialog::Draw(QVCommon::Graphics *g)
{
    CGameDialogBase::Draw(g);
    DrawImageWithAlpha(g, m_back, m_x, m_y, GetAlpha());
    DrawLabels(g);
    DrawSliders(g);
    DrawButtons(g);
}

} // namespace Game
