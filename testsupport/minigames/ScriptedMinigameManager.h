#pragma once
// The game's manager with stand-ins for minigames a test names by rows of
// its own (UseHandOvers) that the factory does not make: such a minigame is
// solved the moment it can be. Shown while
// any of its start cells is missing from the inventory (a cell "N_..." needs
// N items), such a minigame waits, as the real one waits for its items:
// nothing is drawn and a click closes it, as a click beside the real one
// does. Once every start cell is there, the manager tells the play screen
// that the minigame started, starts the scene actions the real minigame
// starts on its way to the solution, in its order, takes its start cells out
// of the inventory and tells the play screen that it is complete. The
// game's own minigames are played for real.
#include "game/minigames/MinigameManager.h"
#include "game/minigames/minigame_handovers.h"

#include <string>
#include <vector>

namespace testsupport {

class ScriptedMinigameManager : public Game::MinigameManager {
public:
    // An id that is none of the game's is the base's (logged, nothing shown).
    void ShowMinigame(const std::wstring &id, const std::wstring &data, bool reset) override;
    // A waiting minigame plays once its last start cell has arrived.
    void Update(int ms) override;
    // The ids played by script, in the order they played.
    const std::vector<std::wstring> &Scripted() const { return m_scripted; }
    // Rows that stand in for the game's own row of their id, or give an id
    // of a test's own, for tests of start cells no unbuilt minigame has.
    void UseHandOvers(std::vector<Game::MinigameHandOver> rows);

protected:
    // The ids of the rows given by UseHandOvers that the factory does not
    // make get the waiting stand-in.
    QVGame::MinigameBase *CreateMinigame(const std::wstring &id) override;

private:
    const Game::MinigameHandOver *FindHandOver(const std::wstring &id) const;
    bool HoldsStartCells(const Game::MinigameHandOver &handOver) const;
    void Play(const Game::MinigameHandOver &handOver);

    std::vector<std::wstring> m_scripted;
    std::vector<Game::MinigameHandOver> m_rows;
};

// A test application whose play screens get the scripted minigames.
template <class Application>
class WithScriptedMinigames : public Application {
public:
    using Application::Application;
    QVGame::MinigameManagerBase *CreateMinigameManager() override { return new ScriptedMinigameManager; }
};

} // namespace testsupport
