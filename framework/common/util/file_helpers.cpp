/*
 * Turns path names into real files and reads or writes them. Reads pass through resolveDataPath
 * and writes through resolveDataPathForWrite, so a name the resolver refuses is not opened.
 * ReadWholeFile is the common reading route: it prefers a copy in the platform folder, and
 * LoadTextFile, LoadFileData and ProbeFileRead build on it. The user data path is shared state
 * behind one mutex, and GetUserDataPath returns an empty string until InitUserDataPath has
 * succeeded. The joining and normalizing functions work on the text of a path and do not look at
 * the disk for it.
 */
#include "framework/common/util/file_helpers.h"

#include "engine/resource/data_path.h"
#include "engine/text/text_encoding.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/util/string_helpers.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/PathResolver.h"
#include "platform/fs/file_system.h"
#include "platform/special_folders.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace QVCommon {

namespace {

// Guards g_userDataPath, where an empty string means that no path has been built yet.
std::mutex g_userDataLock;
std::wstring g_userDataPath;

template <class Char> bool isSeparator(Char c)
{
    return c == '\\' || c == '/';
}

template <class String> bool hasDriveLetter(const String &path)
{
    return path.size() >= 2 && path[1] == ':';
}

template <class String> bool isAbsolute(const String &path)
{
    return hasDriveLetter(path) || (!path.empty() && isSeparator(path[0]));
}

template <class String> size_t lastSeparator(const String &path)
{
    return path.find_last_of(String({'\\', '/'}));
}

template <class String> String fileName(bool withoutExtension, const String &path)
{
    // The folder part is cut off first, so a dot in a folder name is not taken for the extension:
    // "v1.2/readme" gives "readme" with or without the flag. The last dot counts, so "a.tar.gz"
    // becomes "a.tar".
    const size_t separator = lastSeparator(path);
    String name = separator == String::npos ? path : path.substr(separator + 1);
    if (withoutExtension) {
        const size_t dot = name.rfind('.');
        if (dot != String::npos)
            name.resize(dot);
    }
    return name;
}

template <class String> String stripTrailingSlash(const String &path)
{
    // One separator goes, not a whole run: "a//" becomes "a/", and "/" becomes empty.
    if (!path.empty() && isSeparator(path.back()))
        return path.substr(0, path.size() - 1);
    return path;
}

void createDirectoryChain(const std::string &path)
{
    std::string real;
    if (path.empty() || !resolveDataPathForWrite(path, real))
        return;
    // Every save goes through here into a folder that is nearly always there already.
    platform::fs::FileStatus status;
    if (platform::fs::fileStatus(real, status) && status.isFolder)
        return;
    // Parents are made before children: "/a/b/c" creates "/a", then "/a/b", and the whole path
    // after the loop. The search starts at 1 so that a leading "/" does not yield an empty folder
    // name.
    for (size_t slash = real.find('/', 1); slash != std::string::npos; slash = real.find('/', slash + 1))
        platform::fs::createDirectory(real.substr(0, slash));
    platform::fs::createDirectory(real);
}

bool fileExists(const std::string &path, const std::string &platformPath)
{
    if (path.empty())
        return false;
    std::string real;
    bool refused = false;
    if (resolveDataPath(path, real, &refused))
        return true;
    // A refusal of the plain name is final; the platform copy is tried for a name that was merely
    // not found.
    return !refused && resolveDataPath(platformPath, real);
}

bool writeText(const std::wstring &path, const std::wstring &text, bool createFolders)
{
    std::string real;
    if (!resolveDataPathForWrite(WStringToString(path), real))
        return false;
    if (createFolders) {
        const size_t slash = real.rfind('/');
        if (slash != std::string::npos && slash > 0)
            createDirectoryChain(real.substr(0, slash));
    }
    // WStringToString stops at a zero character, so text after one is not written.
    const std::string bytes = WStringToString(text);
    return platform::fs::writeFileAtomically(real, bytes.data(), bytes.size());
}

} // namespace

std::wstring InitUserDataPath(const std::wstring &companyFolder, const std::wstring &gameFolder)
{
    // The lock is held to the end, so two first calls cannot both build the path. std::mutex is
    // not recursive: nothing called from here may take g_userDataLock, and that rules out
    // GetUserDataPath.
    std::lock_guard<std::mutex> guard(g_userDataLock);
    if (!g_userDataPath.empty())
        return g_userDataPath;
    const std::string dataHome = platform::userDataHome();
    // Nothing is stored in this case, so a later call tries again.
    if (dataHome.empty())
        return g_userDataPath;
    const std::wstring path =
        StripTrailingSlash(StringToWString(dataHome)) + L"/" + companyFolder + L"/" + gameFolder + L"/";
    // The root is added before the folder is made, because CreateDirectoryChain asks the resolver
    // whether it may write there and returns without a word when the answer is no.
    platform::fs::dataPathResolver().addRoot(WStringToString(path));
    CreateDirectoryChain(path);
    g_userDataPath = path;
    return g_userDataPath;
}

