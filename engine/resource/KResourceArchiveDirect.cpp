/*
 * Serves files from disk: a path goes through resolveDataPath first, and the real path it gives is
 * what is opened, loaded or queried. openFile hands the C stream to a KResourceFileDirect, which
 * owns it and closes it in its destructor. Files and the archive register in lists private to this
 * code, which keeps them apart from the archive list that searches walk.
 */
#include "engine/resource/KResourceArchiveDirect.h"

#include "engine/resource/data_path.h"
#include "platform/fs/file_system.h"

namespace {

KObjectList &directFiles()
{
    static KObjectList list;
    return list;
}

// The file-system archive has a class list of its own, so it never joins the
// archive list.
KObjectList &directArchives()
{
    static KObjectList list;
    return list;
}

} // namespace

KResourceFileDirect::KResourceFileDirect(FILE *stream) : KResourceFile(directFiles()), m_stream(stream) {}

KResourceFileDirect::~KResourceFileDirect()
{
    if (m_stream)
        std::fclose(m_stream);
}

int KResourceFileDirect::seek(int origin, long offset)
{
    if (!m_stream || std::fseek(m_stream, offset, origin) != 0)
        return K_RESOURCE_READ_ERROR;
    return K_RESOURCE_OK;
}

int KResourceFileDirect::tell(long &position)
{
    if (!m_stream)
        return K_RESOURCE_READ_ERROR;
    position = std::ftell(m_stream);
    // ftell reports failure as -1, so position is overwritten even then.
    return position == -1 ? K_RESOURCE_READ_ERROR : K_RESOURCE_OK;
}

int KResourceFileDirect::read(void *buffer, size_t size)
{
    if (!m_stream)
        return size == 0 ? K_RESOURCE_OK : K_RESOURCE_READ_ERROR;
    // With items of one byte, fread's result is a byte count that compares directly with size.
    return std::fread(buffer, 1, size, m_stream) == size ? K_RESOURCE_OK : K_RESOURCE_READ_ERROR;
}

KResourceArchiveDirect::KResourceArchiveDirect() : KResourceArchive(directArchives()) {}

int32_t KResourceArchiveDirect::openArchive(const char *, long, long)
{
    return K_RESOURCE_ARCHIVE;
}

bool KResourceArchiveDirect::isArchiveValid(const char *, long, long)
{
    return true;
}

bool KResourceArchiveDirect::getFileInfo(const char *path, KFileInfo &info)
{
    std::string real;
    platform::fs::FileStatus status;
    // The null test comes first because path is turned into a std::string for the resolver. When a
    // step fails, info is left untouched.
    if (!path || !resolveDataPath(path, real) || !platform::fs::fileStatus(real, status))
        return false;
    info.isFolder = status.isFolder;
    info.inArchive = 0;
    info.modified = status.modified;
    info.size = static_cast<uint32_t>(status.size);
    return true;
}

KResourceFile *KResourceArchiveDirect::openFile(const char *path)
{
    std::string real;
    if (!path || !resolveDataPath(path, real))
        return nullptr;
    FILE *stream = platform::fs::openRegularFile(real);
    return stream ? new KResourceFileDirect(stream) : nullptr;
}

bool KResourceArchiveDirect::loadFile(const char *path, unsigned char *&data, size_t &size)
{
    std::string real;
    return path && resolveDataPath(path, real) && platform::fs::readFileBytes(real, data, size);
}
