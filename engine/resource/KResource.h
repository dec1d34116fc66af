#pragma once
// The engine reads every data file through this layer: KResource opens a file
// for reading piece by piece or loads it whole. A request goes first to each
// archive on the archive list, then to the file-system archive. The program
// has no archive format of its own, so the list stays empty; it exists so that
// an archive class can be added without changing the callers.
//
// The file system is reached through the data path resolver: names may be
// written Windows-style, and refused names are logged and not opened.
#include "engine/core/KObjectListable.h"

#include <cstddef>
#include <cstdint>

enum KResourceResult : int {
    K_RESOURCE_OK = 0,
    K_RESOURCE_ARCHIVE = 1000,    // the file-system archive's answer to openArchive
    K_RESOURCE_READ_ERROR = 1002, // a read, seek or tell that failed or had no file
    K_RESOURCE_NOT_FOUND = 1003,  // no archive could open the file
};

struct KFileInfo {
    uint8_t isFolder = 0;
    uint8_t inArchive = 0; // always 0 for the file system
    int64_t modified = 0;  // seconds since 1970
    uint32_t size = 0;
};

// One open file.
class KResourceFile : public KObjectListable {
public:
    ~KResourceFile() override = default;
    // origin as the C library's: 0 from the start, 1 from here, 2 from the end.
    virtual int seek(int origin, long offset) = 0;
    virtual int tell(long &position) = 0;
    // 0 when exactly size bytes were read, else 1002 (the bytes that were there
    // are in the buffer).
    virtual int read(void *buffer, size_t size) = 0;

protected:
    explicit KResourceFile(KObjectList &list) : KObjectListable(list) {}
};

// A source of files.
class KResourceArchive : public KObjectListable {
public:
    ~KResourceArchive() override = default;
    // Attaches the archive stored in archivePath from offset on, size bytes
    // long (size 0: to the end). No archive format uses them yet.
    virtual int32_t openArchive(const char *archivePath, long offset, long size) = 0;
    virtual bool isArchiveValid(const char *archivePath, long offset, long size) = 0;
    virtual bool getFileInfo(const char *path, KFileInfo &info) = 0;
    // A new file the caller deletes, or null.
    virtual KResourceFile *openFile(const char *path) = 0;
    // data is a new[] array the caller frees with delete[].
    virtual bool loadFile(const char *path, unsigned char *&data, size_t &size) = 0;

    // The archive list: live archives, searched from the head.
    static KObjectList &archiveList();

protected:
    // Archives join the archive list; the file-system archive passes a list of
    // its own.
    explicit KResourceArchive(KObjectList &list = archiveList()) : KObjectListable(list) {}
};

class KResource {
public:
    KResource() = default;
    ~KResource();
    KResource(const KResource &) = delete;
    KResource &operator=(const KResource &) = delete;

    // 0, or 1003 when no archive can open the file; the mode is not used.
    // Closes the file held before.
    int open(const char *path, int mode = 0);
    void close();
    // The held file, null when none.
    KResourceFile *file() const { return m_file; }
    // The held file's operations; 1002 when no file is held.
    int seek(int origin, long offset);
    int tell(long &position);
    int read(void *buffer, size_t size);

    static bool loadFile(const char *path, unsigned char *&data, size_t &size);

    // Called once by the engine's start-up; cleanup runs at program exit and
    // deletes every archive on the list and the file-system archive.
    static void createFileSystemArchive();
    static void cleanup();

    // Logs where each file was opened from; off unless a developer turns it on.
    static void setVerbose(bool verbose);

private:
    KResourceFile *m_file = nullptr;
};
