#include "tools/flowdemo/FlowDemoApp.h"

#include "tools/flowdemo/FlowDemoStaffCreator.h"
#include "tools/flowdemo/scene_start.h"

#include <utility>

namespace flowdemo {

FlowDemoApp::FlowDemoApp(std::wstring startScene) : m_startScene(std::move(startScene))
{
    SetTitle(kTitle);
    SetGameFolderName(kTitle);
}

void FlowDemoApp::InitHook()
{
    Game::CGameApp::InitHook();
    if (!HasFatalError() && !m_startScene.empty())
        OpenSceneAtStart(m_startScene);
}

QVGame::CGameStaffCreatorBase *FlowDemoApp::CreateStaffCreator()
{
    return new FlowDemoStaffCreator;
}

} // namespace flowdemo
