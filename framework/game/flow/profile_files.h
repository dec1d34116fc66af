#pragma once
// File operations behind the profile guard. A guarded file (the profile list
// or a save file) keeps its current version as "<name>.prev" while it is
// replaced or deleted, until the CRC files describe the new state; a start
// after an interrupted sequence of writes can then go back to the version the
// CRC files describe. Files the guard will not use any more are set aside in
// a folder of the user folder, never erased.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace QVGame {

// The real path behind a name (matched case-insensitively, as every data
// name); the name as given when nothing matches, empty when it is refused.
std::string RealFilePath(const std::wstring &path);
// The names of the regular files in a folder, as written there.
std::vector<std::wstring> FileNamesIn(const std::wstring &folder);
// Opens a file of the user folder for reading: only a regular file, and
// never waiting, so that a FIFO or device in its place reads as unreadable.
// Null when it cannot be read.
std::FILE *OpenUserFile(const std::wstring &path);
// The whole file when it is at most limit bytes long; tooLarge tells a file
// over the limit from one that cannot be read.
bool ReadSmallFile(const std::wstring &path, size_t limit, std::string &bytes, bool *tooLarge = nullptr);

std::wstring PreviousCopyPath(const std::wstring &path);
// Before the file is replaced: its current version becomes the previous copy
// (a second link to it, so nothing is copied). A previous copy that is there
// already stays: it is what the CRC files still describe, because the
// sequence of writes that made it has not completed (a failed write of the
// CRC files); the copies go only when a sequence completes.
void KeepPreviousCopy(const std::wstring &path);
// Deleting the file: it becomes the previous copy (unless one is kept already).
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
