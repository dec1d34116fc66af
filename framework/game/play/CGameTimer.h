#pragma once
// The time the player spends on the play screen, across the chapters of one
// profile: kept in the save tree's profile root under "Timer" and handed to
// the profile list at every save. The count stops at the largest int
// (about 596 hours) instead of wrapping.
#include "framework/common/xml/CProgressKeeper.h"

#include <string>

namespace QVGame {

class ProfilesManager;

class CGameTimer : public QVCommon::CProgressKeeper {
public:
    // profiles (not owned, may be null) keeps the play time on the selected profile.
    explicit CGameTimer(ProfilesManager *profiles);

    void Update(int ms);
    int GetTotal() const { return m_total; }

    // A "Timer" child sets the total ("Time", 0 when absent, held to 0 ..
    // kLongestPlayTimeMs); without one the total stays.
    void Load(QVCommon::CDataContainer *node) override;
    // "Timer" is made afresh, with "Time" unless the total is 0.
    void Save(QVCommon::CDataContainer *node) override;

    // Hours and minutes: "%d:%02d", or the text of "STR_TIME_FORMAT_UNNAMED"
    // when the string table has it at the first call of the run.
    static std::wstring FormatTime(int ms);
    std::wstring GetTimeText() const { return FormatTime(m_total); }

private:
    ProfilesManager *m_profiles;
    int m_total = 0;
};

} // namespace QVGame
