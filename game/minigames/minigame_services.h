#pragma once
// What the game's minigames ask of the play screen and the resources around
// them, each safe without a play screen (a minigame made on its own in a
// test holds nothing and starts nothing), and the three keys of a game's
// own state clock in its save node.
#include <string>

namespace QVCommon {
class CDataContainer;
class CSpriteImage;
} // namespace QVCommon

namespace QVGame {
class MinigameBase;
}

namespace Game {

// The name of what the player holds; "empty" when nothing (or no play screen).
std::wstring HeldItemName(const QVGame::MinigameBase &minigame);
// A caption of the message bar, as long as its text needs.
void ShowMinigameCaption(const QVGame::MinigameBase &minigame, const std::wstring &key);
// The held item goes back to where it came from.
void ReturnHeldItem(const QVGame::MinigameBase &minigame);
// The whole inventory cell goes.
void RemoveInventoryCell(const QVGame::MinigameBase &minigame, const std::wstring &cell);
// The play screen's HUD fades in or out over ms; nothing when it already does.
void FadeMinigameHud(const QVGame::MinigameBase &minigame, bool show, int ms);
void SetMinigameCursor(int kind);
// The HUD panel message of a minigame's play: 0 when play starts (or it is
// shown during play), 1 when play ends (or it is hidden during play).
void SendHudPanelMessage(QVGame::MinigameBase &minigame, int value);
// The x of a sound from the middle of the screen.
int CentreSoundX();
// A picture by resource id, and its release by name.
QVCommon::CSpriteImage *LoadMinigameImage(const std::wstring &id);
void UnloadMinigameImage(const std::wstring &id);

// The state, time left and full time of a game's own state machine.
struct MinigameClock {
    int state = 0;
    int time = 0;
    int timeFull = 0;
};

// "GameState", "GameTime", "GameTimeFull", each only when not 0.
void SaveMinigameClock(QVCommon::CDataContainer &node, const MinigameClock &clock);
// A state outside 0..lastState loads as 0 (and its times as 0), with a log
// line naming the minigame; negative times load as 0.
MinigameClock LoadMinigameClock(const QVCommon::CDataContainer &node, int lastState, const std::wstring &id);
// A flag written as 1 only when set, and removed otherwise.
void SaveMinigameFlag(QVCommon::CDataContainer &node, const wchar_t *key, bool set);
bool LoadMinigameFlag(const QVCommon::CDataContainer &node, const wchar_t *key);

} // namespace Game
