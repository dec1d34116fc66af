/*
 * Keeps the held radio button in step with the selected mode and turns OK or cancel into a report
 * followed by a close. Modes count from 1 and button places from 0, so mode 3 is place 2.
 */
#include "framework/game/dialogs/GameModeDialogBase.h"

namespace QVGame {

using QVCommon::UIButton;

GameModeDialogBase::GameModeDialogBase(const std::wstring &name, IGameDialogListener *listener)
    : CGameDialogBase(name, listener, true)
{
    runWhilePaused = true;
    // The list has its full size from the start, with null places, so a place can be indexed
    // before its button is made.
    m_buttons.resize(kPlaces, nullptr);
}

void GameModeDialogBase::CheckRadio(int place)
{
    for (int i = kFirstMode; i < kFirstMode + 4; ++i) {
        if (m_buttons[i])
            m_buttons[i]->SetState(i == place ? UIButton::kHeld : UIButton::kNormal);
    }
}

void GameModeDialogBase::SelectMode(int mode)
{
    m_selectedMode = mode;
    CheckRadio(mode >= 1 && mode <= 4 ? mode - 1 : kFirstMode);
}

void GameModeDialogBase::MouseUp(int px, int py, int button, int clicks)
{
    // The state is tested after this call, so a close begun inside it leaves the selected mode
    // alone.
    CGameDialogBase::MouseUp(px, py, button, clicks);
    if (!IsShown())
        return;
    for (int place = kFirstMode; place < kFirstMode + 4; ++place) {
        UIButton *radio = m_buttons[place];
        if (!radio || !radio->HitTest(px, py))
            continue;
        if (radio->state != UIButton::kHeld) {
            CheckRadio(place);
            m_selectedMode = place + 1;
        }
        return;
    }
}

void GameModeDialogBase::OnButtonPressed(int id)
{
    if (id == kOkButton) {
        ReportResult(m_selectedMode, m_resultText);
        Close(false);
    } else if (id == kCancelButton) {
        ReportResult(-1, std::wstring());
        Close(false);
    }
}

} // namespace QVGame
