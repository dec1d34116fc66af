#pragma once
// A click list played as a player plays: each command goes through the
// application's injected input (the pointer, the buttons, the keys), one
// command a tick of the application's fixed step, a wait letting its ticks
// pass. "hold ITEM" takes the inventory item onto the cursor as a click on
// the panel does; "skip" clicks where the run says the HUD's skip button
// stands. What the minigames did on the way stands in the service
// trace; the helpers below read it.
#include "testsupport/clicklist/ClickList.h"

#include <functional>
#include <string>
#include <vector>

namespace QVCommon {
class CAppBase;
}

namespace QVGame {
class CGameContainer;
}

namespace clicklist {

class ClickReplay {
public:
    static constexpr int kTickMs = 10;

    // Where the skip button can be pressed now; false when no press would reach it.
    using SkipButton = std::function<bool(int &x, int &y)>;

    explicit ClickReplay(std::vector<Command> commands, SkipButton skipButton = {})
        : m_commands(std::move(commands)), m_skipButton(std::move(skipButton))
    {
    }

    // Called once every fixed tick; the container takes "hold" (null: the
    // command is reported). False once every command has been played.
    bool Step(QVCommon::CAppBase &app, QVGame::CGameContainer *container);
    bool Done() const { return m_next >= m_commands.size() && m_waitLeft <= 0; }
    // The commands that could not be played, with their numbers in the list.
    const std::vector<std::string> &Problems() const { return m_problems; }

private:
    void Perform(const Command &command, QVCommon::CAppBase &app, QVGame::CGameContainer *container);

    std::vector<Command> m_commands;
    SkipButton m_skipButton;
    size_t m_next = 0;
    int m_waitLeft = 0;
    std::vector<std::string> m_problems;
};

// The scene actions the minigames started ("Minigame.ExecuteAction"), in order.
std::vector<std::wstring> StartedMinigameActions();
// How often a minigame posted the game event code.
int PostedMinigameEvents(int code);

} // namespace clicklist
