/*
 * Keeps the profile buttons in step with the profile manager's list and turns button presses into
 * changes of that list. Selecting acts at once, while creating and deleting open a further dialog
 * with this one as listener and finish later in OnDialogResult. Each change to the list is
 * followed by RefreshList, which rebuilds the captions and states from the manager. Until
 * SetProfiles has supplied a manager, the handlers return without doing anything.
 */
#include "framework/game/dialogs/ProfilesDialogBase.h"

#include "framework/game/flow/CController.h"
#include "framework/game/flow/ProfilesManager.h"

#include <algorithm>

namespace QVGame {

ProfilesDialogBase::ProfilesDialogBase(const std::wstring &name, IGameDialogListener *listener)
    : CGameDialogBase(name, listener, true)
{
    m_buttons.assign(kButtonPlaces, nullptr);
}

QVCommon::UIButton *ProfilesDialogBase::Place(int id) const
{
    return id >= 0 && id < static_cast<int>(m_buttons.size()) ? m_buttons[static_cast<size_t>(id)] : nullptr;
}

void ProfilesDialogBase::RefreshList()
{
    if (!m_profiles)
        return;
    // All six places are hidden first, so that after a deletion the place past the new end does
    // not keep its old name.
    for (int i = 0; i < kShownProfiles; ++i)
        if (QVCommon::UIButton *button = Place(kFirstProfile + i))
            button->SetState(QVCommon::UIButton::kHidden);
    const std::vector<ProfileInfo> &profiles = m_profiles->GetProfiles();
    const int shown = std::min(static_cast<int>(profiles.size()), kShownProfiles);
    // Place i shows profile i. With eight profiles only indices 0 to 5 appear, and if index 6 is
    // selected no place is marked as held.
    for (int i = 0; i < shown; ++i) {
        if (QVCommon::UIButton *button = Place(kFirstProfile + i)) {
            button->caption = profiles[static_cast<size_t>(i)].Name;
            button->SetState(i == m_profiles->GetSelectedIndex() ? QVCommon::UIButton::kHeld
                                                                 : QVCommon::UIButton::kNormal);
        }
    }
    if (QVCommon::UIButton *remove = Place(kDelete))
        remove->SetState(profiles.size() < 2 ? QVCommon::UIButton::kDisabled : QVCommon::UIButton::kNormal);
}

void ProfilesDialogBase::OnButtonPressed(int id)
{
    if (!m_profiles)
        return;
    CController *controller = GetController();
    if (id == kNew) {
        if (controller && m_profiles->GetProfilesCount() < m_profiles->GetMaxProfilesCount())
            controller->ShowCreateProfile(this);
    } else if (id == kClose) {
        Close(false);
    } else if (id == kDelete) {
        if (controller)
            controller->ShowDeleteProfileConfirmation(this);
    } else if (id >= kFirstProfile && id < kFirstProfile + kShownProfiles) {
        // The button id gives the list index: button 5 selects profile 5 - 3 = 2.
        m_profiles->SelectProfile(id - kFirstProfile);
        RefreshList();
    }
}

void ProfilesDialogBase::OnDialogResult(const std::wstring &dialogName, int result, const std::wstring &resultText)
{
    if (!m_profiles || result != 1)
        return;
    if (dialogName == L"DeleteProfileConfirmation") {
        // The index is read when the answer arrives, so the profile deleted is the one selected at
        // that moment.
        m_profiles->DeleteProfile(m_profiles->GetSelectedIndex());
        RefreshList();
    } else if (dialogName == L"CreateProfile") {
        m_profiles->AddProfile(resultText);
        RefreshList();
        if (CController *controller = GetController())
            controller->PopToMainMenu();
    }
}

} // namespace QVGame
