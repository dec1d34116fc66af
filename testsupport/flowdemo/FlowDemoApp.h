#pragma once
// The flow demo: the adventure framework's application on the demo screen
// factory, with its own title and user folder (so that it never touches the
// game's profiles) and the game's logical screen of 1366 by 800.
#include "framework/game/flow/CGameAppBase.h"

namespace flowdemo {

class FlowDemoApp : public QVGame::CGameAppBase {
public:
    static constexpr const wchar_t *kTitle = L"Tessellaria Flow Demo";

    FlowDemoApp();

    // Ends at the next tick once the system asked the program to stop.
    void Update() override;
    QVGame::CGameStaffCreatorBase *CreateStaffCreator() override;
};

} // namespace flowdemo
