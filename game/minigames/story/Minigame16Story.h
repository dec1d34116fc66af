#pragma once
// The boulevard's story: five pictures, four with objects to find (bags,
// crystals, runes under boxes and a mage, feathers under the mages) and the
// closing picture under them all; after the fifth text the reward flies in
// and turns upright, and a click on it hands over the yellow vial.
#include "game/minigames/story/MinigameStory.h"

namespace Game {

class Minigame16Story : public MinigameStory {
public:
    static const StoryGameRules &Rules();

    Minigame16Story(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);

    void DrawGame(QVCommon::Graphics *g, int alpha) override;

protected:
    void StartClosingPicture() override;
    void ShowFinalTarget() override;
};

} // namespace Game
