#pragma once
// Every file the program writes is written whole to a temporary file in the
// same folder, flushed to the disk and renamed over the old file. A write that
// fails at any point removes the temporary file and leaves the old file as it
// was, so a crash or a full disk never leaves half a file behind.
#include <cstddef>
#include <cstdio>
#include <string>

namespace platform::fs {

class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile(); // discards what was not committed
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Starts a new version of the file at path (its folder must exist).
    bool open(const std::string &path);
    bool write(const void *data, size_t size);
    // The temporary file as a C stream, for libraries that write to one.
    // Errors on it are noticed by commit.
    FILE *stream() const { return m_stream; }
    // Flushes and replaces the file; false when anything failed, and then the
    // old file is untouched.
    bool commit();
    void discard();

private:
    std::string m_path;
    std::string m_tempPath;
    FILE *m_stream = nullptr;
    bool m_failed = false;
};

// The whole file in one call, through AtomicFile.
bool writeFileAtomically(const std::string &path, const void *data, size_t size);

} // namespace platform::fs
