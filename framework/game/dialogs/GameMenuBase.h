#pragma once
// The base of the in-game pause menu ("GameMenu"): shown at once, without a
// fade, kept running while the game's audio is paused, and it brings the
// game cursor back into view.
#include "framework/game/dialogs/CGameDialogBase.h"

namespace QVGame {

class GameMenuBase : public CGameDialogBase {
public:
    explicit GameMenuBase(IGameDialogListener *listener);

    void OnAddedToManager() override;
};

} // namespace QVGame
