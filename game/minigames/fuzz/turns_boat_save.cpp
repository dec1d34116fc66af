// Bytes as the save node of the sewer's programme and of the boat's river:
// each game loads it, plays a second, saves, loads its own save into a new
// game and saves again. Whatever the bytes: no crash, a game state of the
// game's own, and the second save keeps the first one's state.
#include "framework/common/xml/CDataContainer.h"
#include "game/fuzz/scratch_app_folder.h"
#include "game/minigames/MinigameManager.h"
#include "game/minigames/common/MinigameWithStates.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kUpdates = 50;

struct FuzzedGame {
    const wchar_t *id;
    int lowestState;
    int highestState;
};

const FuzzedGame kGames[] = {{L"MG_6_TURNS", 0, 5}, {L"MG_8_BOAT", 1, 3}};

std::unique_ptr<QVCommon::CDataContainer> PlayAndSave(Game::MinigameManager &manager, const FuzzedGame &game,
                                                      QVCommon::CDataContainer &node, int updates)
{
    std::unique_ptr<QVGame::MinigameBase> minigame(manager.CreateMinigame(game.id));
    auto *withStates = dynamic_cast<Game::MinigameWithStates *>(minigame.get());
    if (!withStates)
        abort();
    minigame->Load(&node);
    if (withStates->GameState < game.lowestState || withStates->GameState > game.highestState)
        abort();
    for (int i = 0; i < updates; ++i)
        minigame->Update(20);
    auto saved = std::make_unique<QVCommon::CDataContainer>(game.id);
    minigame->Save(saved.get());
    return saved;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = [] {
        gamefuzz::EnterScratchAppFolder("fuzz-turns-boat");
        return true;
    }();
    (void)ready;
    std::unique_ptr<QVCommon::CDataContainer> node = QVCommon::CDataContainer::LoadFromBytes(data, size, "fuzz");
    if (!node)
        return 0;
    Game::MinigameManager manager;
    for (const FuzzedGame &game : kGames) {
        std::unique_ptr<QVCommon::CDataContainer> first = PlayAndSave(manager, game, *node, kUpdates);
        std::unique_ptr<QVCommon::CDataContainer> second = PlayAndSave(manager, game, *first, 0);
        if (first->GetInt(L"GameState", -1) != second->GetInt(L"GameState", -1))
            abort();
    }
    return 0;
}
