/*
 * Finds the user's folders, the program's own path and the working folder. Home, data and
 * documents are looked up from source to source until one gives a usable value, and an XDG
 * variable counts only when it is absolute. These are read afresh on each call, whereas the
 * working folder is a stored value behind a mutex.
 */
#include "platform/special_folders.h"

#include "platform/fs/file_system.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

namespace platform {

namespace {

std::string environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string withoutTrailingSlash(std::string path)
{
    // The size test keeps the root folder "/" from becoming empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Only a regular file is read, without waiting: a FIFO there reads as nothing.
std::string readText(const std::string &path)
{
    unsigned char *bytes = nullptr;
    size_t size = 0;
    if (!fs::readFileBytes(path, bytes, size))
        return std::string();
    std::string text(reinterpret_cast<char *>(bytes), size);
    // The array is ours to free once the text has been copied.
    delete[] bytes;
    return text;
}

} // namespace

std::string homeFolder()
{
    std::string home = environment("HOME");
    if (!home.empty())
        return withoutTrailingSlash(home);
    // The password entry lies in storage that a later lookup may reuse, so its path is copied at
    // once.
    if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_dir)
        return withoutTrailingSlash(entry->pw_dir);
    return "/";
}

std::string userDataHome()
{
    std::string dataHome = environment("XDG_DATA_HOME");
    if (!dataHome.empty() && dataHome.front() == '/')
        return withoutTrailingSlash(dataHome);
    return homeFolder() + "/.local/share";
}

// Reads shell-style lines: with home /home/u, the line XDG_DOCUMENTS_DIR="$HOME/Docs" gives
// /home/u/Docs. The result is empty when nothing usable is found.
std::string userDirFromConfig(const std::string &configText, const std::string &key, const std::string &home)
{
    std::istringstream lines(configText);
    std::string found;
    for (std::string line; std::getline(lines, line);) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        // The first test must come first: it proves the line reaches past the key, without which
        // the second compare could throw. Spaces around the equals sign are not accepted.
        if (line.compare(start, key.size(), key) != 0 || line.compare(start + key.size(), 2, "=\"") != 0)
            continue;
        size_t open = start + key.size() + 2;
        size_t close = line.find('"', open);
        if (close == std::string::npos)
            continue;
        std::string value = line.substr(open, close - open);
        // $HOME must be the whole value or be followed by a slash, so $HOMEX/a is not expanded.
        // Such a value, like a relative one, becomes empty and also cancels an earlier line.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/'))
            value = home + value.substr(5);
        else if (value.empty() || value.front() != '/')
            value.clear();
        found = value; // a later line wins, as when the shell sources the file
    }
    return withoutTrailingSlash(found);
}

// The user's file wins over the environment variable, and the last resort is Documents under home.
// The folder is not checked for existence.
std::string documentsFolder()
{
    std::string home = homeFolder();
    std::string configHome = environment("XDG_CONFIG_HOME");
    if (configHome.empty() || configHome.front() != '/')
        configHome = home + "/.config";
    std::string fromFile = userDirFromConfig(readText(configHome + "/user-dirs.dirs"), "XDG_DOCUMENTS_DIR", home);
    if (!fromFile.empty())
        return fromFile;
    std::string fromEnvironment = environment("XDG_DOCUMENTS_DIR");
    if (!fromEnvironment.empty() && fromEnvironment.front() == '/')
        return withoutTrailingSlash(fromEnvironment);
    return home + "/Documents";
}

std::string executablePath()
{
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return std::string();
    // readlink adds no closing zero, so the length decides where the text ends.
    return std::string(buffer, static_cast<size_t>(length));
}

namespace {

std::mutex g_workingFolderLock;

std::string &workingFolderValue()
{
    // Being local, the value is set up on first use, even by another file's static initialiser.
    static std::string folder = fs::currentDirectory();
    return folder;
}

// Taken at static initialisation, before main can change the current folder.
[[maybe_unused]] const std::string &g_workingFolderAtStart = workingFolderValue();

} // namespace

std::string workingFolder()
{
    // The copy for the caller is made while the lock is held.
    std::lock_guard<std::mutex> guard(g_workingFolderLock);
    return workingFolderValue();
}

// Changes only the stored value; the process's current directory stays as it is.
void setWorkingFolder(const std::string &folder)
{
    std::lock_guard<std::mutex> guard(g_workingFolderLock);
    workingFolderValue() = withoutTrailingSlash(folder);
}

} // namespace platform
