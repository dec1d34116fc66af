#pragma once
// Free functions through which the program finds, reads and writes its files.
// Paths may use "\" or "/" and any letter case: every name is resolved to the
// real file by the data path resolver, which also refuses names that are
// absolute outside the program's folders or climb out of the data folder (see
// engine/resource/data_path.h). A name with a drive letter ("C:") or a leading
// "/" counts as absolute.
//
// Every write goes to a temporary file that is renamed over the old one: a
// write that fails leaves the old file as it was and returns false.
#include "platform/fs/file_system.h"

#include <cstddef>
#include <string>

namespace QVCommon {

// Builds the user data path once: the XDG data folder ($XDG_DATA_HOME, default
// ~/.local/share), the company folder and the game folder, "/"-separated and
// ending in "/"; creates it and admits it to the resolver. Later calls return
// the path built first. Empty when the system gives no data folder.
std::wstring InitUserDataPath(const std::wstring &companyFolder, const std::wstring &gameFolder);
std::wstring GetUserDataPath();
// Forgets the path built first, so that the next InitUserDataPath builds it
// again (the path is process-wide: tests put back the state they found).
void ForgetUserDataPath();

// Creates every folder along the path; existing folders are kept.
void CreateDirectoryChain(const std::wstring &path);
void CreateDirectoryChainA(const std::string &path);

// Whether the file or folder exists, as given or in the platform override
// folder. False for an empty path.
bool FileExists(const std::wstring &path);
bool FileExistsA(const std::string &path);

// "_win/" + path for a relative path; an absolute path is returned unchanged.
std::wstring GetPlatformPath(const std::wstring &path);
std::string GetPlatformPathA(const std::string &path);

// The text after the last separator; with the flag also without the extension.
std::wstring GetFileName(bool withoutExtension, const std::wstring &path);
std::string GetFileNameA(bool withoutExtension, const std::string &path);
// The text before the last separator (with it when asked); empty without one.
std::wstring GetDirectoryName(const std::wstring &path, bool withSeparator);
// The extension without the dot; empty when there is none.
std::wstring GetFileExtension(const std::wstring &path);
// One final separator removed.
std::wstring StripTrailingSlash(const std::wstring &path);
std::string StripTrailingSlashA(const std::string &path);

std::wstring GetWorkingDirectory();
// Joins a relative path to a base folder, resolving the relative path's
// leading "." and ".." parts; the result uses "\" when either path does, else
// "/". A relative path with a drive letter is returned unchanged.
std::wstring CombinePath(const std::wstring &relative, const std::wstring &base);
// The path made absolute against the current folder.
std::wstring GetProgramPath(const std::wstring &path);

// The form under which Windows compared file names: the current folder's
// prefix removed, separators as single "\", ".." applied to the name before
// it, ASCII letters upper-cased. False (and out empty) when the result would
// be longer than any path the system accepts.
bool NormalizeFilePath(const std::wstring &path, std::wstring &out);

// Why a file could not be read: not there, or there but not readable (no
// permission, not a regular file, a refused name, a read error). Only regular
// files are read, and never by waiting: a FIFO in a data file's place is
// unreadable, not a hang.
using FileReadError = platform::fs::ReadError;

// Reads a whole file into a new[] array that the caller frees with delete[];
// the platform override folder is tried first. usedPath, when given, receives
// the name that was read. bytes is null and size 0 when it fails, and error,
// when given, tells why.
bool ReadWholeFile(const std::wstring &path, unsigned char *&bytes, size_t &size, std::wstring *usedPath = nullptr,
                   FileReadError *error = nullptr);
// The same without the override folder.
bool ReadFileRaw(const std::wstring &path, unsigned char *&bytes, size_t &size, FileReadError *error = nullptr);
// Why ReadWholeFile fails for the path now; None when it reads.
FileReadError ProbeFileRead(const std::wstring &path);
// "not found", "not readable" (and "read" for None), for log lines.
const char *DescribeFileReadError(FileReadError error);
bool LoadFileData(const std::wstring &path, unsigned char *&bytes, size_t &size);

// The file decoded in the given engine encoding (-1: by its byte-order mark,
// 8-bit without one); byte-order marks are dropped and a zero character ends
// the text. Empty when the file cannot be read.
std::wstring LoadTextFile(const std::wstring &path, int encoding);
// Replaces the file with the text as UTF-8 (no byte-order mark), creating its
// folders first.
bool SaveTextFile(const std::wstring &path, const std::wstring &text);
// Replaces the file with the text and a line end, as UTF-8.
bool WriteWideTextFile(const std::wstring &path, const std::wstring &text);
// Adds the text and a line end to the end of the file (made when missing), as
// UTF-8, and flushes it: for logs that grow line by line.
bool AppendWideTextLine(const std::wstring &path, const std::wstring &text);

// A title as a file name: ":" becomes " -" (or "-" after a space), and the
// characters '"', '/', '|', '*', '?', '<' and '>' are dropped.
std::wstring MakeSafeFileName(const std::wstring &title);

} // namespace QVCommon
