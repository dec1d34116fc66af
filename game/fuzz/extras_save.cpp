// Bytes as a save tree: the achievements, the collections and the extras
// screen load it, the picture achievement's tag is restored into a puzzle,
// and everything is saved again. Whatever the bytes: no crash, the
// wallpaper count stays one the screen can browse, and the puzzle writes
// back only numbers of revealed pieces.
#include "framework/common/xml/CDataContainer.h"
#include "game/extras/CAchievementItem.h"
#include "game/extras/CAchievementManager.h"
#include "game/extras/CollectionsDialog.h"
#include "game/extras/ExtrasDialog.h"
#include "game/extras/MinigameAchievementPuzzle.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::unique_ptr<QVCommon::CDataContainer> tree = QVCommon::CDataContainer::LoadFromBytes(data, size, "fuzz input");
    if (!tree)
        return 0;
    Game::CAchievementManager achievements;
    Game::CollectionsDialog collections(L"Collections", nullptr);
    Game::ExtrasDialog extras(L"Extras", nullptr);
    achievements.Load(tree.get());
    collections.Load(tree.get());
    extras.Load(tree.get());
    if (extras.GetWallpaperCount() < 1 || extras.GetWallpaperCount() > Game::ExtrasDialog::kWallpapersAfterMessage)
        abort();
    extras.OnButtonPressed(Game::ExtrasDialog::kPreviousWallpaper);
    if (extras.GetWallpaperIndex() < 0 || extras.GetWallpaperIndex() >= extras.GetWallpaperCount())
        abort();

    const Game::CAchievementItem *picture = achievements.FindItem(Game::CAchievementManager::kPictureId);
    Game::MinigameAchievementPuzzle puzzle;
    puzzle.Reset();
    puzzle.RevealPieces(picture->value);
    puzzle.RestoreState(picture->tag);
    puzzle.Update(20);
    for (wchar_t c : puzzle.GetStateString())
        if ((c < L'0' || c > L'9') && c != L',')
            abort();

    QVCommon::CDataContainer saved(L"Root");
    achievements.Save(&saved);
    collections.Save(&saved);
    extras.Save(&saved);
    return 0;
}
