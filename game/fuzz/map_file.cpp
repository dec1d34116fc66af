// Bytes as every map file of the game: the map reads them for each story
// stage while every scene of the sample is entered, is shown and updated
// without drawing, and its state goes through a save and a load. Whatever
// the bytes, no crash, hang or unbounded growth.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/fuzz/fuzz_user_folder.h"
#include "game/play/map/MapDialog.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path &MapFolder()
{
    static const fs::path folder = fuzzfolder::NewScratchFolder("fuzz-map-file");
    return folder;
}

const wchar_t *const kScenes[] = {L"S_1_BARN", L"S_2_STREET", L"S_5_TOWER", L"S_8_BOAT", L"S_12_TENT",
                                  L"S_14_GATE", L"S_14_X", L"S_15_STREET", L"S_21_AREA", L"S_26_RITUAL_ROOM",
                                  L"CE_1_HALL", L"S", L""};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fs::path previous = fs::current_path();
    const fs::path properties = MapFolder() / "properties/invariant";
    fs::create_directories(properties);
    for (const char *file : {"map_demo.xml", "map_se_1.xml", "map_se_2.xml", "map_ce.xml"})
        std::ofstream(properties / file, std::ios::binary).write(reinterpret_cast<const char *>(data),
                                                                  static_cast<std::streamsize>(size));
    fs::current_path(MapFolder());
    {
        Game::MapDialog map(nullptr);
        for (const wchar_t *scene : kScenes) {
            map.OnSceneEntered(scene);
            map.OnAddedToManager();
            for (int step = 0; step < 5; ++step)
                map.Update(20);
            map.MouseMove(400, 400);
            map.MouseDown(400, 400, 1, 1);
            map.MouseUp(400, 400, 1, 1);
        }
        QVCommon::CDataContainer node(L"Root");
        map.Save(&node);
        Game::MapDialog loaded(nullptr);
        loaded.Load(&node);
    }
    fs::current_path(previous);
    fs::remove_all(MapFolder());
    return 0;
}
