#pragma once
// The flow demo: the game's application with the demo's front-end screens,
// its own title and its own user folder ("Tessellaria Flow Demo"), so that
// it never touches the game's players. Given a scene name it opens that
// scene at start-up, a developer's way to one scene of the game.
#include "game/app/CGameApp.h"

#include <string>

namespace flowdemo {

class FlowDemoApp : public Game::CGameApp {
public:
    static constexpr const wchar_t *kTitle = L"Tessellaria Flow Demo";

    // An empty name starts the demo as usual: splash sequence, main menu.
    explicit FlowDemoApp(std::wstring startScene = std::wstring());

    void InitHook() override;
    QVGame::CGameStaffCreatorBase *CreateStaffCreator() override;

private:
    std::wstring m_startScene;
};

} // namespace flowdemo
