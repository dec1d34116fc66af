#include "tools/flowdemo/FlowDemoApp.h"

#include "tools/flowdemo/FlowDemoStaffCreator.h"
#include "tools/flowdemo/scene_start.h"

#include <utility>

namespace flowdemo {

FlowDemoApp::FlowDemoApp(std::wstring startScene, std::wstring startMinigame)
    : m_startScene(std::move(startScene)), m_startMinigame(std::move(startMinigame))
{
    SetTitle(kTitle);
    SetGameFolderName(kTitle);
}

void FlowDemoApp::InitHook()
{
    Game::CGameApp::InitHook();
    if (HasFatalError())
        return;
    if (!m_startMinigame.empty())
        OpenMinigameAtStart(m_startMinigame);
    else if (!m_startScene.empty())
        OpenSceneAtStart(m_startScene);
}

QVGame::CGameStaffCreatorBase *FlowDemoApp::CreateStaffCreator()
{
    return new FlowDemoStaffCreator;
}

} // namespace flowdemo