std::wstring GetUserDataPath()
{
    std::lock_guard<std::mutex> guard(g_userDataLock);
    return g_userDataPath;
}

void ForgetUserDataPath()
{
    std::lock_guard<std::mutex> guard(g_userDataLock);
    g_userDataPath.clear();
}

void CreateDirectoryChain(const std::wstring &path)
{
    createDirectoryChain(WStringToString(path));
}

void CreateDirectoryChainA(const std::string &path)
{
    createDirectoryChain(path);
}

bool FileExists(const std::wstring &path)
{
    return fileExists(WStringToString(path), WStringToString(GetPlatformPath(path)));
}

bool FileExistsA(const std::string &path)
{
    return fileExists(path, GetPlatformPathA(path));
}

std::wstring GetPlatformPath(const std::wstring &path)
{
    if (isAbsolute(path))
        return path;
    return L"_" + GetPlatformName() + L"/" + path;
}

std::string GetPlatformPathA(const std::string &path)
{
    const std::string &platform = GetPlatformNameA();
    if (isAbsolute(path) || platform.empty())
        return path;
    return "_" + platform + "/" + path;
}

std::wstring GetFileName(bool withoutExtension, const std::wstring &path)
{
    return fileName(withoutExtension, path);
}

std::string GetFileNameA(bool withoutExtension, const std::string &path)
{
    return fileName(withoutExtension, path);
}

std::wstring GetDirectoryName(const std::wstring &path, bool withSeparator)
{
    const size_t separator = lastSeparator(path);
    if (separator == std::wstring::npos)
        return std::wstring();
    return path.substr(0, withSeparator ? separator + 1 : separator);
}

std::wstring GetFileExtension(const std::wstring &path)
{
    const std::string narrow = WStringToString(path);
    const std::string name = GetFileNameA(false, narrow);
    const std::string stem = GetFileNameA(true, narrow);
    // Equal lengths mean that no dot was cut off. Otherwise the dot sits right after the stem:
    // "b.txt" and "b" lead to substr(2), which is "txt".
    if (name.size() <= stem.size())
        return std::wstring();
    return StringToWString(name.substr(stem.size() + 1));
}

std::wstring StripTrailingSlash(const std::wstring &path)
{
    return stripTrailingSlash(path);
}

std::string StripTrailingSlashA(const std::string &path)
{
    return stripTrailingSlash(path);
}

std::wstring GetWorkingDirectory()
{
    return StringToWString(platform::fs::currentDirectory());
}

std::wstring CombinePath(const std::wstring &relativePath, const std::wstring &basePath)
{
    if (hasDriveLetter(relativePath))
        return relativePath;
    const wchar_t s = relativePath.find(L'\\') != std::wstring::npos || basePath.find(L'\\') != std::wstring::npos
                          ? L'\\'
                          : L'/';
    std::wstring relative = relativePath;
    std::wstring base = basePath;
    std::wstring drive;
    // The drive is set aside so that ".." cannot remove it and a relative path with a leading
    // separator keeps it: "/x" on "C:/a" gives "C:/x".
    if (hasDriveLetter(base)) {
        drive = base.substr(0, 2);
        base.erase(0, 2);
    }
    // From here on a base that is not empty ends in a separator, which the size() - 1 arithmetic
    // in the loop relies on.
    if (!base.empty() && !isSeparator(base.back()))
        base.push_back(s);

    // Only the leading "." and ".." parts of the relative path are resolved.
    while (!base.empty()) {
        // Joining "../b/c.txt" to "data/a": ".." cuts "data/a/" back to "data/", "b" is added and
        // ends the loop, and "c.txt" is appended afterwards, giving "data/b/c.txt". A last part
        // with no separator after it is not examined, so ".." on "a" gives "a/..".
        const size_t separator = relative.find_first_of(L"\\/");
        if (separator == std::wstring::npos)
            break;
        const std::wstring part = relative.substr(0, separator);
        relative.erase(0, separator + 1);
        if (part == L"..") {
            if (base.size() == 1)
                continue; // ".." at the root stays at the root
            const size_t previous = lastSeparator(base.substr(0, base.size() - 1));
            const size_t nameStart = previous == std::wstring::npos ? 0 : previous + 1;
            // A base that itself ends in ".." has no folder name to remove, so one more level is
            // added: "../" becomes "../../".
            if (base.compare(nameStart, base.size() - 1 - nameStart, L"..") == 0)
                base += L".." + std::wstring(1, s);
            else
                base.resize(nameStart);
        } else if (part.empty()) {
            // An empty part comes from a separator at the front of what is left, so the path
            // starts over at the root and the base is dropped.
            base = std::wstring(1, s);
            break;
        } else if (part != L".") {
            base += part + s;
            break;
        }
    }
    std::wstring result = drive + base + relative;
    for (wchar_t &c : result)
        if (isSeparator(c))
            c = s;
    return result;
}

