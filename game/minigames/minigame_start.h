#pragma once
// The developer's way into a minigame, which the tests that solve minigames
// take too: with a game on the play screen, the minigame's host scene is
// entered, the active task of its main scene is completed (the story is
// past it), its start items are put into the inventory from their objects,
// and the minigame is shown as its scene's "RunMinigame" shows it. A game
// that waits for its item then waits for it, and the player takes it from
// the panel as in play.
#include <string>

namespace QVGame {
class CGameContainer;
}

namespace Game {

// False, with a log line, for an id that is none of the game's or a host
// scene that cannot be opened.
bool ShowMinigameInHostScene(QVGame::CGameContainer &container, const std::wstring &id);

} // namespace Game
