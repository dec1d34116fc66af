#pragma once
// The healer's house story: five pictures of the healers' past (lightnings,
// one under a cloud; gargoyles; runes, one under a mage's hand; skulls) and
// the closing picture, whose men step aside after the fifth text to uncover
// the reward; a click on it hands over the second fresco part. It never
// waits for an item and leaves the music alone.
#include "game/minigames/story/MinigameStory.h"

namespace Game {

class Minigame19Story : public MinigameStory {
public:
    static const StoryGameRules &Rules();

    Minigame19Story(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);

    void DrawGame(QVCommon::Graphics *g, int alpha) override;

protected:
    void StartClosingPicture() override;
    void ShowFinalTarget() override;
};

} // namespace Game
