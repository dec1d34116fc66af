/*
 * Keeps the player profiles in memory and on disk and sorts out a damaged list while reading it.
 * LoadProfiles turns "profiles.xml" into m_profiles and m_selected, takes out unusable or surplus
 * entries, and writes a list shortened that way only if the CRC files matched the files before.
 * Changes to the profiles or the selection reach the disk through SaveProfiles, which writes the
 * list, then the CRC files, and only then drops the previous copies. The private removal methods
 * change memory and files but leave that save to their caller. Files moved or copied into
 * "damaged/" raise m_setAside, which stays up until TakeSetAsideNotice reads it.
 */
#include "framework/game/flow/ProfilesManager.h"

#include "engine/core/log.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/logged_name.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/ApplyProfileSettings.h"
#include "framework/game/flow/profile_files.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

using QVCommon::CDataContainer;

namespace QVGame {

namespace {

// IsProfileFileName accepts at most two digits, so a larger count needs a change there too:
// "profile_100.xml" would be handed out but not recognised as a save file.
constexpr int kSaveFileNames = 100; // "profile_0.xml" .. "profile_99.xml"
// The options' sliders show volumes and gamma from 0 to 100.
constexpr int kSettingMin = 0;
constexpr int kSettingMax = 100;
// Far beyond the ten characters the profile dialog takes.
constexpr size_t kLongestListedName = 256;

// A setting outside the sliders' range is held to the nearest end.
int SettingInRange(const CDataContainer &node, const wchar_t *key, int fallback, int index)
{
    const int value = node.GetInt(key, fallback);
    const int held = std::clamp(value, kSettingMin, kSettingMax);
    if (held != value)
        logMessage("[ProfilesManager::LoadProfiles] Profile %d has %ls %d, outside %d to %d; %d is used.", index, key,
                   value, kSettingMin, kSettingMax, held);
    return held;
}

// Reading and writing both take the node names from here; they have to agree, or saved profiles
// are not found again.
std::wstring ProfileNodeName(int index)
{
    return L"Profile_" + std::to_wstring(index);
}

ProfileInfo ReadProfile(const CDataContainer &node, int index)
{
    ProfileInfo profile;
    profile.Name = node.GetString(L"Name");
    // The name is checked without its folder and stored in lower case, so later comparisons of
    // file names can be exact: "old/Profile_3.XML" becomes "profile_3.xml".
    const std::wstring fileName = QVCommon::GetFileName(false, node.GetString(L"FileName"));
    if (ProfilesManager::IsProfileFileName(fileName)) {
        profile.FileName = QVCommon::StringToLower(fileName);
    } else if (!fileName.empty()) {
        logMessage("[ProfilesManager::LoadProfiles] Profile %d names \"%s\", which is no save file of this list; "
                   "it has no save file yet.",
                   index, QVCommon::LoggedName(fileName).c_str());
    }
    profile.Music = SettingInRange(node, L"Music", 0, index);
    profile.Sound = SettingInRange(node, L"Sound", 0, index);
    profile.Ambient = SettingInRange(node, L"Ambient", 0, index);
    profile.Gamma = SettingInRange(node, L"Gamma", 50, index);
    // Only the value 1 counts as set; any other number, such as 2, reads as false and is written
    // back as 0.
    profile.CustomCursors = node.GetInt(L"CustomCursors") == 1;
    profile.Extras = node.GetInt(L"Extras") == 1;
    profile.Started = node.GetInt(L"Started") == 1;
    const int time = node.GetInt(L"Time", 0);
    // A negative play time becomes 0 and one above the limit becomes kLongestPlayTimeMs.
    profile.Time = std::clamp(time, 0, kLongestPlayTimeMs);
    if (profile.Time != time)
        logMessage("[ProfilesManager::LoadProfiles] Profile %d has a play time of %d ms; %d is used.", index, time,
                   profile.Time);
    profile.Completed = node.GetInt(L"Completed", 0);
    // The container is optional: WriteProfile leaves it out when there are no extra values, and
    // Extra then stays empty.
    if (const CDataContainer *extra = node.GetContainer(L"Extra"))
        profile.Extra = extra->Ints();
    return profile;
}

// Why an entry of the list cannot be a profile of this game (no player can
// type such a name, or its save file lies outside the user folder); kSound
// when it can be.
ProfilesManager::EntryFault FaultOf(const CDataContainer &node)
{
    const std::wstring name = node.GetString(L"Name");
    // Bytes that are not UTF-8 are read as U+FFFD each run: a short name
    // with some stays readable, a long one is no name.
    if (name.size() > kLongestListedName)
        return ProfilesManager::EntryFault::LongName;
    // A folder part is dropped (older versions wrote whole paths), but one
    // that climbs out names some other file.
    const std::wstring fileName = node.GetString(L"FileName");
    // This looks at the name as stored, because ReadProfile has already cut the folder off.
    // "../profile_1.xml" is a fault here, although ReadProfile makes the harmless-looking
    // "profile_1.xml" of it. Two dots without a slash or backslash are no fault.
    if (fileName.find(L"..") != std::wstring::npos && fileName.find_first_of(L"/\\") != std::wstring::npos)
        return ProfilesManager::EntryFault::OutsideFile;
    // SharedFile cannot be found from one node alone; ReadProfilesList adds it by comparing the
    // entries.
    return ProfilesManager::EntryFault::Sound;
}

// The texts complete the log sentence "Profile %d has %s", so each has to read as its object.
const char *FaultText(ProfilesManager::EntryFault fault)
{
    switch (fault) {
    case ProfilesManager::EntryFault::LongName:
        return "a name longer than any player types";
    case ProfilesManager::EntryFault::OutsideFile:
        return "a save file outside the user folder";
    case ProfilesManager::EntryFault::SharedFile:
        return "the save file of an earlier profile";
    case ProfilesManager::EntryFault::Sound:
        break;
    }
    return "no fault";
}

void WriteProfile(const ProfileInfo &profile, CDataContainer &node)
{
    node.SetString(L"Name", profile.Name);
    node.SetString(L"FileName", profile.FileName);
    node.SetInt(L"Music", profile.Music);
    node.SetInt(L"Sound", profile.Sound);
    node.SetInt(L"Ambient", profile.Ambient);
    node.SetInt(L"Gamma", profile.Gamma);
    node.SetInt(L"CustomCursors", profile.CustomCursors ? 1 : 0);
    node.SetInt(L"Extras", profile.Extras ? 1 : 0);
    node.SetInt(L"Started", profile.Started ? 1 : 0);
    node.SetInt(L"Time", profile.Time);
    node.SetInt(L"Completed", profile.Completed);
    if (!profile.Extra.empty())
        node.AddContainer(L"Extra")->Ints() = profile.Extra;
}

// The first save file name that does not exist and passes the extra test.
std::wstring FirstFreeFileName(const std::function<bool(const std::wstring &)> &taken)
{
    // Names found in the folder can have any letter case, while GetProfileFileName gives lower
    // case. Without the conversion, an existing "Profile_0.XML" would not be seen and its name
    // would be given out again.
    std::set<std::wstring> existing;
    for (const std::wstring &name : ProfilesManager::StoredSaveFiles(false))
        existing.insert(QVCommon::StringToLower(name));
    for (int n = 0; n < kSaveFileNames; ++n) {
        std::wstring name = ProfilesManager::GetProfileFileName(n);
        if (!existing.count(name) && !taken(name))
            return name;
    }
    // All names are in use; callers have to treat the empty string as a failure.
    return std::wstring();
}

} // namespace

// The stored version starts as the current one, so a list written before any was read carries the
// version of this game. The last valid version is checked only when there is a usable version
// number to compare it with; with version 5, a last valid version of 7 becomes 0.
ProfilesManager::ProfilesManager(IProfilesManagerListener *listener, int versionNumber, int lastValidVersionNumber,
                                 int maxProfilesCount)
    : m_listener(listener), m_storedVersionNumber(versionNumber), m_versionNumber(versionNumber),
      m_lastValidVersionNumber(lastValidVersionNumber), m_maxProfilesCount(maxProfilesCount)
{
    if (versionNumber < 1) {
        logMessage("[ProfilesManager::ProfilesManager] !!! The game data gives no version number (%d); the "
                   "profiles' version is not checked.",
                   versionNumber);
        m_checkVersion = false;
    } else if (lastValidVersionNumber < 0 || lastValidVersionNumber > versionNumber) {
        logMessage("[ProfilesManager::ProfilesManager] !!! The last valid version number %d does not fit the "
                   "version number %d; every older version is accepted.",
                   lastValidVersionNumber, versionNumber);
        m_lastValidVersionNumber = 0;
    }
    if (maxProfilesCount < 1) {
        logMessage("[ProfilesManager::ProfilesManager] !!! The game data allows %d profiles; %d are allowed.",
                   maxProfilesCount, kDefaultMaxProfilesCount);
        m_maxProfilesCount = kDefaultMaxProfilesCount;
    }
}

bool ProfilesManager::TakeSetAsideNotice()
{
    return std::exchange(m_setAside, false);
}

// An empty folder path is taken to mean that nothing was set aside, so callers can pass their
// folder without asking first. The flag is only raised here, so one notice can cover several
// folders.
void ProfilesManager::NoteSetAside(const SetAsideFolder &folder)
{
    if (!folder.Folder().empty())
        m_setAside = true;
}

std::wstring ProfilesManager::GetProfilesListPath()
{
    return QVCommon::GetUserDataPath() + L"profiles.xml";
}

std::wstring ProfilesManager::GetCrc1Path()
{
    return QVCommon::GetUserDataPath() + L"crc1.dat";
}

std::wstring ProfilesManager::GetCrc2Path()
{
    return QVCommon::GetUserDataPath() + L"crc2.dat";
}

// The parts are simply joined, so this relies on GetUserDataPath ending in a separator. An empty
// file name would give the folder itself, which is why callers test for one first.
std::wstring ProfilesManager::GetSavePath(const std::wstring &fileName)
{
    return QVCommon::GetUserDataPath() + fileName;
}

std::wstring ProfilesManager::GetProfileFileName(int n)
{
    return L"profile_" + std::to_wstring(n) + L".xml";
}

// Only the folder is looked at. A name that GetSelectedSaveFile gave to a profile whose game is
// not yet written can be returned here as well.
std::wstring ProfilesManager::FindFreeProfileFileName()
{
    return FirstFreeFileName([](const std::wstring &) { return false; });
}

// The last extension is cut off to recognise previous copies: "profile_3.xml.prev" has the stem
// "profile_3.xml", whose previous copy path is the name itself. Names are returned as spelled in
// the folder, so callers that compare them have to convert the case.
std::vector<std::wstring> ProfilesManager::StoredSaveFiles(bool previousCopiesToo)
{
    std::vector<std::wstring> names;
    for (const std::wstring &name : FileNamesIn(QVCommon::GetUserDataPath())) {
        const std::wstring stem = QVCommon::GetFileName(true, name);
        if (IsProfileFileName(name))
            names.push_back(name);
        else if (previousCopiesToo && PreviousCopyPath(stem) == name && IsProfileFileName(stem))
            names.push_back(name);
    }
    return names;
}

// Accepts "profile_7.xml" and "Profile_42.XML", but not "profile_07.xml", "profile_100.xml" or
// "profile_.xml". Reading, searching and removing save files all rely on this test, so it decides
// which files in the user folder this class touches as saves.
bool ProfilesManager::IsProfileFileName(const std::wstring &name)
{
    // "%d" of 0..99: one or two digits, no leading zero.
    const std::wstring lower = QVCommon::StringToLower(name);
    const std::wstring prefix = L"profile_", suffix = L".xml";
    // The shortest length let through is 8 + 4 = 12 characters, so the subtraction below cannot
    // wrap around.
    if (lower.size() < prefix.size() + suffix.size() || !QVCommon::StartsWith(lower, prefix) ||
        !QVCommon::EndsWith(lower, suffix))
        return false;
    // For "profile_42.xml" this is 14 - 8 - 4 = 2 characters from position 8, "42".
    const std::wstring digits = lower.substr(prefix.size(), lower.size() - prefix.size() - suffix.size());
    if (digits.empty() || digits.size() > 2 || (digits.size() == 2 && digits[0] == L'0'))
        return false;
    return std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// With no file yet, the current state is written and then read back, so a first start takes the
// same path as later ones. If that write fails, there is still no file and the list ends up empty.
void ProfilesManager::LoadProfiles()
{
    if (!QVCommon::FileExists(GetProfilesListPath()))
        SaveProfiles();
    ReadProfilesList();
}

void ProfilesManager::ReadProfilesList()
{
    // Memory is cleared before anything can fail, so no early return leaves profiles of an earlier
    // load behind.
    m_profiles.clear();
    m_selected = -1;
    const std::wstring path = GetProfilesListPath();
    std::unique_ptr<CDataContainer> tree = CDataContainer::Load(path);
    if (!tree) {
        // A missing file is not damage: nothing is set aside or written.
        if (!QVCommon::FileExists(path))
            return;
        // Left to us: the file stays for inspection and the player starts afresh.
        // Its previous copy goes along: the write of the empty list would drop it.
        SetAsideFolder damaged(QVCommon::GetUserDataPath(), L"damaged");
        for (const std::wstring &file : {path, GetCrc1Path(), GetCrc2Path()}) {
            damaged.Move(file);
            damaged.Move(PreviousCopyPath(file));
        }
        NoteSetAside(damaged);
        logMessage("[ProfilesManager::LoadProfiles] The list of profiles cannot be read; it is kept in %s and the "
                   "list starts empty.",
                   damaged.Folder().c_str());
        // Only the profiles and the selection were reset; the fullscreen flag, edition code and
        // stored version go into the new file with the values they had in memory.
        SaveProfiles();
        return;
    }
    m_fullscreen = tree->GetInt(L"Fullscreen") == 1;
    m_editionCode = tree->GetInt(L"Version");
    // WriteProfilesList writes this number back rather than m_versionNumber, so saving does not
    // raise the version of an older list.
    m_storedVersionNumber = tree->GetInt(L"VersionNumber");
    // Every profile of the file first: the CRC files describe them all.
    std::vector<EntryFault> faults;
    // Save files claimed by usable entries so far. The first entry to name a file keeps it, and a
    // later one gets SharedFile. Empty names are not compared, as several profiles may have no
    // save yet.
    std::set<std::wstring> saves;
    // Reading stops at the first missing number: with Profile_0, Profile_1 and Profile_3 in the
    // file, only the first two are read.
    for (int i = 0; const CDataContainer *node = tree->GetContainer(ProfileNodeName(i)); ++i) {
        m_profiles.push_back(ReadProfile(*node, i));
        EntryFault fault = FaultOf(*node);
        const std::wstring &save = m_profiles.back().FileName;
        if (fault == EntryFault::Sound && !save.empty() && !saves.insert(save).second)
            fault = EntryFault::SharedFile;
        faults.push_back(fault);
    }
    // The index refers to positions in the file, so it is corrected for removed entries before it
    // is checked against the list.
    int selected = tree->GetInt(L"SelectedProfile");
    // Faulty entries go first, so that they do not use up places under the limit. With a limit of
    // 6, seven entries of which one is faulty and removed leave nothing to shorten.
    const bool setAside = SetAsideFaultyEntries(faults, selected);
    const bool shortened = GetProfilesCount() > m_maxProfilesCount && KeepOverlongList();
    if (selected >= 0 && selected < GetProfilesCount()) {
        m_selected = selected;
    } else if (!m_profiles.empty()) {
        if (selected != -1)
            logMessage("[ProfilesManager::LoadProfiles] The selected profile %d is not in the list of %d; the "
                       "first profile is selected.",
                       selected, GetProfilesCount());
        // This also applies when shortening cut off the selected profile: with a limit of 6, a
        // selected index of 7 becomes 0. An empty list keeps -1.
        m_selected = 0;
    }
    // Saving also renews the CRC files. Doing that for a list they did not match would make the
    // mismatch disappear before the start-up check could see it.
    if (setAside || shortened)
        SaveProfiles();
}

// Expects one fault for each profile, in the same order. When it returns false, m_profiles and
// selected are unchanged, even if faults were found.
bool ProfilesManager::SetAsideFaultyEntries(const std::vector<EntryFault> &faults, int &selected)
{
    if (std::all_of(faults.begin(), faults.end(), [](EntryFault fault) { return fault == EntryFault::Sound; }))
        return false;
    // Only a list the CRC files vouch for loses an entry here; any other
    // fails the start-up check and is set aside whole.
    std::vector<std::wstring> saves;
    // The names are collected and checked before any file is moved, since the checksums describe
    // the full list with all its saves.
    for (const ProfileInfo &profile : m_profiles)
        saves.push_back(profile.FileName);
    if (!CrcFilesDescribe(saves))
        return false;
    SetAsideFolder damaged(QVCommon::GetUserDataPath(), L"damaged");
    damaged.Copy(GetProfilesListPath());
    damaged.Copy(GetCrc1Path());
    damaged.Copy(GetCrc2Path());
    const int selectedBefore = selected;
    // Going from the end keeps the remaining indices of faults in step with m_profiles while
    // entries are erased.
    for (int i = static_cast<int>(faults.size()) - 1; i >= 0; --i) {
        const EntryFault fault = faults[static_cast<size_t>(i)];
        if (fault == EntryFault::Sound)
            continue;
        // The entry's own save goes with it; a file it only points at stays.
        const std::wstring &save = m_profiles[static_cast<size_t>(i)].FileName;
        // In effect only an entry with too long a name takes its save along. For a shared file,
        // the save belongs to the earlier profile, which stays.
        if (!save.empty() && fault != EntryFault::OutsideFile && fault != EntryFault::SharedFile)
            damaged.Move(GetSavePath(save));
        m_profiles.erase(m_profiles.begin() + i);
        // The comparison uses the selection as it was in the file, since i counts positions there
        // too. With profile 4 selected and entries 2 and 1 removed, selected goes to 3 and then 2,
        // which is still the same profile.
        if (i < selectedBefore)
            --selected;
        else if (i == selectedBefore)
            selected = 0;
        logMessage("[ProfilesManager::LoadProfiles] !!! Profile %d has %s; the list and the entry's files are kept in "
                   "%s, the other profiles stay.",
                   i, FaultText(fault), damaged.Folder().c_str());
    }
    NoteSetAside(damaged);
    return true;
}

bool ProfilesManager::KeepOverlongList()
{
    std::vector<std::wstring> saves;
    for (const ProfileInfo &profile : m_profiles)
        saves.push_back(profile.FileName);
    // Only a state the CRC files vouch for is rewritten shortened; any other
    // fails the start-up check as it is and is set aside whole.
    const bool vouched = CrcFilesDescribe(saves);
    // The CRC check above has to come before this, because moving a save changes what the
    // checksums would be compared with.
    SetAsideFolder damaged(QVCommon::GetUserDataPath(), L"damaged");
    damaged.Copy(GetProfilesListPath());
    // With a limit of 6 and eight profiles, the saves of profiles 6 and 7 are handled here;
    // profiles without a save are skipped.
    for (size_t i = m_maxProfilesCount; i < m_profiles.size(); ++i) {
        if (m_profiles[i].FileName.empty())
            continue;
        const std::wstring save = GetSavePath(m_profiles[i].FileName);
        // Without a match the saves are only copied, so the originals stay in place for the
        // start-up check.
        if (vouched)
            damaged.Move(save);
        else
            damaged.Copy(save);
    }
    // The list in memory is shortened in both cases; only the result returned below decides
    // whether the file follows.
    m_profiles.resize(m_maxProfilesCount);
    NoteSetAside(damaged);
    logMessage("[ProfilesManager::LoadProfiles] !!! The list holds more than %d profiles; the first %d are kept, the "
               "whole list and the other profiles' saves are in %s.",
               m_maxProfilesCount, m_maxProfilesCount, damaged.Folder().c_str());
    return vouched;
}

// If the run stops between the two writes, the CRC files still describe the old list, which is at
// hand as its previous copy. Dropping the copies any earlier would take away that way back.
bool ProfilesManager::SaveProfiles()
{
    if (!WriteProfilesList() || !WriteCrcFiles())
        return false;
    DropPreviousCopies();
    return true;
}

bool ProfilesManager::WriteProfilesList()
{
    CDataContainer root(L"List");
    root.SetInt(L"Fullscreen", m_fullscreen ? 1 : 0);
    root.SetInt(L"Version", m_editionCode);
    root.SetInt(L"VersionNumber", m_storedVersionNumber);
    root.SetInt(L"SelectedProfile", m_selected);
    for (int i = 0; i < GetProfilesCount(); ++i)
        WriteProfile(m_profiles[i], *root.AddContainer(ProfileNodeName(i)));
    const std::wstring path = GetProfilesListPath();
    // The current file has to be kept before the next line replaces it.
    KeepPreviousCopy(path);
    return root.SaveV1(path);
}

// Until SaveProfiles runs, the CRC files describe the old content of this file, so a caller has to
// save the profiles afterwards.
bool ProfilesManager::SaveGuardedTree(const CDataContainer &tree, const std::wstring &path)
{
    KeepPreviousCopy(path);
    return tree.Save(path);
}

// StoredSaveFiles(true) returns saves and previous copies; those that are not save names
// themselves are the copies, and cutting the last extension gives the save each belongs to. The
// search goes by the folder, not by m_profiles, so copies left by removed profiles are dropped
// too.
void ProfilesManager::DropPreviousCopies()
{
    DropPreviousCopy(GetProfilesListPath());
    for (const std::wstring &name : StoredSaveFiles(true))
        if (!IsProfileFileName(name))
            DropPreviousCopy(GetSavePath(QVCommon::GetFileName(true, name)));
}

// Letter case is ignored, so "Anna" finds "ANNA"; the first match wins. AddProfile does not look
// for duplicates, so a caller that wants unique names has to ask here first.
int ProfilesManager::FindProfile(const std::wstring &name) const
{
    const std::wstring lower = QVCommon::StringToLower(name);
    for (int i = 0; i < GetProfilesCount(); ++i)
        if (QVCommon::StringToLower(m_profiles[i].Name) == lower)
            return i;
    return -1;
}

std::wstring ProfilesManager::GetSelectedSaveFile()
{
    ProfileInfo *profile = GetSelectedProfile();
    if (!profile)
        return std::wstring();
    // A profile gets its file name only when one is first needed. If "profile_0.xml" exists and
    // another profile already holds "profile_1.xml" without having saved, this one gets
    // "profile_2.xml".
    if (profile->FileName.empty()) {
        // A name handed out but not saved yet is taken too, or two profiles would share one file.
        profile->FileName = FirstFreeFileName([this](const std::wstring &name) {
            return std::any_of(m_profiles.begin(), m_profiles.end(),
                               [&](const ProfileInfo &other) { return other.FileName == name; });
        });
        if (profile->FileName.empty()) {
            // FileName stays empty, so the next call searches again and succeeds once a name is
            // free.
            logMessage("[ProfilesManager::GetSelectedSaveFile] Every save file name is taken; the game of "
                       "profile %d cannot be saved.",
                       m_selected);
            return std::wstring();
        }
    }
    return GetSavePath(profile->FileName);
}

// Selecting the current profile again returns false, as an invalid index does, and then neither
// the listener nor the files are touched.
bool ProfilesManager::SelectProfile(int index)
{
    if (index == m_selected || index < 0 || index >= GetProfilesCount())
        return false;
    ChangeSelection(index);
    return true;
}

// Unlike SelectProfile, this does not compare with the old index: after a deletion the same index
// can mean another profile. The selection is set before the listener is called, so the listener
// sees the new profile, and anything it changes in the list is still covered by the save that
// follows. The index has to be valid already.
void ProfilesManager::ChangeSelection(int index)
{
    m_selected = index;
    if (m_listener)
        m_listener->OnSelectedProfileChanged();
    SaveProfiles();
    ApplyProfileSettings(*this);
}

// Returns -1 when the list is full. The new profile starts with the defaults of ProfileInfo and
// without a save file; it has to be in the list before SelectProfile, which checks the index
// against the count.
int ProfilesManager::AddProfile(const std::wstring &name)
{
    if (GetProfilesCount() >= m_maxProfilesCount)
        return -1;
    ProfileInfo profile;
    profile.Name = name;
    m_profiles.push_back(profile);
    const int index = GetProfilesCount() - 1;
    SelectProfile(index);
    SaveProfiles();
    return index;
}

// The last remaining profile is never deleted here; the call then does nothing, as with an invalid
// index.
void ProfilesManager::DeleteProfile(int index)
{
    if (GetProfilesCount() <= 1 || index < 0 || index >= GetProfilesCount())
        return;
    // The save is retired before the entry is erased, since the entry holds its name.
    if (!m_profiles[index].FileName.empty())
        RetireFile(GetSavePath(m_profiles[index].FileName));
    m_profiles.erase(m_profiles.begin() + index);
    // The profile that moved into the gap is selected, or the new last one. Of three profiles,
    // deleting index 1 selects the former third, now at 1; deleting index 2 selects 1 as well.
    ChangeSelection(index < GetProfilesCount() ? index : index - 1);
    SaveProfiles();
}

// Unlike DeleteProfile, this can empty the list, and it neither calls the listener nor applies the
// settings of the newly selected profile.
void ProfilesManager::DeleteProfiles(const std::vector<int> &indices)
{
    RemoveProfiles(indices, Disposal::Delete);
    SaveProfiles();
}

void ProfilesManager::RemoveProfiles(std::vector<int> indices, Disposal disposal)
{
    // From the highest index down, each once, so that removing one profile
    // never moves another that is still to go.
    std::sort(indices.begin(), indices.end(), std::greater<int>());
    // unique only drops equal neighbours, so it depends on the sort: {1, 3, 1} becomes {3, 1, 1}
    // and then {3, 1}.
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    SetAsideFolder damaged(QVCommon::GetUserDataPath(), L"damaged");
    if (disposal == Disposal::SetAside) {
        // The removed entries stay readable beside their save files.
        damaged.Copy(GetProfilesListPath());
        damaged.Copy(GetCrc1Path());
        damaged.Copy(GetCrc2Path());
    }
    for (int index : indices) {
        if (index < 0 || index >= GetProfilesCount())
            continue;
        // This refers to a string inside the entry, so the file has to be dealt with before the
        // erase below.
        const std::wstring &fileName = m_profiles[index].FileName;
        if (!fileName.empty()) {
            if (disposal == Disposal::Delete)
                RetireFile(GetSavePath(fileName));
            else
                damaged.Move(GetSavePath(fileName));
        }
        m_profiles.erase(m_profiles.begin() + index);
    }
    // The last remaining profile is selected; an empty list gives 0 - 1 = -1, which means no
    // selection.
    m_selected = GetProfilesCount() - 1;
    NoteSetAside(damaged);
    if (!damaged.Folder().empty())
        logMessage("[ProfilesManager::RemoveProfiles] The files of the removed profiles are kept in %s.",
                   damaged.Folder().c_str());
}

void ProfilesManager::DeleteAllProfiles()
{
    RemoveAllProfiles(Disposal::Delete);
    SaveProfiles();
}

// Works from the files in the user folder rather than from the list, so saves that no profile
// names go as well.
void ProfilesManager::RemoveAllProfiles(Disposal disposal)
{
    SetAsideFolder damaged(QVCommon::GetUserDataPath(), L"damaged");
    if (disposal == Disposal::SetAside) {
        for (const std::wstring &path : {GetProfilesListPath(), GetCrc1Path(), GetCrc2Path()}) {
            damaged.Move(path);
            damaged.Move(PreviousCopyPath(path));
        }
    }
    // Previous copies are collected only when setting aside. When deleting, they are left to the
    // SaveProfiles in DeleteAllProfiles, which drops them once its writes succeed.
    for (const std::wstring &name : StoredSaveFiles(disposal == Disposal::SetAside)) {
        if (disposal == Disposal::Delete)
            RetireFile(GetSavePath(name));
        else
            damaged.Move(GetSavePath(name));
    }
    m_profiles.clear();
    m_selected = -1;
    NoteSetAside(damaged);
    if (!damaged.Folder().empty())
        logMessage("[ProfilesManager::RemoveAllProfiles] The profile files are kept in %s.", damaged.Folder().c_str());
}

// The pointer leads into m_profiles, so adding, removing or loading profiles can make it invalid;
// it should not be kept across such calls.
const ProfileInfo *ProfilesManager::GetSelectedProfile() const
{
    return m_selected >= 0 && m_selected < GetProfilesCount() ? &m_profiles[m_selected] : nullptr;
}

ProfileInfo *ProfilesManager::GetSelectedProfile()
{
    return m_selected >= 0 && m_selected < GetProfilesCount() ? &m_profiles[m_selected] : nullptr;
}

// A key that is missing and a stored 0 give the same result. The lookup uses find, so asking for a
// key does not add it to the profile.
int ProfilesManager::GetExtraValue(const std::wstring &key) const
{
    const ProfileInfo *profile = GetSelectedProfile();
    if (!profile)
        return 0;
    auto found = profile->Extra.find(key);
    return found == profile->Extra.end() ? 0 : found->second;
}

} // namespace QVGame
