#pragma once
// One queued step of the play-through robot being carried out: it waits its
// time while the pointer travels (a capture comes down onto the panel item
// from above, other moves go straight), then clicks through the
// application's injected input like a player would. Before a step into a
// scene not visited yet it saves a snapshot of the game.
#include "framework/common/graphics/geometry.h"
#include "framework/game/play/robot/CBenderPlayerStep.h"

#include <string>

namespace QVGame {

class CBenderPlayer;
class CGameContainer;

class CBenderPlayerAction {
public:
    enum State { kWaiting = 0, kRunning = 1, kDone = 2 };
    // Captures never reach left of the HUD's corner nor into the strip below the panel.
    static constexpr int kCaptureMinX = 164;
    static constexpr int kCaptureBottomMargin = 58;
    static constexpr int kHudCornerRight = 174;
    static constexpr int kCaptureApproachHeight = 100;

    CBenderPlayerAction(CBenderPlayer *robot, CGameContainer *container, const CBenderPlayerStep &step);

    // Only from state 0; mode 1 is the one start there is.
    void Start(int mode, int time);
    void Update(int ms);

    int GetState() const { return m_state; }
    bool IsDone() const { return m_state == kDone; }
    int GetKind() const { return m_kind; }
    int GetWaitTime() const { return m_waitTime; }
    int GetRemaining() const { return m_remaining; }
    int GetPointX() const { return m_pointX; }
    int GetPointY() const { return m_pointY; }

private:
    void ClampCapturePoint();
    // The pointer position along the action's path at this moment.
    void MoveAlongPath();
    void SaveSnapshotAndAskMode();

    int m_state = kWaiting;
    int m_remaining = 0;
    int m_duration = 0;
    int m_kind;
    std::wstring m_object;
    int m_targetType;
    std::wstring m_argument;
    int m_waitTime = 0;
    int m_pointX;
    int m_pointY;
    int m_startX = 0;
    int m_startY = 0;
    CGameContainer *m_container; // not owned
    CBenderPlayer *m_robot;      // not owned
};

// The three events of a click (a move, a left press and a left release) or
// the move alone, into the application's input queue; nothing without an
// application.
void InjectRobotClick(int x, int y);
void InjectRobotMove(int x, int y);
// The application's visible area; the game's logical screen without one.
QVCommon::Rect RobotVisibleArea();

} // namespace QVGame
