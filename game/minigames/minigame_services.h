#pragma once
// What the game's minigames ask of the play screen and the resources around
// them, each safe without a play screen (a minigame made on its own in a
// test holds nothing and starts nothing).
#include <string>


namespace QVGame {
class MinigameBase;
}

namespace Game {

// The name of what the player holds; "empty" when nothing (or no play screen).
std::wstring HeldItemName(const QVGame::MinigameBase &minigame);
// A caption of the message bar, as long as its text needs (ms -1), or with
// a speaker's picture for ms.
void ShowMinigameCaption(const QVGame::MinigameBase &minigame, const std::wstring &key,
                         const std::wstring &picture = std::wstring(), int ms = -1);
// The held item goes back to where it came from.
void ReturnHeldItem(const QVGame::MinigameBase &minigame);
// The whole inventory cell goes, or only the named object of it.
void RemoveInventoryCell(const QVGame::MinigameBase &minigame, const std::wstring &cell,
                         const std::wstring &object = std::wstring());
// The play screen's HUD fades in or out over ms; nothing when it already does.
void FadeMinigameHud(const QVGame::MinigameBase &minigame, bool show, int ms);
void SetMinigameCursor(int kind);
// The HUD panel message of a minigame's play: 0 when play starts (or it is
// shown during play), 1 when play ends (or it is hidden during play).
void SendHudPanelMessage(QVGame::MinigameBase &minigame, int value);
// A picture's release by name.
void UnloadMinigameImage(const std::wstring &id);

} // namespace Game
