#pragma once
// Small file-system services on real paths (see PathResolver for data names).
#include <cstddef>
#include <cstdint>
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

// Reads a whole regular file into a new[] array that the caller frees with
// delete[]; a file of 0 bytes gives an empty array. On failure nothing is
// allocated and bytes and size are left as they were.
bool readFileBytes(const std::string &path, unsigned char *&bytes, size_t &size);

} // namespace platform::fs
