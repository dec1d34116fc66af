/*
 * Runs the framework's application with the demo's title, folder, screen size and factory, and
 * turns a termination request into a quit after the base's own tick.
 */
#include "testsupport/flowdemo/FlowDemoApp.h"

#include "platform/termination_signals.h"
#include "testsupport/flowdemo/DemoStaffCreator.h"

namespace flowdemo {

FlowDemoApp::FlowDemoApp()
{
    SetTitle(kTitle);
    SetGameFolderName(kTitle);
    SetScreenSize(1366, 800);
    SetScreenDepth(32);
}

void FlowDemoApp::Update()
{
    QVGame::CGameAppBase::Update();
    if (platform::terminationRequested())
        Quit(true);
}

QVGame::CGameStaffCreatorBase *FlowDemoApp::CreateStaffCreator()
{
    return new DemoStaffCreator;
}

} // namespace flowdemo
