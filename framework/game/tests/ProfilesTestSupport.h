#pragma once
// The user data folder of the profile tests: one per test process, under a
// temporary folder that XDG_DATA_HOME names, emptied before every test.
// Fixture files come from tests/data/profiles: a version-1 "profiles.xml"
// (Ann without a save, Bob selected with "profile_0.xml" in the current
// save-tree form, Cid with "profile_1.xml" in the version-1 form) and the
// CRC files that match them.
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/game/flow/ProfilesManager.h"
#include "framework/game/flow/profile_crc.h"
#include "platform/fs/PathResolver.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace profiletest {

namespace fs = std::filesystem;

// The version numbers the tests' game description would give.
constexpr int kVersionNumber = 3;
constexpr int kLastValidVersionNumber = 2;

inline const fs::path &UserFolder()
{
    static testsupport::TempDir home;
    static const fs::path folder = [] {
        setenv("XDG_DATA_HOME", home.str().c_str(), 1);
        const std::wstring path = QVCommon::InitUserDataPath(L"Tessellaria", L"Profiles Test");
        return fs::path(QVCommon::WStringToString(path));
    }();
    return folder;
}

// Files there are read through the data path resolver, which admits them.
inline fs::path FixturePath(const std::string &name)
{
    static const fs::path folder = [] {
        fs::path real = fs::canonical(fs::path(ADVENTURE_TESTS_DIR) / "data" / "profiles");
        platform::fs::dataPathResolver().addRoot(real.string());
        return real;
    }();
    return folder / name;
}

inline std::string Read(const std::string &name)
{
    return testsupport::readFile(UserFolder() / name);
}

inline void Write(const std::string &name, const std::string &bytes)
{
    testsupport::writeFile(UserFolder() / name, bytes);
}

inline bool Exists(const std::string &name)
{
    return fs::exists(UserFolder() / name);
}

inline int Crc(const std::string &bytes)
{
    return QVGame::ProfileCrc(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
}

// The CRC files as the game would write them for the folder's files.
inline void WriteMatchingCrcFiles(const std::vector<std::string> &saves)
{
    const std::string list = std::to_string(Crc(Read("profiles.xml")));
    std::string all = list;
    for (const std::string &save : saves)
        all += "," + std::to_string(Crc(Read(save)));
    Write("crc1.dat", list);
    Write("crc2.dat", all);
}

// Names of the regular files of a folder, sorted.
inline std::vector<std::string> FilesIn(const fs::path &folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The folders made under "<kind>/" of the user folder.
inline std::vector<fs::path> SetAsideFolders(const std::string &kind)
{
    std::vector<fs::path> folders;
    std::error_code error;
    for (const auto &entry : fs::directory_iterator(UserFolder() / kind, error))
        folders.push_back(entry.path());
    return folders;
}

inline std::vector<std::string> Names(const QVGame::ProfilesManager &profiles)
{
    std::vector<std::string> names;
    for (const QVGame::ProfileInfo &profile : profiles.GetProfiles())
        names.push_back(QVCommon::WStringToString(profile.Name));
    return names;
}

class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::error_code error;
        for (const auto &entry : fs::directory_iterator(UserFolder()))
            fs::remove_all(entry.path(), error);
    }

    static void InstallFixture()
    {
        for (const char *name : {"profiles.xml", "profile_0.xml", "profile_1.xml", "crc1.dat", "crc2.dat"})
            fs::copy_file(FixturePath(name), UserFolder() / name, fs::copy_options::overwrite_existing);
    }

    static QVGame::ProfilesManager MakeManager(QVGame::IProfilesManagerListener *listener = nullptr,
                                               int maxProfilesCount = 6)
    {
        return QVGame::ProfilesManager(listener, kVersionNumber, kLastValidVersionNumber, maxProfilesCount);
    }
};

} // namespace profiletest
