#pragma once
// The logic of the profile list screen ("ProfilesMenu"): nine button places
// that the game's dialog fills (0 new profile, 1 close, 2 delete, 3 to 8 the
// first to the sixth profile). Choosing a profile selects it at once;
// creating one returns to the main menu with it selected; deleting asks
// first. The names, selection and the delete button's state follow the list.
#include "framework/game/dialogs/CGameDialogBase.h"

namespace QVGame {

class ProfilesManager;

class ProfilesDialogBase : public CGameDialogBase, public IGameDialogListener {
public:
    enum Button { kNew = 0, kClose = 1, kDelete = 2, kFirstProfile = 3 };
    static constexpr int kButtonPlaces = 9;
    static constexpr int kShownProfiles = 6;

    ProfilesDialogBase(const std::wstring &name, IGameDialogListener *listener);

    // Hides the name places, shows one per profile (the selected one
    // selected) and disables delete while fewer than two profiles exist.
    virtual void RefreshList();

    void OnButtonPressed(int id) override;
    void OnCancelKey() override { PressButtonFromKey(kClose); }
    void OnDialogResult(const std::wstring &dialogName, int result, const std::wstring &resultText) override;

    // Not owned; null until the controller hands it over.
    void SetProfiles(ProfilesManager *profiles) { m_profiles = profiles; }
    ProfilesManager *GetProfiles() const { return m_profiles; }

protected:
    // The button of a place, or null while the place is empty.
    QVCommon::UIButton *Place(int id) const;

    ProfilesManager *m_profiles = nullptr;
};

} // namespace QVGame
