#pragma once
// The game's play-through robot: the framework's robot, idling near the top
// right corner of the visible area, that also clicks through the game's
// teleport dialog, at most once every three seconds so that the dialog's
// opening has time to finish. Each click through it is logged with the
// scene it offers, as "HintTeleport:click:" and the scene id.
#include "framework/game/play/robot/CBenderPlayer.h"

namespace Game {

class CBenderPlayerEwk3 : public QVGame::CBenderPlayer {
public:
    static constexpr int kTeleportClickMs = 3000;

    CBenderPlayerEwk3();

    void Update(int ms) override;
    bool HandleGameStage() override;

    int GetIdleCounter() const { return m_idleCounter; }

private:
    std::wstring TeleportLogLine() const;

    int m_idleCounter = 0;
};

} // namespace Game
