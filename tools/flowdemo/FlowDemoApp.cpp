/*
 * Starts the game's application and then, if that went without a fatal error, opens the minigame
 * or scene asked for. An editor request waits for the updates that follow.
 */
#include "tools/flowdemo/FlowDemoApp.h"

#include "tools/flowdemo/FlowDemoStaffCreator.h"
#include "tools/flowdemo/scene_start.h"

#include <utility>

namespace flowdemo {

FlowDemoApp::FlowDemoApp(std::wstring startScene, std::wstring startMinigame, int editorKind)
    : m_startScene(std::move(startScene)), m_startMinigame(std::move(startMinigame)), m_editorKind(editorKind)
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

void FlowDemoApp::Update()
{
    Game::CGameApp::Update();
    // OpenEditor returns false until a scene is on top, so it is tried on each update; -1 stops it
    // after the first success.
    if (m_editorKind >= 0 && OpenEditor(m_editorKind))
        m_editorKind = -1;
}

QVGame::CGameStaffCreatorBase *FlowDemoApp::CreateStaffCreator()
{
    return new FlowDemoStaffCreator;
}

} // namespace flowdemo
