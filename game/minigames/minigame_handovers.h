#pragma once
// What each of the game's minigames does to the scenes around it, as far as
// the scenes can tell: the scene that runs it, the items that start it (the
// inventory cell the game takes them out of, and the object each one comes
// from) and the scene actions it starts by path on its way to the solution,
// in the order it starts them. The developer's way into a minigame, the
// solve and robot runs' checks and the checks of the sample game's data all
// read this one table.
#include <functional>
#include <string>
#include <vector>

namespace QVGame {
class CGameContainer;
}

namespace Game {

struct MinigameStartItem {
    // The inventory cell; a cell "N_..." is complete with N items.
    const wchar_t *cell;
    // The scene object (scene.object) the item is taken from.
    const wchar_t *object;
};

struct MinigameAction {
    const wchar_t *path;
    // Started only while this is the play screen's main scene; null: always.
    const wchar_t *onlyInMainScene = nullptr;
};

struct MinigameHandOver {
    const wchar_t *id;
    const wchar_t *hostScene;
    std::vector<MinigameStartItem> startItems;
    std::vector<MinigameAction> actions;
};

// Every minigame of the game, in the order of the story.
const std::vector<MinigameHandOver> &MinigameHandOvers();
// The row of the id (exact), or null.
const MinigameHandOver *FindMinigameHandOver(const std::wstring &id);
// The cells of the start items, each once, in their order.
std::vector<std::wstring> StartCells(const MinigameHandOver &handOver);
// What the minigame leaves behind once solved: its actions started through
// `execute` in their order (those meant for another main scene left out; one
// that does not start is logged), then its start cells taken out of the
// inventory.
void PlayHandOver(const MinigameHandOver &handOver, QVGame::CGameContainer &container,
                  const std::function<bool(const std::wstring &path)> &execute);

} // namespace Game
