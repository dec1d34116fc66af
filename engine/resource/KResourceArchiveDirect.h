#pragma once
// The file-system archive: files read from disk through the data path
// resolver. Created once at start-up; never on the archive list.
#include "engine/resource/KResource.h"

#include <cstdio>

class KResourceFileDirect : public KResourceFile {
public:
    explicit KResourceFileDirect(FILE *stream);
    ~KResourceFileDirect() override;
    int seek(int origin, long offset) override;
    int tell(long &position) override;
    int read(void *buffer, size_t size) override;

private:
    FILE *m_stream;
};

class KResourceArchiveDirect : public KResourceArchive {
public:
    KResourceArchiveDirect();
    int32_t openArchive(const char *archivePath, long offset, long size) override;
    bool isArchiveValid(const char *archivePath, long offset, long size) override;
    bool getFileInfo(const char *path, KFileInfo &info) override;
    KResourceFile *openFile(const char *path) override;
    bool loadFile(const char *path, unsigned char *&data, size_t &size) override;
};
