/*
 * Wraps POSIX calls for folders, file status and opening or reading files. Both open functions
 * take a descriptor without blocking, check its type with fstat on that same descriptor and only
 * then wrap it in a C stream, so the file checked is the file used. readFileBytes builds on
 * openRegularFile and sizes its array from fstat.
 */
#include "platform/fs/file_system.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::fs {

std::string currentDirectory()
{
    std::vector<char> buffer(256);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()))
            return std::string(buffer.data());
        if (errno != ERANGE)
            return std::string();
        // ERANGE means the path did not fit: 256 bytes become 512, then 1024, until it does.
        buffer.resize(buffer.size() * 2);
    }
}

bool createDirectory(const std::string &path)
{
    if (::mkdir(path.c_str(), 0755) == 0)
        return true;
    struct stat info {};
    // errno is tested before stat can change it, so it is still mkdir's. stat follows links, so a
    // link to a folder counts.
    return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool fileStatus(const std::string &path, FileStatus &status)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    status.isFolder = S_ISDIR(info.st_mode);
    status.modified = info.st_mtim.tv_sec;
    status.size = static_cast<uint64_t>(info.st_size);
    return true;
}

FILE *openRegularFile(const std::string &path, ReadError *error)
{
    ReadError why = ReadError::NotReadable;
    // O_NONBLOCK keeps open from waiting for a FIFO's writer; it is cleared below once the file
    // proves regular.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    FILE *file = nullptr;
    struct stat info {};
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            why = ReadError::NotFound;
    } else if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
               ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0) {
        file = ::fdopen(fd, "rb");
    }
    // After a successful fdopen the stream owns the descriptor, so it is closed here only when no
    // stream took it.
    if (fd >= 0 && !file)
        ::close(fd);
    if (error)
        *error = file ? ReadError::None : why;
    return file;
}

FILE *createRegularFile(const std::string &path)
{
    // Not truncated before the check: a device in the file's place is left alone.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    FILE *file = nullptr;
    // A successful fstat reports no error, so a wrong file type needs errno set by hand. When
    // fstat itself fails, its own errno is kept.
    if (::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode))
        errno = EINVAL;
    else if (S_ISREG(info.st_mode) && ::ftruncate(fd, 0) == 0 &&
             ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
        file = ::fdopen(fd, "w");
    if (!file) {
        // close may overwrite errno, which the caller reads.
        const int saved = errno;
        ::close(fd);
        errno = saved;
    }
    return file;
}

bool readFileBytes(const std::string &path, unsigned char *&bytes, size_t &size, ReadError *error)
{
    std::unique_ptr<FILE, int (*)(FILE *)> file(openRegularFile(path, error), std::fclose);
    if (!file)
        return false;
    struct stat info {};
    std::unique_ptr<unsigned char[]> data;
    size_t length = 0;
    if (::fstat(::fileno(file.get()), &info) == 0) {
        length = static_cast<size_t>(info.st_size);
        data.reset(new (std::nothrow) unsigned char[length]);
    }
    // data is null when fstat or the allocation failed; new[] of 0 bytes is not null, so an empty
    // file passes.
    if (!data || std::fread(data.get(), 1, length, file.get()) != length) {
        if (error)
            *error = ReadError::NotReadable;
        return false;
    }
    bytes = data.release();
    size = length;
    return true;
}

} // namespace platform::fs
