#pragma once
// Small file-system services on real paths (see PathResolver for data names).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace platform::fs {

// The current folder, empty when the system cannot give it.
std::string currentDirectory();
// Creates one folder; true when the folder exists afterwards.
bool createDirectory(const std::string &path);

struct FileStatus {
    bool isFolder = false;
    int64_t modified = 0; // seconds since 1970
    uint64_t size = 0;
};
bool fileStatus(const std::string &path, FileStatus &status);

// Why a file could not be read: it is not there, or it is there but cannot
// be read (no permission, a folder, a FIFO or device, a read error).
enum class ReadError { None, NotFound, NotReadable };

// Opens a regular file for reading. Only regular files are read, and opening
// never waits: a FIFO or device put in a data file's place counts as
// unreadable instead of blocking for ever. Null on failure, with the reason.
FILE *openRegularFile(const std::string &path, ReadError *error = nullptr);

// Opens a file for writing from its start, created or emptied, as a regular
// file only and without ever waiting (a FIFO or device in its place is
// refused). Null on failure, with errno telling why.
FILE *createRegularFile(const std::string &path);

// Reads a whole regular file into a new[] array that the caller frees with
// delete[]; a file of 0 bytes gives an empty array. On failure nothing is
// allocated, bytes and size are left as they were, and error tells why.
bool readFileBytes(const std::string &path, unsigned char *&bytes, size_t &size, ReadError *error = nullptr);

} // namespace platform::fs
