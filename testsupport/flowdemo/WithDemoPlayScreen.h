#pragma once
// A screen factory with the demo's HUD (diary, hint and menu buttons, shown
// from the start) and the demo's tutorial window in place of the factory's
// own, for the flow demo and the robot runs while the game's own HUD and
// tutorial window are still to come.
#include "testsupport/flowdemo/DemoHud.h"
#include "testsupport/flowdemo/DemoTutorialDialog.h"

namespace flowdemo {

template <typename Factory> class WithDemoPlayScreen : public Factory {
public:
    QVGame::CHudBase *CreateHud() override { return new DemoHud; }
    QVGame::TutorialDialogBase *CreateTutorialDialog(QVGame::IGameDialogListener *listener) override
    {
        return new DemoTutorialDialog(listener);
    }
};

} // namespace flowdemo
