#include "platform/fs/file_system.h"

#include <cerrno>
#include <cstdio>
#include <memory>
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
        buffer.resize(buffer.size() * 2);
    }
}

bool createDirectory(const std::string &path)
{
    if (::mkdir(path.c_str(), 0755) == 0)
        return true;
    struct stat info {};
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

bool readFileBytes(const std::string &path, unsigned char *&bytes, size_t &size)
{
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    struct stat info {};
    // A folder opens as a stream too; only regular files are read.
    if (!file || ::fstat(::fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const auto length = static_cast<size_t>(info.st_size);
    std::unique_ptr<unsigned char[]> data(new unsigned char[length]);
    if (std::fread(data.get(), 1, length, file.get()) != length)
        return false;
    bytes = data.release();
    size = length;
    return true;
}

} // namespace platform::fs
