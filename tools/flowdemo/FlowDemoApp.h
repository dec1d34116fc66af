#pragma once
// The flow demo: the game's application with the demo's front-end screens,
// its own title and its own user folder ("Tessellaria Flow Demo"), so that
// it never touches the game's players. Given a scene name it opens that
// scene at start-up, given a minigame id that minigame in its host scene: a
// developer's way to one scene or minigame of the game, and to the level
// editor over it.
#include "game/app/CGameApp.h"

#include <string>

namespace flowdemo {

class FlowDemoApp : public Game::CGameApp {
public:
    static constexpr const wchar_t *kTitle = L"Tessellaria Flow Demo";

    // Empty names start the demo as usual: splash sequence, main menu. A
    // minigame wins over a scene. An editor kind of 0 or more opens the level
    // editor of that kind over the first scene shown.
    explicit FlowDemoApp(std::wstring startScene = std::wstring(), std::wstring startMinigame = std::wstring(),
                         int editorKind = -1);

    void InitHook() override;
    void Update() override;
    QVGame::CGameStaffCreatorBase *CreateStaffCreator() override;

private:
    std::wstring m_startScene;
    std::wstring m_startMinigame;
    int m_editorKind; // -1: none asked for, or already open
};

} // namespace flowdemo
