#pragma once
// The one controller of the game flow, in the form the scene model needs: it
// holds the game description, the staff creator, the edition code, the
// developer flags and the container state, and reaches the selected
// profile's extras flag and completed-chapter bits through the profiles
// manager it is given (without one it keeps them itself). The stage switching
// and the screens are not here. Profile calls are recorded in the service trace.
#include <memory>
#include <string>

namespace QVGame {

class CContainerState;
class CGameDescription;
class CGameStaffCreatorBase;
class ProfilesManager;

class CController {
public:
    // Takes over both; either may be null (an empty description, the base creator).
    CController(std::unique_ptr<CGameDescription> description, std::unique_ptr<CGameStaffCreatorBase> staffCreator);
    virtual ~CController();
    CController(const CController &) = delete;
    CController &operator=(const CController &) = delete;

    CGameDescription *GetGameDescription() const { return m_description.get(); }
    CGameStaffCreatorBase *GetStaffCreator() const { return m_staffCreator.get(); }

    // game_info.xml "Global"/"Version".
    int GetEditionCode() const;
    bool IsCollectorsEdition() const;
    bool IsStandardEdition() const;

    // Developer mode is bit 0x1; 0x2 shows the outlines of object states.
    bool HasDebugFlag(int mask) const { return (m_debugFlags & 0x1) != 0 && (m_debugFlags & mask) != 0; }
    void SetDebugFlags(int flags) { m_debugFlags = flags; }

    // Sets or clears the chapter's completed bit ("ChapterSE" 1, "ChapterCE" 2,
    // "ChapterHE" 4) of the selected profile and writes the profile list.
    void SetChapterCompleted(const std::wstring &chapter, bool completed);

    // The selected profile's extras flag and completed-chapter bits.
    void SetProfileExtras(int value);
    int GetProfileExtras() const { return m_profileExtras; }
    int GetProfileCompleted() const;
    void SetProfileCompleted(int bits);
    // Writes the profile list together with its CRC files.
    void SaveProfileList();

    // The profile list the profile calls go to (not owned; null: none).
    void SetProfilesManager(ProfilesManager *profiles) { m_profiles = profiles; }

    CContainerState *GetContainerState() const { return m_containerState.get(); }
    void SetContainerState(std::unique_ptr<CContainerState> state);

    // The bit of a chapter name, 0 for names that have none.
    static int ChapterBit(const std::wstring &chapter);

private:
    std::unique_ptr<CGameDescription> m_description;
    std::unique_ptr<CGameStaffCreatorBase> m_staffCreator;
    std::unique_ptr<CContainerState> m_containerState;
    ProfilesManager *m_profiles = nullptr;
    int m_debugFlags = 0;
    int m_profileExtras = 0;
    int m_profileCompleted = 0;
};

// The one controller; null while there is none.
CController *GetController();
void SetController(CController *controller);

} // namespace QVGame
