#pragma once
// The game's minigame manager: the factory of the game's 29 minigames (an
// id must match exactly) and the tutorial's message that holds the help tab
// in.
#include "framework/game/minigame/MinigameManagerBase.h"

#include <string>
#include <vector>

namespace Game {

class MinigameManager : public QVGame::MinigameManagerBase {
public:
    // The tutorial, and its message that holds the help tab in (value not 0)
    // or lets it go (0).
    static constexpr int kTutorialSender = 6;
    static constexpr int kHelpHighlightMessage = 0;
    static constexpr int kHelpSlideMs = 500;

    // Whether the id is one of the factory's.
    static bool IsBuilt(const std::wstring &id);
    // The factory's ids, in its order.
    static std::vector<std::wstring> BuiltIds();
    // Null for an id that is none of the game's.
    QVGame::MinigameBase *CreateMinigame(const std::wstring &id) override;
    void SendMessage(int sender, int target, int subtype, int value, const std::wstring *text,
                     QVCommon::ISendMessageResult *reply) override;
};

} // namespace Game
