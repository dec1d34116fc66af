#pragma once
// The test build's minigames: the game's manager, except that a minigame
// whose class is not built yet is solved the moment it is shown. The manager
// then tells the play screen that the minigame started, starts the scene
// actions the real minigame starts on its way to the solution, in its order,
// takes the items it uses up out of the inventory and tells the play screen
// that it is complete. Robot runs and the tests of the sample game play the
// story through on it; built minigames are played for real.
#include "game/minigames/MinigameManager.h"

namespace testsupport {

class ScriptedMinigameManager : public Game::MinigameManager {
public:
    // An id that is none of the game's is the base's (logged, nothing shown).
    void ShowMinigame(const std::wstring &id, const std::wstring &data, bool reset) override;
};

// A test application whose play screens get the scripted minigames.
template <class Application>
class WithScriptedMinigames : public Application {
public:
    using Application::Application;
    QVGame::MinigameManagerBase *CreateMinigameManager() override { return new ScriptedMinigameManager; }
};

} // namespace testsupport
