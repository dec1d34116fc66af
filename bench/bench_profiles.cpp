// Writing the profile list the way the game does at every save: "profiles.xml"
// and both CRC files, whose checksums read six save files of about 200 KB,
// against plain atomic writes of the same bytes in the same run. The counter
// "ratio" is the first time over the second (the goal is at most 1.5).
#include "framework/common/util/file_helpers.h"
#include "framework/common/util/string_helpers.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/ProfilesManager.h"
#include "platform/fs/AtomicFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kProfiles = 6;

// A save tree of about 200 KB.
std::unique_ptr<QVCommon::CDataContainer> SaveTree(int seed)
{
    auto tree = std::make_unique<QVCommon::CDataContainer>(L"Save");
    for (int scene = 0; scene < 40; ++scene) {
        QVCommon::CDataContainer *node = tree->AddContainer(L"Scene_" + std::to_wstring(scene));
        for (int key = 0; key < 60; ++key)
            node->SetString(L"object_" + std::to_wstring(key), std::wstring(60, wchar_t(L'a' + (seed + key) % 26)));
    }
    return tree;
}

std::string ReadAll(const std::wstring &path)
{
    std::ifstream in(QVCommon::WStringToString(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Folder {
    Folder()
    {
        std::string home = (fs::temp_directory_path() / "bench_profiles_XXXXXX").string();
        if (mkdtemp(home.data()))
            path = home;
        setenv("XDG_DATA_HOME", path.c_str(), 1);
        QVCommon::InitUserDataPath(L"Tessellaria", L"Bench");
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

} // namespace

static void BM_ProfilesListAgainstPlainWrites(benchmark::State &state)
{
    static Folder folder;
    QVGame::ProfilesManager profiles(nullptr, 1, 1);
    profiles.LoadProfiles();
    if (profiles.GetProfilesCount() == 0) {
        for (int i = 0; i < kProfiles; ++i) {
            profiles.AddProfile(L"Player " + std::to_wstring(i));
            QVGame::ProfilesManager::SaveGuardedTree(*SaveTree(i), profiles.GetSelectedSaveFile());
        }
    }
    profiles.SaveProfiles();

    // The same bytes, written plainly beside them.
    struct Plain {
        std::string path, bytes;
    };
    std::vector<Plain> plain;
    for (const std::wstring &path : {QVGame::ProfilesManager::GetProfilesListPath(),
                                     QVGame::ProfilesManager::GetCrc1Path(), QVGame::ProfilesManager::GetCrc2Path()})
        plain.push_back({QVCommon::WStringToString(path) + ".plain", ReadAll(path)});

    double guarded = 0, direct = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        profiles.SaveProfiles();
        const Clock::time_point middle = Clock::now();
        for (const Plain &file : plain)
            platform::fs::writeFileAtomically(file.path, file.bytes.data(), file.bytes.size());
        const Clock::time_point end = Clock::now();
        guarded += Seconds(middle - start);
        direct += Seconds(end - middle);
    }
    const double n = double(state.iterations());
    state.counters["guarded_ms"] = guarded / n * 1000;
    state.counters["plain_ms"] = direct / n * 1000;
    state.counters["ratio"] = direct > 0 ? guarded / direct : 0;
}

BENCHMARK(BM_ProfilesListAgainstPlainWrites)->Unit(benchmark::kMillisecond)->UseRealTime();
