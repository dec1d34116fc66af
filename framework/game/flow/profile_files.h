#pragma once
// File operations behind the profile guard. A guarded file (the profile list
// or a save file) keeps its current version as "<name>.prev" while it is
// replaced or deleted, until the CRC files describe the new state; a start
// after an interrupted sequence of writes can then go back to the version the
// CRC files describe. Files the guard will not use any more are set aside in
// a folder of the user folder, never erased.
#include <cstddef>
#include <string>
#include <vector>

namespace QVGame {

// The real path behind a name (matched case-insensitively, as every data
// name); the name as given when nothing matches, empty when it is refused.
std::string RealFilePath(const std::wstring &path);
// The names of the regular files in a folder, as written there.
std::vector<std::wstring> FileNamesIn(const std::wstring &folder);
// The whole file when it is at most limit bytes long.
bool ReadSmallFile(const std::wstring &path, size_t limit, std::string &bytes);

std::wstring PreviousCopyPath(const std::wstring &path);
// Before the file is replaced: its current version becomes the previous copy
// (a second link to it, so nothing is copied). Without a current version an
// old previous copy is dropped: it belongs to no state the CRC files know.
void KeepPreviousCopy(const std::wstring &path);
// Deleting the file: it becomes the previous copy.
void RetireFile(const std::wstring &path);
void DropPreviousCopy(const std::wstring &path);
// The previous copy takes the file's place; false when there is none.
bool RestorePreviousCopy(const std::wstring &path);

// "<user folder><kind>/<date-time>/", made when the first file goes in; a
// second folder of the same second gets "_2" and so on.
class SetAsideFolder {
public:
    SetAsideFolder(const std::wstring &userFolder, const std::wstring &kind);

    // The file moves (or is copied) in under its own name; false when it
    // does not exist or cannot be placed.
    bool Move(const std::wstring &path);
    bool Copy(const std::wstring &path);
    // Empty while nothing went in.
    const std::string &Folder() const { return m_folder; }

private:
    bool Prepare();
    bool Place(const std::wstring &path, bool move);

    std::string m_base;
    std::string m_folder;
};

} // namespace QVGame
