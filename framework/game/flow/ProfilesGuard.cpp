// The CRC guard of the profile files: writing the CRC files and the start-up
// checks, with the recovery of an interrupted sequence of writes.
#include "framework/game/flow/ProfilesManager.h"

#include "engine/core/log.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/text_forms.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/profile_crc.h"
#include "framework/game/flow/profile_files.h"

#include <climits>

namespace QVGame {

namespace {

// Far above a hundred checksums: a bigger file is damage, not a list.
constexpr size_t kMaxCrcFileSize = 64 * 1024;

std::string ReadCrcText(const std::wstring &path)
{
    std::string text;
    if (!ReadSmallFile(path, kMaxCrcFileSize, text))
        return std::string();
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    return text;
}

std::wstring UserFolder()
{
    return QVCommon::GetUserDataPath();
}

} // namespace

int ProfilesManager::ComputeListCrc()
{
    int crc = -1;
    ProfileFileCrc(GetProfilesListPath(), crc);
    return crc;
}

std::vector<ProfilesManager::SaveCrc> ProfilesManager::SaveCrcs() const
{
    std::vector<SaveCrc> crcs;
    for (int i = 0; i < GetProfilesCount(); ++i) {
        int crc = 0;
        if (!m_profiles[i].FileName.empty() && ProfileFileCrc(GetSavePath(m_profiles[i].FileName), crc))
            crcs.push_back({i, crc});
    }
    return crcs;
}

std::vector<int> ProfilesManager::ComputeProfileCrcs() const
{
    int listCrc = 0;
    const bool hasList = ProfileFileCrc(GetProfilesListPath(), listCrc);
    return ProfileCrcs(hasList, listCrc);
}

std::vector<int> ProfilesManager::ProfileCrcs(bool hasList, int listCrc) const
{
    std::vector<int> crcs;
    if (hasList)
        crcs.push_back(listCrc);
    for (const SaveCrc &save : SaveCrcs())
        crcs.push_back(save.crc);
    return crcs;
}

bool ProfilesManager::WriteCrcFiles()
{
    // The list is read once for both files; an unreadable list stands as -1 in crc1.
    int listCrc = -1;
    const bool hasList = ProfileFileCrc(GetProfilesListPath(), listCrc);
    // crc2 only after crc1: a start finds crc2 behind, never ahead.
    return QVCommon::SaveTextFile(GetCrc1Path(), std::to_wstring(listCrc)) &&
           QVCommon::SaveTextFile(GetCrc2Path(), QVCommon::IntListToString(ProfileCrcs(hasList, listCrc)));
}

bool ProfilesManager::HasStoredProfiles() const
{
    if (!StoredSaveFiles(false).empty())
        return true;
    const std::wstring path = GetProfilesListPath();
    if (!QVCommon::FileExists(path))
        return false;
    std::unique_ptr<QVCommon::CDataContainer> tree = QVCommon::CDataContainer::Load(path);
    return !tree || tree->GetContainer(L"Profile_0");
}

bool ProfilesManager::CrcFilesDescribe(const std::vector<std::wstring> &saveFiles) const
{
    int listCrc = 0;
    if (!ParseCrcNumber(ReadCrcText(GetCrc1Path()), listCrc) || listCrc != ComputeListCrc())
        return false;
    std::vector<int> crcs{listCrc};
    for (const std::wstring &name : saveFiles) {
        int crc = 0;
        if (!name.empty() && ProfileFileCrc(GetSavePath(name), crc))
            crcs.push_back(crc);
    }
    return crcs == ParseCrcList(ReadCrcText(GetCrc2Path()));
}

void ProfilesManager::RestoreList()
{
    SetAsideFolder interrupted(UserFolder(), L"interrupted");
    interrupted.Move(GetProfilesListPath());
    RestorePreviousCopy(GetProfilesListPath());
    logMessage("[ProfilesManager::ValidateCrc] The last write of the list of profiles was interrupted; its previous "
               "version is back, the newer one is kept in %s.",
               interrupted.Folder().c_str());
    ReadProfilesList();
}

bool ProfilesManager::RecoverSaves(const std::vector<int> &storedList)
{
    if (storedList.empty())
        return false;
    // The saves of this list, each now as it is and as its previous copy.
    struct Candidate {
        int profile;
        bool hasCurrent, hasPrevious;
        int current, previous;
    };
    std::vector<Candidate> candidates;
    for (int i = 0; i < GetProfilesCount(); ++i) {
        if (m_profiles[i].FileName.empty())
            continue;
        const std::wstring path = GetSavePath(m_profiles[i].FileName);
        Candidate c{i, false, false, 0, 0};
        c.hasCurrent = ProfileFileCrc(path, c.current);
        c.hasPrevious = ProfileFileCrc(PreviousCopyPath(path), c.previous);
        candidates.push_back(c);
    }

    // Each save contributes its current checksum, its previous one or none
    // (a save that did not exist yet); the stored list after the list's own
    // checksum must come out. The way that changes the fewest files wins.
    enum Choice { kKeep, kPrevious, kNone };
    const std::vector<int> wanted(storedList.begin() + 1, storedList.end());
    const size_t n = candidates.size(), m = wanted.size();
    const int unreachable = INT_MAX;
    std::vector<std::vector<int>> cost(n + 1, std::vector<int>(m + 1, unreachable));
    std::vector<std::vector<Choice>> choice(n + 1, std::vector<Choice>(m + 1, kKeep));
    cost[0][0] = 0;
    for (size_t i = 0; i < n; ++i) {
        const Candidate &c = candidates[i];
        for (size_t j = 0; j <= m; ++j) {
            if (cost[i][j] == unreachable)
                continue;
            auto offer = [&](size_t next, int extra, Choice how) {
                if (cost[i][j] + extra < cost[i + 1][next]) {
                    cost[i + 1][next] = cost[i][j] + extra;
                    choice[i + 1][next] = how;
                }
            };
            if (j < m && c.hasCurrent && c.current == wanted[j])
                offer(j + 1, 0, kKeep);
            if (j < m && c.hasPrevious && c.previous == wanted[j])
                offer(j + 1, 1, kPrevious);
            offer(j, c.hasCurrent ? 1 : 0, kNone);
        }
    }
    if (cost[n][m] == unreachable)
        return false;

    SetAsideFolder interrupted(UserFolder(), L"interrupted");
    for (size_t i = n, j = m; i > 0; --i) {
        const Choice how = choice[i][j];
        const Candidate &c = candidates[i - 1];
        if (how != kNone)
            --j;
        if (how == kKeep || (how == kNone && !c.hasCurrent))
            continue;
        const std::wstring path = GetSavePath(m_profiles[c.profile].FileName);
        interrupted.Move(path);
        if (how == kPrevious)
            RestorePreviousCopy(path);
        logMessage("[ProfilesManager::ValidateCrc] The last write of %ls was interrupted; %s, the newer file is "
                   "kept in %s.",
                   m_profiles[c.profile].FileName.c_str(),
                   how == kPrevious ? "its previous version is back" : "the profile has no save yet",
                   interrupted.Folder().c_str());
    }
    return true;
}

void ProfilesManager::SetAsideAll()
{
    RemoveAllProfiles(Disposal::SetAside);
    SaveProfiles();
    ReadProfilesList();
}

bool ProfilesManager::FailAll(const char *logLine)
{
    SetAsideAll();
    logMessage("%s", logLine);
    return false;
}

void ProfilesManager::SetAsideOversizedCrcFiles()
{
    SetAsideFolder damaged(UserFolder(), L"damaged");
    for (const std::wstring &path : {GetCrc1Path(), GetCrc2Path()}) {
        std::string text;
        bool tooLarge = false;
        if (!ReadSmallFile(path, kMaxCrcFileSize, text, &tooLarge) && tooLarge && damaged.Move(path))
            logMessage("[ProfilesManager::ValidateCrc] !!! %ls is larger than a CRC file can be; it is kept in %s.",
                       path.c_str(), damaged.Folder().c_str());
    }
    if (damaged.Folder().empty())
        return;
    NoteSetAside(damaged);
    // The damage is the CRC file's alone: the profiles stay as they are, and
    // the CRC files describe the list on disk with its saves.
    ReadProfilesList();
    WriteCrcFiles();
    logMessage("[ProfilesManager::ValidateCrc] The CRC files are written anew for the profile files as they are.");
}

bool ProfilesManager::ValidateCrc(int, bool checkSaves)
{
    SetAsideOversizedCrcFiles();
    if (!QVCommon::FileExists(GetCrc1Path()) || !QVCommon::FileExists(GetCrc2Path())) {
        const char *line = "[ProfilesManager::ValidateCrc] CRC file doesn't exists. Erasing profiles.";
        // Without profiles this is the first start; with them an outside change.
        if (HasStoredProfiles())
            return FailAll(line);
        DeleteAllProfiles();
        LoadProfiles();
        logMessage("%s", line);
        return true;
    }

    int storedListCrc = 0;
    const bool readable = ParseCrcNumber(ReadCrcText(GetCrc1Path()), storedListCrc);
    const std::vector<int> storedList = ParseCrcList(ReadCrcText(GetCrc2Path()));
    const int listCrc = ComputeListCrc();
    int previousCrc = 0;
    const bool hasPrevious = ProfileFileCrc(PreviousCopyPath(GetProfilesListPath()), previousCrc);
    if (!readable || storedListCrc != listCrc) {
        // Interrupted after the list was written, before crc1 was.
        if (!readable || !hasPrevious || previousCrc != storedListCrc)
            return FailAll("[ProfilesManager::ValidateCrc] CRC for file with list of profiles is invalid. Erasing "
                           "profiles.");
        RestoreList();
    } else if (!storedList.empty() && storedList[0] != listCrc && hasPrevious && previousCrc == storedList[0]) {
        // Interrupted after crc1, before crc2: crc2 still describes the
        // previous list and its saves, so that whole state comes back.
        RestoreList();
        QVCommon::SaveTextFile(GetCrc1Path(), std::to_wstring(previousCrc));
    }

    if (!checkSaves)
        return true;

    const std::vector<int> currentList = ComputeProfileCrcs();
    if (storedList.empty() || currentList.empty() || storedList.size() != currentList.size()) {
        if (RecoverSaves(storedList)) {
            DropPreviousCopies();
            return true;
        }
        return FailAll("[ProfilesManager::ValidateCrc] CRC for profiles is invalid. Erasing profiles.");
    }
    // The first entry, the list's own checksum, was checked through crc1.
    const std::vector<SaveCrc> saves = SaveCrcs();
    std::vector<int> invalid;
    for (size_t k = 0; k < saves.size(); ++k)
        if (saves[k].crc != storedList[k + 1])
            invalid.push_back(saves[k].profile);
    if (invalid.empty() || RecoverSaves(storedList)) {
        // The files now are the state the CRC files describe; older copies
        // (left by a run that stopped before it could drop them) describe none.
        DropPreviousCopies();
        return true;
    }
    for (int index : invalid)
        logMessage("[ProfilesManager::ValidateCrc] CRC for profile is invalid. Erasing profile %i.", index);
    RemoveProfiles(invalid, Disposal::SetAside);
    SaveProfiles();
    return false;
}

bool ProfilesManager::VersionIsValid() const
{
    // A list without a version number (or one the game data cannot judge) is
    // not the player's fault: nothing is checked.
    if (!m_checkVersion || m_storedVersionNumber < 1)
        return true;
    return !((m_storedVersionNumber < m_versionNumber && m_storedVersionNumber < m_lastValidVersionNumber) ||
             m_storedVersionNumber > m_versionNumber);
}

bool ProfilesManager::ValidateProfiles()
{
    const bool versionValid = VersionIsValid();
    const bool valid = versionValid && ValidateCrc(0, true);
    if (m_checkVersion)
        m_storedVersionNumber = m_versionNumber;
    if (valid) {
        logMessage("[ProfilesManager::ValidateProfiles] Profiles are ok.");
        return true;
    }
    logMessage("[ProfilesManager::ValidateProfiles] Profiles are invalid.");
    if (!versionValid)
        SetAsideAll();
    return false;
}

} // namespace QVGame
