#pragma once
// The minigame manager in the form the scene scripts need: it is asked to
// show a minigame by id. It knows no minigame yet, so every request is only
// recorded and logged; the minigame framework fills it in.
#include <string>

namespace QVGame {

class MinigameManagerBase {
public:
    virtual ~MinigameManagerBase() = default;

    // Finds or creates the minigame of the id and shows it over the current scene.
    virtual void ShowMinigame(const std::wstring &id, const std::wstring &data, bool reset);
};

} // namespace QVGame
