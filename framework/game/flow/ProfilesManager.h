#pragma once
// The list of player profiles and the selected one. The list is kept in
// "profiles.xml" (a save tree in the version-1 form) in the user data folder,
// each profile's game in its own save file ("profile_<n>.xml"), and the two
// CRC files "crc1.dat" and "crc2.dat" guard them against damage and outside
// changes: crc1 holds the list's checksum, crc2 the list's and then each
// existing save file's in list order.
//
// Every file is replaced whole (temporary file, flush, rename). A guarded
// file keeps its current version as "<name>.prev" until the CRC files
// describe the new state, so a start after an interrupted sequence of writes
// goes back to the state the CRC files describe instead of taking it for
// damage. Files that fail the check are moved into "damaged/<date-time>/" of
// the user folder, never erased; the check still fails, so the player is told.
#include "framework/game/flow/ProfileInfo.h"

#include <string>
#include <vector>

namespace QVCommon {
class CDataContainer;
}

namespace QVGame {

class SetAsideFolder;

class IProfilesManagerListener {
public:
    // SelectProfile (or deleting the selected profile) changed the selection.
    virtual void OnSelectedProfileChanged() = 0;

protected:
    ~IProfilesManagerListener() = default;
};

class ProfilesManager {
public:
    // The version numbers and the profile limit come from the game description.
    // Game data that cannot hold (no version number, a profile limit below 1)
    // is logged and read as what keeps the player's files: no version check,
    // the default limit.
    ProfilesManager(IProfilesManagerListener *listener, int versionNumber, int lastValidVersionNumber,
                    int maxProfilesCount = kDefaultMaxProfilesCount);

    static constexpr int kDefaultMaxProfilesCount = 6;

    // Paths in the user data folder.
    static std::wstring GetProfilesListPath();
    static std::wstring GetCrc1Path();
    static std::wstring GetCrc2Path();
    static std::wstring GetSavePath(const std::wstring &fileName);
    static std::wstring GetProfileFileName(int n);
    // The first "profile_<n>.xml" (n 0..99) that does not exist; empty when all do.
    static std::wstring FindFreeProfileFileName();
    // A save file name this list writes: "profile_<n>.xml" with n 0..99.
    static bool IsProfileFileName(const std::wstring &name);
    // Such files in the user folder (any letter case), with their previous
    // copies when asked.
    static std::vector<std::wstring> StoredSaveFiles(bool previousCopiesToo);

    // Reads "profiles.xml" (writing the current list first when there is
    // none). A file that holds no save tree is set aside, logged, and the
    // list starts empty.
    void LoadProfiles();
    // Writes "profiles.xml", then the CRC files; false when a write failed
    // (the files written so far stay guarded by their previous copies).
    bool SaveProfiles();
    // The first half of SaveProfiles: "profiles.xml" alone.
    bool WriteProfilesList();
    // Writes a save file that the CRC files guard (before SaveProfiles).
    static bool SaveGuardedTree(const QVCommon::CDataContainer &tree, const std::wstring &path);

    int FindProfile(const std::wstring &name) const;
    // The selected profile's save file, naming it on first use (the name is
    // written with the next SaveProfiles). Empty without a selection, and
    // (logged) when every name is taken.
    std::wstring GetSelectedSaveFile();
    bool SelectProfile(int index);
    int AddProfile(const std::wstring &name);
    void DeleteProfile(int index);
    void DeleteProfiles(const std::vector<int> &indices);
    void DeleteAllProfiles();

    // The start-up checks: the version window and then ValidateCrc.
    bool ValidateProfiles();
    bool ValidateCrc(int ignored, bool checkSaves);
    bool WriteCrcFiles();
    static int ComputeListCrc();
    std::vector<int> ComputeProfileCrcs() const;

    // The selected profile's values (0 or false without a selection); the
    // setters store without writing a file.
    int GetSound() const { return Value(&ProfileInfo::Sound); }
    int GetAmbient() const { return Value(&ProfileInfo::Ambient); }
    int GetMusic() const { return Value(&ProfileInfo::Music); }
    int GetGamma() const { return Value(&ProfileInfo::Gamma); }
    bool GetCustomCursors() const { return Value(&ProfileInfo::CustomCursors); }
    bool GetExtras() const { return Value(&ProfileInfo::Extras); }
    bool GetStarted() const { return Value(&ProfileInfo::Started); }
    int GetTime() const { return Value(&ProfileInfo::Time); }
    int GetCompleted() const { return Value(&ProfileInfo::Completed); }
    int GetExtraValue(const std::wstring &key) const;
    void SetSound(int value) { Store(&ProfileInfo::Sound, value); }
    void SetAmbient(int value) { Store(&ProfileInfo::Ambient, value); }
    void SetMusic(int value) { Store(&ProfileInfo::Music, value); }
    void SetGamma(int value) { Store(&ProfileInfo::Gamma, value); }
    void SetCustomCursors(bool value) { Store(&ProfileInfo::CustomCursors, value); }
    void SetExtras(bool value) { Store(&ProfileInfo::Extras, value); }
    void SetTime(int value) { Store(&ProfileInfo::Time, value); }
    void SetCompleted(int value) { Store(&ProfileInfo::Completed, value); }

