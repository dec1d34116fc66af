/*
 * Reads user files, keeps a ".prev" copy beside a file and collects files in time-stamped folders.
 * Paths first go through RealFilePath, whose empty result means that there is no usable path.
 * KeepPreviousCopy and RetireFile create the ".prev" file, RestorePreviousCopy puts it back under
 * the plain name and DropPreviousCopy deletes it. The filesystem calls put disk errors into error
 * codes instead of throwing them.
 */
#include "framework/game/flow/profile_files.h"

#include "engine/resource/data_path.h"
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "platform/fs/file_system.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace QVGame {

namespace {

// KeepPreviousCopy and RetireFile spell the same suffix as narrow text, so all three places have
// to change together.
const wchar_t kPreviousSuffix[] = L".prev";

std::string DateTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

bool IsRegularFile(const std::string &path)
{
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

} // namespace

std::string RealFilePath(const std::wstring &path)
{
    std::string real;
    if (!resolveDataPathForWrite(QVCommon::WStringToString(path), real))
        return std::string();
    return real;
}

std::vector<std::wstring> FileNamesIn(const std::wstring &folder)
{
    std::vector<std::wstring> names;
    const std::string real = RealFilePath(QVCommon::StripTrailingSlash(folder));
    std::error_code error;
    if (real.empty())
        return names;
    // Folders are skipped, names come without their path and in no particular order, and an error
    // while stepping on ends the list early.
    for (fs::directory_iterator it(real, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error))
            names.push_back(QVCommon::StringToWString(it->path().filename().string()));
    return names;
}

std::FILE *OpenUserFile(const std::wstring &path)
{
    const std::string real = RealFilePath(path);
    return real.empty() ? nullptr : platform::fs::openRegularFile(real);
}

bool ReadSmallFile(const std::wstring &path, size_t limit, std::string &bytes, bool *tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(OpenUserFile(path), &std::fclose);
    if (!file)
        return false;
    std::string text;
    char buffer[4096];
    while (const size_t got = std::fread(buffer, 1, sizeof buffer, file.get())) {
        text.append(buffer, got);
        // The limit is checked after each block, so at most one block is read beyond it. A file of
        // exactly limit bytes is accepted, and bytes is changed only on success.
        if (text.size() > limit) {
            if (tooLarge)
                *tooLarge = true;
            return false;
        }
    }
    if (std::ferror(file.get()))
        return false;
    bytes = std::move(text);
    return true;
}

std::wstring PreviousCopyPath(const std::wstring &path)
{
    return path + kPreviousSuffix;
}

void KeepPreviousCopy(const std::wstring &path)
{
    const std::string real = RealFilePath(path);
    if (real.empty())
        return;
    const std::string previous = real + ".prev";
    std::error_code error;
    // A previous copy that exists already is left alone, so after several calls it is still the
    // version from before the first one.
    if (IsRegularFile(previous) || !IsRegularFile(real))
        return;
    // A hard link shares its content with the file, so new content has to arrive as a new file
    // under the plain name; writing into the existing file would change the previous copy as well.
    fs::create_hard_link(real, previous, error);
    if (error) // a file system without links
        fs::copy_file(real, previous, fs::copy_options::overwrite_existing, error);
}

void RetireFile(const std::wstring &path)
{
    const std::string real = RealFilePath(path);
    std::error_code error;
    if (!IsRegularFile(real))
        return;
    // A previous copy kept already is the version the CRC files describe.
    if (IsRegularFile(real + ".prev"))
        fs::remove(real, error);
    else
        fs::rename(real, real + ".prev", error);
}

void DropPreviousCopy(const std::wstring &path)
{
    const std::string real = RealFilePath(PreviousCopyPath(path));
    std::error_code error;
    if (!real.empty())
        fs::remove(real, error);
}

bool RestorePreviousCopy(const std::wstring &path)
{
    const std::string previous = RealFilePath(PreviousCopyPath(path));
    const std::string real = RealFilePath(path);
    // Without a previous copy the current file stays as it is; otherwise the rename replaces it.
    if (!IsRegularFile(previous) || real.empty())
        return false;
    std::error_code error;
    fs::rename(previous, real, error);
    return !error;
}

SetAsideFolder::SetAsideFolder(const std::wstring &userFolder, const std::wstring &kind)
    : m_base(RealFilePath(userFolder + kind))
{
}

bool SetAsideFolder::Move(const std::wstring &path)
{
    return Place(path, true);
}

bool SetAsideFolder::Copy(const std::wstring &path)
{
    return Place(path, false);
}

bool SetAsideFolder::Prepare()
{
    // The folder is made for the first file and then kept, so all files placed through one object
    // end up together.
    if (!m_folder.empty())
        return true;
    if (m_base.empty())
        return false;
    std::error_code error;
    fs::create_directories(m_base, error);
    const std::string stamp = m_base + "/" + DateTimeStamp();
    // A second folder within the same second gets the suffix "_2", the next "_3", up to "_999";
    // after that the call fails.
    for (int n = 1; n < 1000; ++n) {
        const std::string candidate = n == 1 ? stamp : stamp + "_" + std::to_string(n);
        // create_directory reports false for a folder that was there already.
        if (fs::create_directory(candidate, error) && !error) {
            m_folder = candidate;
            return true;
        }
    }
    return false;
}

bool SetAsideFolder::Place(const std::wstring &path, bool move)
{
    const std::string real = RealFilePath(path);
    // The file is checked before Prepare runs, so a missing file doesn't leave an empty folder
    // behind.
    if (!IsRegularFile(real) || !Prepare())
        return false;
    // Only the file name is kept, so files of the same name from different folders share one
    // target and the later one replaces the earlier.
    const std::string target = m_folder + "/" + fs::path(real).filename().string();
    std::error_code error;
    if (move)
        fs::rename(real, target, error);
    else
        fs::copy_file(real, target, fs::copy_options::overwrite_existing, error);
    return !error;
}

} // namespace QVGame
