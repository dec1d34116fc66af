#pragma once
// A caption of the play screen's message bar for a minigame: the text key
// alone, shown until the bar's own time runs out.
#include <string>

namespace QVGame {
class MinigameBase;
}

namespace Game {

void ShowMinigameCaption(QVGame::MinigameBase &minigame, const std::wstring &key);

} // namespace Game
