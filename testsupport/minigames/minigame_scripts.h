#pragma once
// What each of the game's minigames does to the scenes around it, as far as
// the scenes can tell: the items it takes from the inventory (by cell) and
// the scene actions it starts by path, in the order it starts them. The test
// build's scripted minigames play these back, and the data checks hold the
// sample's scene files to them.
#include <string>
#include <vector>

namespace testsupport {

struct MinigameAction {
    const wchar_t *path;
    // Started only while this is the play screen's main scene; null: always.
    const wchar_t *onlyInMainScene = nullptr;
};

struct MinigameScript {
    const wchar_t *id;
    // The cells of the items the minigame uses up; none when it needs no item.
    std::vector<const wchar_t *> startCells;
    std::vector<MinigameAction> actions;
};

// Every minigame of the game, in the order of the story.
const std::vector<MinigameScript> &MinigameScripts();
// The script of the id, or null.
const MinigameScript *FindMinigameScript(const std::wstring &id);

} // namespace testsupport
