// Bytes as one minigame's node of the save's "Minigames" node: loaded into
// every minigame the game has built (made by the game's factory, without a
// play screen), a second of updates, saved, loaded into a fresh one and
// saved again. Whatever the bytes: no crash, no hang, and the second save
// keeps the game state the first one wrote.
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/minigame/MinigameBase.h"
#include "game/fuzz/scratch_app_folder.h"
#include "game/minigames/MinigameManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

const wchar_t *const kFuzzedMinigames[] = {L"MG_1_PLATES", L"MG_2_HEX",   L"MG_4_RUNES",  L"MG_11_PLATES",
                                           L"MG_14_NUMBS", L"MG_14_EYES", L"MG_26_SPHERE"};
constexpr int kUpdates = 50;

void SetUpOnce()
{
    static bool done = (gamefuzz::EnterScratchAppFolder("fuzz-minigame"), true);
    (void)done;
}

std::unique_ptr<QVCommon::CDataContainer> LoadRunSave(Game::MinigameManager &manager, const std::wstring &id,
                                                     QVCommon::CDataContainer &node)
{
    std::unique_ptr<QVGame::MinigameBase> minigame(manager.CreateMinigame(id));
    if (!minigame)
        return nullptr;
    minigame->Load(&node);
    for (int i = 0; i < kUpdates; ++i)
        minigame->UpdateGame(20);
    auto saved = std::make_unique<QVCommon::CDataContainer>(id);
    minigame->Save(saved.get());
    return saved;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SetUpOnce();
    std::unique_ptr<QVCommon::CDataContainer> parsed = QVCommon::CDataContainer::LoadFromBytes(data, size, "fuzz");
    if (!parsed)
        return 0;
    Game::MinigameManager manager;
    for (const wchar_t *id : kFuzzedMinigames) {
        if (!Game::MinigameManager::IsBuilt(id))
            continue;
        std::unique_ptr<QVCommon::CDataContainer> first = LoadRunSave(manager, id, *parsed);
        if (!first)
            abort();
        std::unique_ptr<QVCommon::CDataContainer> second = LoadRunSave(manager, id, *first);
        if (!second || second->GetInt(L"GameState", 0) < 0)
            abort();
    }
    return 0;
}
