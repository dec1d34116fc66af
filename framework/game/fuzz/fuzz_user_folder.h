#pragma once
// The user data folder of the profile fuzz targets: under a fresh folder in
// /dev/shm (or /tmp) that XDG_DATA_HOME names. It exists only while an input
// runs (libFuzzer ends the process without exit handlers), and nothing may
// appear beside it.
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzfolder {

namespace fs = std::filesystem;

// A new folder of this process in memory (or /tmp), made now and named
// "<prefix>-XXXXXX".
inline fs::path NewScratchFolder(const std::string &prefix)
{
    std::string pattern = (fs::is_directory("/dev/shm") ? "/dev/shm/" : "/tmp/") + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        abort();
    return fs::path(pattern);
}

inline const fs::path &Home()
{
    static const fs::path home = NewScratchFolder("fuzz-profiles");
    return home;
}

inline const fs::path &UserFolder()
{
    static const fs::path folder = [] {
        setenv("XDG_DATA_HOME", Home().c_str(), 1);
        const std::wstring path = QVCommon::InitUserDataPath(L"Tessellaria", L"Fuzz");
        return fs::path(QVCommon::WStringToString(QVCommon::StripTrailingSlash(path)));
    }();
    return folder;
}

// An empty user folder for the next input.
inline void Begin()
{
    fs::create_directories(UserFolder());
}

inline void Put(const std::string &name, const std::string &bytes)
{
    std::ofstream(UserFolder() / name, std::ios::binary) << bytes;
}

// Only the game's folder is under the data home; then all of it goes.
inline void End()
{
    for (const fs::path &folder : {Home(), UserFolder().parent_path()})
        for (const auto &entry : fs::directory_iterator(folder))
            if (entry.path() != UserFolder().parent_path() && entry.path() != UserFolder())
                abort();
    fs::remove_all(Home());
}

} // namespace fuzzfolder