std::wstring GetProgramPath(const std::wstring &path)
{
    return CombinePath(path, StringToWString(platform::workingFolder()));
}

bool NormalizeFilePath(const std::wstring &path, std::wstring &out)
{
    out.clear();
    std::wstring rest = path;
    const std::wstring current = GetWorkingDirectory();
    // The prefix must be followed by a separator, or "/game2/x" would lose its start while the
    // current folder is "/game". Cutting at current.size() is valid after a comparison without
    // case because StringToLower keeps the length.
    if (isAbsolute(rest) && !current.empty() && rest.size() > current.size() &&
        StringToLower(rest.substr(0, current.size())) == StringToLower(current) &&
        isSeparator(rest[current.size()]))
        rest.erase(0, current.size() + 1);

    // Both facts are taken before the split, which drops the separators.
    const bool rooted = !rest.empty() && isSeparator(rest[0]);
    const bool trailing = rest.size() > 1 && isSeparator(rest.back());
    std::vector<std::wstring> parts;
    for (const std::wstring &part : SplitString(rest, L"\\/")) {
        // "data/a/../b.txt" ends as "DATA\B.TXT". In a path without a root, leading ".." parts are
        // kept, since there is no name before them to remove; "." parts are kept as well.
        if (part == L".." && !parts.empty() && parts.back() != L"..")
            parts.pop_back();
        else if (part == L".." && rooted && parts.empty())
            continue; // nothing above the root
        else
            parts.push_back(StringToUpper(part));
    }
    std::wstring normalized = rooted ? L"\\" : L"";
    for (size_t i = 0; i < parts.size(); ++i)
        normalized += (i ? L"\\" : L"") + parts[i];
    if (trailing && !parts.empty())
        normalized += L"\\";
    // The limit is compared with the UTF-8 length in bytes, which can be larger than the number of
    // wide characters.
    if (WStringToString(normalized).size() > platform::fs::kMaxPathLength)
        return false;
    out = normalized;
    return true;
}

namespace {

// One name read through the resolver; a name that resolves to nothing is not found.
bool ReadResolved(const std::wstring &path, unsigned char *&bytes, size_t &size, FileReadError &error)
{
    std::string real;
    bool refused = false;
    if (!resolveDataPath(WStringToString(path), real, &refused)) {
        error = refused ? FileReadError::NotReadable : FileReadError::NotFound;
        return false;
    }
    return platform::fs::readFileBytes(real, bytes, size, &error);
}

} // namespace

bool ReadFileRaw(const std::wstring &path, unsigned char *&bytes, size_t &size, FileReadError *error)
{
    bytes = nullptr;
    size = 0;
    FileReadError why = FileReadError::None;
    const bool read = ReadResolved(path, bytes, size, why);
    if (error)
        *error = why;
    return read;
}

bool ReadWholeFile(const std::wstring &path, unsigned char *&bytes, size_t &size, std::wstring *usedPath,
                   FileReadError *error)
{
    bytes = nullptr;
    size = 0;
    // A refused name is refused once: the override folder is not tried for it.
    std::string real;
    bool refused = false;
    const bool found = resolveDataPath(WStringToString(path), real, &refused);
    const std::wstring platformPath = GetPlatformPath(path);
    // Starts as NotFound so that it has no say when the override is not tried, as for an absolute
    // path, whose platform path is the path itself.
    FileReadError overrideWhy = FileReadError::NotFound;
    FileReadError why = refused ? FileReadError::NotReadable : FileReadError::NotFound;
    const std::wstring *read = nullptr;
    // With platform name "win", "cfg.xml" is looked for as "_win/cfg.xml" and then as given. An
    // override that cannot be read does not stop the plain file from being used; if that fails
    // too, the override's NotReadable is the error reported.
    if (!refused && platformPath != path && ReadResolved(platformPath, bytes, size, overrideWhy))
        read = &platformPath;
    else if (found && platform::fs::readFileBytes(real, bytes, size, &why))
        read = &path;
    else if (!refused && overrideWhy == FileReadError::NotReadable)
        why = overrideWhy;
    if (read && usedPath)
        *usedPath = *read;
    if (error)
        *error = read ? FileReadError::None : why;
    return read != nullptr;
}

