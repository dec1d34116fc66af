#pragma once
// The test build's minigames: each is solved the moment it is shown. The
// manager tells the play screen that the minigame started, starts the scene
// actions the real minigame starts on its way to the solution, in its order,
// takes the items it uses up out of the inventory and tells the play screen
// that it is complete. Robot runs and the tests of the sample game play the
// story through on it before (and without) the real minigames.
#include "framework/game/minigame/MinigameManagerBase.h"

namespace testsupport {

class ScriptedMinigameManager : public QVGame::MinigameManagerBase {
public:
    // An id without a script is the base's (logged, nothing shown).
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
