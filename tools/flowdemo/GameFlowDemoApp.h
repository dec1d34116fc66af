#pragma once
// The flow demo program's application: the demo screens with the game's own
// factory of entries, so that scenes show the game's task panels ("questmain",
// "quest_mod") and found-object effect as the game does. Given a scene name it
// opens that scene at start-up, a developer's way to one scene of the game.
#include "testsupport/flowdemo/FlowDemoApp.h"

#include <string>

namespace flowdemo {

class GameFlowDemoApp : public FlowDemoApp {
public:
    // An empty name starts the demo as usual: splash sequence, main menu.
    explicit GameFlowDemoApp(std::wstring startScene = std::wstring());

    void InitHook() override;
    QVGame::CGameStaffCreatorBase *CreateStaffCreator() override;

private:
    std::wstring m_startScene;
};

} // namespace flowdemo
