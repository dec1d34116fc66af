/*
 * Checks a web address or a document's path, then passes it to the launcher that was set, or to
 * xdg-open when there is none. Both checks end in launch. g_lock guards the launcher and the
 * folder list, which are copied under it and used after its release.
 */
#include "platform/launcher.h"

#include "platform/signal_stack.h"
#include "platform/special_folders.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

namespace platform {

namespace {

std::mutex g_lock;
Launcher g_launcher;
std::vector<std::string> g_ownFolders;

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(const std::string &text, const char *prefix)
{
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// Accepts a path whose last parts do not exist. A failure gives an empty path, which contains
// refuses.
std::filesystem::path resolved(const std::string &path)
{
    std::error_code error;
    std::filesystem::path result = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    return error ? std::filesystem::path() : result;
}

// Compares whole path elements, not characters, so /a/doc does not contain /a/docs/x.
bool contains(const std::filesystem::path &folder, const std::filesystem::path &path)
{
    if (folder.empty() || path.empty())
        return false;
    auto [folderEnd, pathAt] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    (void)pathAt;
    // A trailing separator gives an empty last element; it matches anything.
    return folderEnd == folder.end() || (std::next(folderEnd) == folder.end() && folderEnd->empty());
}

int launch(const std::string &target)
{
    Launcher launcher;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        // Calling a copy outside the lock lets a launcher call setLauncher without a deadlock.
        launcher = g_launcher;
    }
    return launcher ? launcher(target) : launchWithXdgOpen(target);
}

} // namespace

void setLauncher(Launcher launcher)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_launcher = std::move(launcher);
}

int launchWithXdgOpen(const std::string &target)
{
    // "--" is not understood by xdg-open; a target starting with "-" never
    // gets here because web addresses start with the scheme and documents
    // are absolute paths.
    std::string program = "xdg-open";
    std::string argument = target;
    char *argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The error comes as the return value, not in errno. Success means only that the program
    // started, not that it opened the target.
    int error = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (error != 0)
        return error;
    // Waiting for the child keeps it from staying a zombie; the thread is detached so that the
    // caller does not wait as well.
    std::thread([child] {
        ThreadSignalStack signalStack;
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return 0;
}

bool isWebAddress(const std::string &url)
{
    size_t schemeLength = startsWithNoCase(url, "https://") ? 8 : startsWithNoCase(url, "http://") ? 7 : 0;
    return schemeLength > 0 && url.size() > schemeLength;
}

void registerOwnFolder(const std::string &folder)
{
    // The folder is stored as given, and only an identical text counts as a duplicate.
    std::lock_guard<std::mutex> guard(g_lock);
    if (std::find(g_ownFolders.begin(), g_ownFolders.end(), folder) == g_ownFolders.end())
        g_ownFolders.push_back(folder);
}

bool isInsideOwnFolders(const std::string &path)
{
    std::filesystem::path target = resolved(path);
    std::vector<std::string> folders;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        folders = g_ownFolders;
    }
    folders.push_back(documentsFolder());
    // Folders are resolved anew on each call, so links changed since registration count.
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::string &folder) { return contains(resolved(folder), target); });
}

int openWebAddress(const std::string &url)
{
    if (!isWebAddress(url))
        return EINVAL;
    return launch(url);
}

int openOwnDocument(const std::string &path)
{
    if (path.empty() || !isInsideOwnFolders(path))
        return EACCES;
    // Passes on the resolved path, which is absolute and so cannot be taken for an option.
    return launch(resolved(path).string());
}

} // namespace platform