FileReadError ProbeFileRead(const std::wstring &path)
{
    unsigned char *bytes = nullptr;
    size_t size = 0;
    FileReadError error = FileReadError::None;
    ReadWholeFile(path, bytes, size, nullptr, &error);
    // The contents are read just to learn the outcome. The array belongs to this function, and
    // delete[] accepts the null left by a failed read.
    delete[] bytes;
    return error;
}

const char *DescribeFileReadError(FileReadError error)
{
    switch (error) {
    case FileReadError::NotFound:
        return "not found";
    case FileReadError::NotReadable:
        return "not readable";
    default:
        return "read";
    }
}

bool LoadFileData(const std::wstring &path, unsigned char *&bytes, size_t &size)
{
    return ReadWholeFile(path, bytes, size);
}

std::wstring LoadTextFile(const std::wstring &path, int encoding)
{
    unsigned char *bytes = nullptr;
    size_t size = 0;
    if (!ReadWholeFile(path, bytes, size))
        return std::wstring();
    // Takes over the new[] array, so it is freed on return and also if growing the text throws.
    std::unique_ptr<unsigned char[]> owned(bytes);
    if (encoding == -1) {
        // The 8-bit encoding stands unless detectTextEncoding replaces it.
        encoding = K_ENCODING_8BIT;
        detectTextEncoding(bytes, static_cast<long>(size), encoding);
    }
    std::wstring text;
    text.reserve(size);
    long position = 0;
    for (;;) {
        // decodeCharacter moves position forward, and a result of 0 is the loop's one way out. The
        // mark 0xFEFF is skipped wherever it occurs, not just at the start.
        const int c = decodeCharacter(encoding, bytes, size, position, true);
        if (c == 0)
            break;
        if (c != 0xFEFF)
            text.push_back(static_cast<wchar_t>(c));
    }
    return text;
}

bool SaveTextFile(const std::wstring &path, const std::wstring &text)
{
    return writeText(path, text, true);
}

bool WriteWideTextFile(const std::wstring &path, const std::wstring &text)
{
    // The folder must exist already: unlike SaveTextFile, this call does not create it.
    return writeText(path, text + L"\n", false);
}

bool AppendWideTextLine(const std::wstring &path, const std::wstring &text)
{
    std::string real;
    if (!resolveDataPathForWrite(WStringToString(path), real))
        return false;
    // Append mode works on the real file itself, without a temporary copy, so the cost of a line
    // does not grow with the log. The unique_ptr closes the file on both returns below.
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(real.c_str(), "ab"), &std::fclose);
    if (!file)
        return false;
    const std::string bytes = WStringToString(text) + "\n";
    // stdio may hold the bytes back until the flush, so an error such as a full disk can first
    // appear there; success needs both steps.
    return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() && std::fflush(file.get()) == 0;
}

std::wstring MakeSafeFileName(const std::wstring &title)
{
    std::wstring safe;
    for (size_t i = 0; i < title.size(); ++i) {
        const wchar_t c = title[i];
        // "Act 1: Dawn" and "Act 1 : Dawn" both become "Act 1 - Dawn", because a space already
        // there is not doubled.
        if (c == L':')
            safe += i > 0 && !safe.empty() && safe.back() == L' ' ? L"-" : L" -";
        else if (c == L'\\' || c < 0x20 || c == 0x7f)
            safe.push_back(L'_');
        else if (std::wstring(L"\"/|*?<>").find(c) == std::wstring::npos)
            safe.push_back(c);
    }
    // The name becomes one folder level: it may neither climb nor stay in place.
    ReplaceAll(safe, L"..", L"_");
    // The dots are replaced after the loop because dropped characters can bring them together:
    // ".?." is ".." by then and becomes "_". An empty name and a single dot are what remains to
    // catch here.
    if (safe.empty() || safe == L".")
        safe = L"_";
    return safe;
}

} // namespace QVCommon
