// Bytes as the node of each of the bonus chapter's built minigames: it is
// loaded, shown and played 300 updates long with presses on its controls
// and beside them and with its clips reported done, then saved and its save
// loaded into a new one. Whatever the bytes: no crash, and every load
// leaves one of the minigame's own states with its times in bounds.
#include "framework/common/xml/CDataContainer.h"
#include "framework/media/video/ISpriteVideoListener.h"
#include "game/fuzz/scratch_app_folder.h"
#include "game/minigames/MinigameManager.h"
#include "game/minigames/fuzz/bonus_chapter_states.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct BonusFuzzGame {
    const wchar_t *id;
    // Its controls first, then points beside them (the bottom band among them).
    std::vector<std::pair<int, int>> points;
    std::vector<std::wstring> clips;
};

const BonusFuzzGame kBonusGames[] = {
    {L"MG_CE_5_FIGHT", {{488, 531}, {886, 531}, {683, 780}, {300, 300}, {640, 560}}, {L"VIDEO_ANY"}},
};
constexpr int kBonusUpdates = 300;
constexpr int kBonusStepMs = 20;

QVGame::MinigameBase *LoadBonusMinigame(Game::MinigameManager &manager, const std::wstring &id,
                                        QVCommon::CDataContainer &node, const std::wstring &slot)
{
    QVGame::MinigameBase *minigame = manager.CreateMinigame(id);
    if (!minigame)
        abort();
    manager.Minigames[slot].reset(minigame);
    minigame->Load(&node);
    if (gamefuzz::BonusMinigameInBounds(minigame) != std::optional<bool>(true))
        abort();
    return minigame;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool entered = [] {
        gamefuzz::EnterScratchAppFolder("fuzz-bonus-chapter-nodes");
        return true;
    }();
    (void)entered;
    std::unique_ptr<QVCommon::CDataContainer> parsed = QVCommon::CDataContainer::LoadFromBytes(data, size, "fuzz");
    if (!parsed)
        return 0;
    for (const BonusFuzzGame &game : kBonusGames) {
        if (!Game::MinigameManager::IsBuilt(game.id))
            continue;
        Game::MinigameManager manager;
        QVGame::MinigameBase *minigame = LoadBonusMinigame(manager, game.id, *parsed, game.id);
        minigame->Show(false, std::wstring(), std::wstring());
        auto *listener = dynamic_cast<QVCommon::ISpriteVideoListener *>(minigame);
        for (int i = 0; i < kBonusUpdates; ++i) {
            const auto &[x, y] = game.points[static_cast<size_t>(i) % game.points.size()];
            if (i % 3 == 0) {
                minigame->MouseMove(x, y);
                minigame->MouseDown(x, y, 0, 1);
                minigame->MouseUp(x, y, 0, 1);
            }
            if (listener && i % 37 == 0)
                for (const std::wstring &clip : game.clips)
                    listener->OnVideoCompleted(clip);
            minigame->Update(kBonusStepMs);
        }
        QVCommon::CDataContainer saved(game.id);
        minigame->Save(&saved);
        LoadBonusMinigame(manager, game.id, saved, std::wstring(game.id) + L"#saved");
    }
    return 0;
}
