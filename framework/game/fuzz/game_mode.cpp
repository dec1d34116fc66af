// Bytes as "game_mode.xml", then every mode id and parameter index: no crash,
// and the values survive the save tree.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/fuzz/fuzz_user_folder.h"
#include "framework/game/play/CGameMode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The data folder: made current while an input runs, then removed
// (libFuzzer ends the process without exit handlers).
const fs::path &DataFolder()
{
    static const fs::path folder = fuzzfolder::NewScratchFolder("fuzz-mode");
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fs::path previous = fs::current_path();
    fs::create_directories(DataFolder() / "properties/invariant");
    fs::current_path(DataFolder());
    std::ofstream(DataFolder() / "properties/invariant/game_mode.xml", std::ios::binary)
        .write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    QVGame::CGameMode mode;
    for (int id = -1; id <= QVGame::CGameMode::kModeCount; ++id) {
        mode.LoadMode(id);
        mode.SetMode(id);
        for (int index = -1; index <= QVGame::CGameMode::kParamCount; ++index)
            mode.SetParam(index, mode.GetParam(index) ^ 1);
    }
    QVCommon::CDataContainer root(L"Save");
    mode.Save(&root);
    QVGame::CGameMode restored;
    restored.Load(&root);
    for (int index = 0; index < QVGame::CGameMode::kParamCount; ++index)
        if (restored.GetParam(index) != mode.GetParam(index))
            abort();
    fs::current_path(previous);
    fs::remove_all(DataFolder());
    return 0;
}
