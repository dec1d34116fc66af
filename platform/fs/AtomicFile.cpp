/*
 * Replaces a file by way of a temporary one: open creates it beside the target, write fills it,
 * and commit syncs it and renames it into place. The stream and the temporary path mark a write in
 * progress; commit and discard reset both, so the destructor finds nothing to remove after either.
 * A failed write is remembered in m_failed, which makes a later commit remove the temporary file
 * instead of renaming it.
 */
#include "platform/fs/AtomicFile.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {

namespace {

// "/a" gives "/", "d/a" gives "d" and "a" gives ".".
std::string folderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The new file keeps the old one's permissions; a new file gets the usual ones.
mode_t modeFor(const std::string &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return info.st_mode & 07777;
    return 0644;
}

// Makes the rename itself durable; failure here does not undo the write.
void syncFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::open(const std::string &path)
{
    discard();
    if (path.empty() || path.back() == '/')
        return false;
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The temporary name stays within the longest name a folder entry may have.
    std::string temp = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "." +
                       name.substr(0, 200) + ".XXXXXX";
    // mkstemp replaces the X's in temp with a unique suffix: d/a.txt is written as
    // d/.a.txt.XXXXXX. It shares the target's folder because rename cannot cross file systems.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    ::fchmod(fd, modeFor(path));
    m_stream = ::fdopen(fd, "wb");
    if (!m_stream) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    m_path = path;
    m_tempPath = temp;
    m_failed = false;
    return true;
}

bool AtomicFile::write(const void *data, size_t size)
{
    if (!m_stream || m_failed)
        return false;
    if (size > 0 && std::fwrite(data, 1, size, m_stream) != size)
        m_failed = true;
    return !m_failed;
}

bool AtomicFile::commit()
{
    if (!m_stream)
        return false;
    // fflush hands the C buffer to the kernel and must come before fsync, which covers only what
    // the kernel already has.
    bool ok = !m_failed && std::fflush(m_stream) == 0 && !std::ferror(m_stream) && ::fsync(::fileno(m_stream)) == 0;
    // fclose stands first so that it runs even when ok is already false.
    ok = std::fclose(m_stream) == 0 && ok;
    m_stream = nullptr;
    if (ok && ::rename(m_tempPath.c_str(), m_path.c_str()) == 0) {
        syncFolder(folderOf(m_path));
        m_tempPath.clear();
        return true;
    }
    ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
    return false;
}

void AtomicFile::discard()
{
    if (m_stream) {
        std::fclose(m_stream);
        m_stream = nullptr;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}

bool writeFileAtomically(const std::string &path, const void *data, size_t size)
{
    AtomicFile file;
    return file.open(path) && file.write(data, size) && file.commit();
}

} // namespace platform::fs
