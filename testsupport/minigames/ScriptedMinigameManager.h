#pragma once
// The test build's minigames: each is solved the moment it can be. Shown
// while any of its start cells is missing from the inventory (a cell "N_..."
// needs N items), a minigame waits, as the real one waits for its items:
// nothing is drawn and a click closes it, as a click beside the real one
// does. Once every start cell is there, the manager tells the play screen
// that the minigame started, starts the scene actions the real minigame
// starts on its way to the solution, in its order, takes its start cells
// out of the inventory and tells the play screen that it is complete.
// Robot runs and the tests of the sample game play the story through on
// it before (and without) the real minigames.
#include "framework/game/minigame/MinigameManagerBase.h"

namespace testsupport {

struct MinigameScript;

class ScriptedMinigameManager : public QVGame::MinigameManagerBase {
public:
    // An id without a script is the base's (logged, nothing shown).
    void ShowMinigame(const std::wstring &id, const std::wstring &data, bool reset) override;
    // A waiting minigame plays once its last start cell has arrived.
    void Update(int ms) override;

private:
    bool HoldsStartCells(const MinigameScript &script) const;
    void Play(const MinigameScript &script);
};

// A test application whose play screens get the scripted minigames.
template <class Application>
class WithScriptedMinigames : public Application {
public:
    using Application::Application;
    QVGame::MinigameManagerBase *CreateMinigameManager() override { return new ScriptedMinigameManager; }
};

} // namespace testsupport