    const std::vector<ProfileInfo> &GetProfiles() const { return m_profiles; }
    int GetProfilesCount() const { return static_cast<int>(m_profiles.size()); }
    int GetSelectedIndex() const { return m_selected; }
    // Null without a valid selection; values set through it are written with
    // the next SaveProfiles.
    const ProfileInfo *GetSelectedProfile() const;
    ProfileInfo *GetSelectedProfile();

    bool IsFullscreen() const { return m_fullscreen; }
    void SetFullscreen(bool fullscreen) { m_fullscreen = fullscreen; }
    int GetEditionCode() const { return m_editionCode; }
    void SetEditionCode(int code) { m_editionCode = code; }
    int GetStoredVersionNumber() const { return m_storedVersionNumber; }
    int GetMaxProfilesCount() const { return m_maxProfilesCount; }
    // Whether files were set aside into "damaged/" since the last call, so
    // that the player can be told; the notice is cleared by reading it.
    bool TakeSetAsideNotice();

    // What makes an entry of the list unusable, each set aside on its own.
    enum class EntryFault { Sound, LongName, OutsideFile, SharedFile };

private:
    template <class T> T Value(T ProfileInfo::*field) const
    {
        const ProfileInfo *profile = GetSelectedProfile();
        return profile ? profile->*field : T();
    }
    template <class T> void Store(T ProfileInfo::*field, T value)
    {
        if (ProfileInfo *profile = GetSelectedProfile())
            profile->*field = value;
    }

    // How files of removed profiles go: deleted by the player, or set aside
    // because they failed the check.
    enum class Disposal { Delete, SetAside };

    // The full effect of a selection: listener, list written, settings applied.
    void ChangeSelection(int index);
    void RemoveProfiles(std::vector<int> indices, Disposal disposal);
    void RemoveAllProfiles(Disposal disposal);
    void ReadProfilesList();
    // Entries with a fault go aside (a copy of the list and the CRC files,
    // and each entry's own save file, into "damaged/"), the others stay and
    // selected follows them; true when the CRC files vouched for the list,
    // so that the list without them is to be written.
    bool SetAsideFaultyEntries(const std::vector<EntryFault> &faults, int &selected);
    // The list holds more profiles than the limit: the whole list and the
    // extra profiles' saves go aside and the list is shortened to the limit;
    // true when the files were as the CRC files describe them, so that the
    // shortened list is to be written.
    bool KeepOverlongList();
    void DropPreviousCopies();
    // Remembers that files went into the folder, for TakeSetAsideNotice.
    void NoteSetAside(const SetAsideFolder &folder);

    // The guard (ProfilesGuard.cpp).
    struct SaveCrc {
        int profile;
        int crc;
    };
    // The checksums of the existing save files, in list order.
    std::vector<SaveCrc> SaveCrcs() const;
    // What crc2 holds: the list's checksum when the list was read, then SaveCrcs.
    std::vector<int> ProfileCrcs(bool hasList, int listCrc) const;
    bool HasStoredProfiles() const;
    // Whether the CRC files hold the list as it is and these save files (in
    // order; empty names and missing files count as no save).
    bool CrcFilesDescribe(const std::vector<std::wstring> &saveFiles) const;
    // A CRC file too large to be one is damage of that file alone: it is
    // set aside and both CRC files are written anew for the files as they are.
    void SetAsideOversizedCrcFiles();
    bool VersionIsValid() const;
    // The list's previous copy comes back; the newer list is set aside.
    void RestoreList();
    // Brings back the save files' state that the stored checksums describe,
    // from previous copies; false when no such state is at hand.
    bool RecoverSaves(const std::vector<int> &storedList);
    // Every profile file is set aside and the list starts empty.
    void SetAsideAll();
    bool FailAll(const char *logLine);

    IProfilesManagerListener *m_listener;
    std::vector<ProfileInfo> m_profiles;
    int m_selected = -1;
    bool m_fullscreen = true;
    int m_editionCode = 0;
    int m_storedVersionNumber;
    int m_versionNumber;
    int m_lastValidVersionNumber;
    int m_maxProfilesCount;
    bool m_checkVersion = true;
    bool m_setAside = false;
};

} // namespace QVGame
