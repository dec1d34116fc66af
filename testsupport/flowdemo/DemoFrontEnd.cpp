/*
 * Builds the demo's options and player-list dialogs on the framework's dialog bases. Each
 * constructor asks WindowPlace for the window's corner and size, sets its controls at offsets from
 * that corner and stores them in the base's m_labels, m_sliders and m_buttons. Buttons and sliders
 * are stored under their own ids, so an id is also an index. Presses and slider moves are not
 * handled here but left to the bases, and the Draw methods only add the window picture and the
 * controls.
 */
#include "testsupport/flowdemo/DemoFrontEnd.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/ControlSprites.h"
#include "framework/common/ui/UILabel.h"
#include "framework/game/dialogs/dialog_text.h"
#include "testsupport/flowdemo/demo_controls.h"

namespace flowdemo {

using QVCommon::UIButton;

namespace {

// Given to the held state, which in the options dialog marks a switch that is on.
const QVCommon::Color kSelected{255, 230, 120, 255};

} // namespace

DemoOptionsDialog::DemoOptionsDialog(const std::wstring &name, QVGame::IGameDialogListener *listener)
    : OptionsDialogBase(name, listener)
{
    int width = 0, height = 0;
    WindowPlace(&m_windowX, &m_windowY, &width, &height);
    // The picture is fetched once here and given back by the destructor through
    // UnloadControlSprite.
    m_window = QVCommon::GetControlImage(kWindowImage);
    m_labels.push_back(MakeLabel(name + L"_title", L"STR_DEMO_OPTIONS", m_windowX, m_windowY + 16, width, 0));
    const wchar_t *rows[] = {L"STR_DEMO_SOUND", L"STR_DEMO_AMBIENCE", L"STR_DEMO_MUSIC", L"STR_DEMO_GAMMA"};
    // The order has to match rows and the slider ids: one id picks the label, the value and the
    // slot in m_sliders, so moving an entry in one array alone would show another setting's value.
    const int values[] = {GetSoundVolume(), GetAmbientVolume(), GetMusicVolume(), GetGamma()};
    for (int id = 0; id < kSliderPlaces; ++id) {
        // Rows stand 46 apart, starting 70 below the window's top: id 3 lies at 70 + 138 = 208,
        // above the switches at 262.
        const int y = m_windowY + 70 + id * 46;
        m_labels.push_back(MakeLabel(name + L"_row" + std::to_wstring(id), rows[id], m_windowX + 40, y, 200, -1));
        auto *slider = new QVCommon::UISlider(id, this);
        slider->SetImages(L"IMAGE_UI_OPTIONS_TRACK", L"IMAGE_UI_OPTIONS_THUMB", L"IMAGE_UI_OPTIONS_TRACK_EMPTY", L"");
        slider->UpdateSize();
        slider->x = m_windowX + 250;
        slider->y = y;
        // The setting is a percentage and the slider takes a fraction, so 75 becomes 0.75;
        // dividing by 100 without the decimal point would cut it to 0.
        slider->value = values[id] / 100.0;
        m_sliders[static_cast<size_t>(id)] = slider;
    }
    const int switchY = m_windowY + 262;
    m_buttons[kCustomCursor] = MakeButton(kCustomCursor, this, L"STR_DEMO_CUSTOM_CURSOR", m_windowX + 60, switchY);
    m_buttons[kFullScreen] = MakeButton(kFullScreen, this, L"STR_DEMO_FULL_SCREEN", m_windowX + 320, switchY);
    m_buttons[kClose] = MakeButton(kClose, this, L"STR_CLOSE", m_windowX + (width - 220) / 2, m_windowY + 330);
    for (int id : {kCustomCursor, kFullScreen})
        m_buttons[static_cast<size_t>(id)]->SetColor(kSelected, false, UIButton::kHeld);
    // The switches open showing the settings in force, with held for on and normal for off.
    m_buttons[kCustomCursor]->SetState(GetCustomCursors() ? UIButton::kHeld : UIButton::kNormal);
    m_buttons[kFullScreen]->SetState(GetFullscreen() ? UIButton::kHeld : UIButton::kNormal);
}

DemoOptionsDialog::~DemoOptionsDialog()
{
    QVCommon::UnloadControlSprite(m_window);
}

void DemoOptionsDialog::Draw(QVCommon::Graphics *g)
{
    OptionsDialogBase::Draw(g);
    // The window picture has to come before the labels, sliders and buttons, or it would cover
    // them.
    DrawWindow(g, m_window, m_windowX, m_windowY, m_alpha);
    DrawLabels(g);
    DrawSliders(g);
    DrawButtons(g);
}

DemoProfilesDialog::DemoProfilesDialog(const std::wstring &name, QVGame::IGameDialogListener *listener)
    : ProfilesDialogBase(name, listener)
{
    int width = 0, height = 0;
    WindowPlace(&m_windowX, &m_windowY, &width, &height);
    m_window = QVCommon::GetControlImage(kWindowImage);
    m_labels.push_back(MakeLabel(name + L"_title", L"STR_DEMO_PLAYERS", m_windowX, m_windowY + 16, width, 0));
    for (int i = 0; i < kShownProfiles; ++i) {
        // Places fill row by row, two to a row: i = 3 is column 1 of row 1, so it stands 60 + 260
        // = 320 right of and 64 + 64 = 128 below the window's corner.
        UIButton *place = MakeButton(kFirstProfile + i, this, std::wstring(), m_windowX + 60 + (i % 2) * 260,
                                     m_windowY + 64 + (i / 2) * 64);
        place->SetColor(kSelected, false, UIButton::kHeld);
        m_buttons[static_cast<size_t>(kFirstProfile + i)] = place;
    }
    m_buttons[kNew] = MakeButton(kNew, this, L"STR_DEMO_NEW_PLAYER", m_windowX + 60, m_windowY + 262);
    m_buttons[kDelete] = MakeButton(kDelete, this, L"STR_DEMO_DELETE_PLAYER", m_windowX + 320, m_windowY + 262);
    // Half of what the 220 wide button leaves of the window's width goes on its left, which
    // centres it.
    m_buttons[kClose] = MakeButton(kClose, this, L"STR_CLOSE", m_windowX + (width - 220) / 2, m_windowY + 330);
}

DemoProfilesDialog::~DemoProfilesDialog()
{
    QVCommon::UnloadControlSprite(m_window);
}

void DemoProfilesDialog::Draw(QVCommon::Graphics *g)
{
    ProfilesDialogBase::Draw(g);
    DrawWindow(g, m_window, m_windowX, m_windowY, m_alpha);
    DrawLabels(g);
    DrawButtons(g);
}

} // namespace flowdemo
