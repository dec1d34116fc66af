#include "platform/fs/PathResolver.h"

#include "platform/fs/file_system.h"
#include "platform/folder_listing.h"
#include "platform/special_folders.h"

#include <sys/stat.h>

namespace platform::fs {

namespace {

std::string foldCase(std::string_view name)
{
    std::string folded(name);
    for (char &c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// Folders are absolute paths, or "" for the current folder: names relative to
// it stay relative, so that lookups need not ask for the current folder.
std::string join(const std::string &folder, const std::string &name)
{
    if (folder.empty())
        return name;
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string systemPath(const std::string &folder)
{
    return folder.empty() ? std::string(".") : folder;
}

bool exists(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool modificationTime(const std::string &folder, timespec &modified)
{
    struct stat info {};
    if (::stat(systemPath(folder).c_str(), &info) != 0)
        return false;
    modified = info.st_mtim;
    return true;
}

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The parts of a path between separators, without "." and empty parts, with
// ".." applied. False when a ".." has nothing left to remove.
bool splitParts(std::string_view path, std::vector<std::string> &parts)
{
    size_t i = 0;
    while (i <= path.size()) {
        size_t end = path.find_first_of("/\\", i);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(i, end - i);
        if (part == "..") {
            if (parts.empty())
                return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        i = end + 1;
    }
    return true;
}

std::string joinParts(const std::vector<std::string> &parts, size_t count)
{
    std::string path;
    for (size_t i = 0; i < count; ++i)
        path += "/" + parts[i];
    return path.empty() ? "/" : path;
}

} // namespace

const char *describeRefusal(PathStatus status)
{
    switch (status) {
    case PathStatus::RefusedAbsolute:
        return "absolute path outside the data folders";
    case PathStatus::RefusedOutside:
        return "climbs out of the data folder";
    case PathStatus::RefusedTooLong:
        return "path too long";
    default:
        return "";
    }
}

// A name taken apart: the root folder it is relative to and its parts below it.
struct PathResolver::SplitName {
    std::string root;
    std::vector<std::string> parts;
};

PathResolver::PathResolver()
{
    const std::string executable = executablePath();
    const size_t slash = executable.rfind('/');
    if (slash != std::string::npos)
        addRoot(slash == 0 ? "/" : executable.substr(0, slash));
}

void PathResolver::addRoot(const std::string &folder)
{
    std::vector<std::string> parts;
    if (folder.empty() || folder[0] != '/' || !splitParts(folder, parts))
        return;
    std::string root = joinParts(parts, parts.size());
    std::lock_guard<std::mutex> guard(m_lock);
    for (const Root &known : m_roots)
        if (known.path == root)
            return;
    m_roots.push_back({std::move(root), std::move(parts)});
}

void PathResolver::clearCache()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_listings.clear();
}

ResolvedPath PathResolver::resolve(std::string_view name)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return resolveLocked(name, false);
}

ResolvedPath PathResolver::resolveForWrite(std::string_view name)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return resolveLocked(name, true);
}

bool PathResolver::split(std::string_view name, SplitName &out, PathStatus &refusal) const
{
    if (name.size() >= 2 && name[1] == ':') {
        refusal = PathStatus::RefusedAbsolute;
        return false;
    }
    if (name[0] != '/' && name[0] != '\\') {
        out.root.clear();
        if (!splitParts(name, out.parts)) {
            refusal = PathStatus::RefusedOutside;
            return false;
        }
        return true;
    }
    // An absolute name ("\" is a separator like "/") must lie inside one of
    // the roots; the current folder and the program's working folder always are.
    std::vector<std::string> parts;
    if (!splitParts(name, parts)) {
        refusal = PathStatus::RefusedAbsolute;
        return false;
    }
    const auto inside = [&](const std::string &root, const std::vector<std::string> &rootParts) {
        if (root.empty() || rootParts.size() > parts.size())
            return false;
        for (size_t i = 0; i < rootParts.size(); ++i)
            if (rootParts[i] != parts[i])
                return false;
        out.root = root;
        out.parts.assign(parts.begin() + static_cast<long>(rootParts.size()), parts.end());
        return true;
    };
    for (const Root &root : m_roots)
        if (inside(root.path, root.parts))
            return true;
    for (const std::string &folder : {currentDirectory(), workingFolder()}) {
        std::vector<std::string> folderParts;
        splitParts(folder, folderParts);
        if (inside(folder, folderParts))
            return true;
    }
    refusal = PathStatus::RefusedAbsolute;
    return false;
}

ResolvedPath PathResolver::resolveLocked(std::string_view name, bool forWrite)
{
    ResolvedPath result;
    if (name.empty())
        return result;
    if (name.size() > kMaxPathLength) {
        result.status = PathStatus::RefusedTooLong;
        return result;
    }
    SplitName split;
    if (!this->split(name, split, result.status))
        return result;

    std::string exact = split.root;
    for (const std::string &part : split.parts)
        exact = join(exact, part);
    if (exact.empty())
        exact.assign(1, '.');
    if (exact.size() > kMaxPathLength) {
        result.status = PathStatus::RefusedTooLong;
        return result;
    }
    // A lookup on cached listings costs one stat, to confirm the entry is still
    // there; listings are read again when that fails.
    std::string path;
    bool found = walk(split, forWrite, path);
    if (found && !forWrite && !exists(path)) {
        m_listings.clear();
        found = walk(split, forWrite, path) && exists(path);
    }
    // File systems with coarse times may hide a new entry from the listing's
    // change check; the name as written is the last resort.
    if (!found && exists(exact)) {
        found = true;
        path = exact;
    }
    if (found) {
        result.status = PathStatus::Found;
        result.path = path;
    }
    return result;
}

bool PathResolver::walk(const SplitName &name, bool forWrite, std::string &path)
{
    path = name.root;
    for (size_t i = 0; i < name.parts.size(); ++i) {
        std::string realName;
        if (findEntry(path, name.parts[i], realName)) {
            path = join(path, realName);
            continue;
        }
        if (!forWrite)
            return false;
        for (; i < name.parts.size(); ++i)
            path = join(path, name.parts[i]);
        break;
    }
    if (path.empty())
        path.assign(1, '.');
    return path.size() <= kMaxPathLength;
}

bool PathResolver::findEntry(const std::string &folder, const std::string &name, std::string &realName)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        Listing *entries = listing(folder);
        if (!entries)
            return false;
        if (entries->names.count(name)) {
            realName = name;
            return true;
        }
        const auto match = entries->byFoldedName.find(foldCase(name));
        if (match != entries->byFoldedName.end()) {
            realName = match->second;
            return true;
        }
        // Missing: read the folder again only when it changed since.
        timespec modified{};
        if (!modificationTime(folder, modified) || sameTime(modified, entries->modified))
            return false;
        m_listings.erase(folder);
    }
    return false;
}

PathResolver::Listing *PathResolver::listing(const std::string &folder)
{
    auto known = m_listings.find(folder);
    if (known != m_listings.end())
        return &known->second;
    Listing fresh;
    if (!readListing(folder, fresh))
        return nullptr;
    return &m_listings.emplace(folder, std::move(fresh)).first->second;
}

bool PathResolver::readListing(const std::string &folder, Listing &entries)
{
    // The time is taken before the listing, so a change made while listing
    // shows as a newer time on the next miss.
    if (!modificationTime(folder, entries.modified))
        return false;
    return listFolder(systemPath(folder), [&](const char *name, bool) {
        const std::string real(name);
        if (real == "." || real == "..")
            return true;
        entries.names.insert(real);
        std::string &chosen = entries.byFoldedName[foldCase(real)];
        // Names that differ only in case: the same one is chosen every time.
        if (chosen.empty() || real < chosen)
            chosen = real;
        return true;
    });
}

PathResolver &dataPathResolver()
{
    static PathResolver resolver;
    return resolver;
}

} // namespace platform::fs
