#pragma once
// The upper street's story: four pictures of the town's past (picks, holes,
// crystals under patches, runes behind a blind); after the fifth text the
// spirit leaves the last picture, the street's ring lock fades in with a
// glint, and a click on it hands over the green vial. Its music plays while
// it is shown.
#include "game/minigames/story/MinigameStory.h"

namespace Game {

class Minigame15Story : public MinigameStory {
public:
    static const StoryGameRules &Rules();

    Minigame15Story(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id);

    void DrawGame(QVCommon::Graphics *g, int alpha) override;

protected:
    // Levels 1 to 3 leave by their table; level 4 is completed in place.
    void StartOutro(int level) override;
    void StartClosingPicture() override;
    void ShowFinalTarget() override;
};

} // namespace Game
