/*
 * Runs the demo's start-up with the game's factory, then opens the scene asked for, if any.
 */
#include "tools/flowdemo/GameFlowDemoApp.h"

#include "game/CGameStaffCreator.h"
#include "tools/flowdemo/scene_start.h"

#include <utility>

namespace flowdemo {

GameFlowDemoApp::GameFlowDemoApp(std::wstring startScene) : m_startScene(std::move(startScene)) {}

void GameFlowDemoApp::InitHook()
{
    FlowDemoApp::InitHook();
    // After a fatal error in the base start-up no scene is tried.
    if (!HasFatalError() && !m_startScene.empty())
        OpenSceneAtStart(m_startScene);
}

QVGame::CGameStaffCreatorBase *GameFlowDemoApp::CreateStaffCreator()
{
    return new Game::CGameStaffCreator;
}

} // namespace flowdemo
