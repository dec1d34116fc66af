#pragma once
// Finds the real file behind a Windows-style name from the data: either
// separator, runs of separators, "." and ".." parts and any letter case. A
// relative name is looked up under the current folder (the data folder); an
// absolute one only inside the folders registered as roots (the current
// folder, the executable's folder, the program's working folder and whatever
// the program adds, such as the user data folder). Names with a drive letter,
// absolute names elsewhere and names whose ".." parts climb out of their root
// are refused.
//
// Matching is case-insensitive for ASCII letters; an entry whose case matches
// exactly wins. Folder listings are cached and read again when a name is
// missing from a listing whose folder has changed since, so files the program
// or anyone else adds later are found.
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <ctime>

namespace platform::fs {

// Longest path handed to the system, without the terminator. Longer paths are
// refused, never shortened into a different path.
constexpr size_t kMaxPathLength = 4095;

enum class PathStatus {
    Found,          // path names an existing entry (for writing: a usable path)
    NotFound,       // a well-formed name with no entry behind it
    RefusedAbsolute, // a drive letter, or an absolute path outside every root
    RefusedOutside, // ".." parts climb out of the folder the name is relative to
    RefusedTooLong,
};

struct ResolvedPath {
    PathStatus status = PathStatus::NotFound;
    // The real path when status is Found; relative to the current folder for
    // relative names.
    std::string path;
    bool refused() const
    {
        return status == PathStatus::RefusedAbsolute || status == PathStatus::RefusedOutside ||
               status == PathStatus::RefusedTooLong;
    }
};

// Words for a refusal, for the callers' log lines.
const char *describeRefusal(PathStatus status);

class PathResolver {
public:
    PathResolver();
    PathResolver(const PathResolver &) = delete;
    PathResolver &operator=(const PathResolver &) = delete;

    // The real path of an existing file or folder.
    ResolvedPath resolve(std::string_view name);
    // A path to write to: folders and a file that exist are matched as for
    // reading; the parts that do not exist yet are kept as given.
    ResolvedPath resolveForWrite(std::string_view name);

    // Absolute names inside folder (an absolute path) are accepted from now on.
    void addRoot(const std::string &folder);
    // Drops every cached listing.
    void clearCache();

private:
    struct Listing {
        timespec modified{};
        std::unordered_map<std::string, std::string> byFoldedName; // folded name -> real name
        std::unordered_set<std::string> names;
    };
    struct SplitName;

    ResolvedPath resolveLocked(std::string_view name, bool forWrite);
    bool split(std::string_view name, SplitName &out, PathStatus &refusal) const;
    bool walk(const SplitName &name, bool forWrite, std::string &path);
    bool findEntry(const std::string &folder, const std::string &name, std::string &realName);
    Listing *listing(const std::string &folder);
    bool readListing(const std::string &folder, Listing &listing);

    std::mutex m_lock;
    // A folder absolute names may lie in, taken apart once when it is added.
    struct Root {
        std::string path;
        std::vector<std::string> parts;
    };
    std::vector<Root> m_roots;
    std::unordered_map<std::string, Listing> m_listings;
};

// The process-wide resolver through which every data file is found.
PathResolver &dataPathResolver();

} // namespace platform::fs
