#pragma once
// When the play-through robot's work is done: never, after a budget of
// steps, after a time of play, or once a step towards a named scene that has
// not been visited starts. A mode that ends the run stops the robot from
// inside OnEvent, which deletes the mode: callers must not touch it once
// OnEvent has answered 1.
#include <string>

namespace QVGame {

class CBenderPlayer;
class CGameContainer;

class CBenderPlayerMode {
public:
    enum Kind { kEndless = 0, kTargetBudget = 1, kTimeBudget = 2, kReachScene = 3, kRandomTargets = 4 };
    enum Event {
        kUnvisitedSceneStarted = 0, // text: the scene's name
        kNeedSteps = 1,
        kStepStarting = 2, // kind: the step's kind
        kStepStarted = 3,
        kTick = 4, // kind: the tick's milliseconds
    };

    // Budgets: kind 1 counts value × 10 (a capture or use costs 5, a click
    // 10), kind 2 counts value seconds in milliseconds.
    CBenderPlayerMode(CBenderPlayer *player, CGameContainer *container, int kind, int value, const std::wstring &text);
    virtual ~CBenderPlayerMode() = default;

    // 1 when the mode has ended the run (or, for the random-target mode,
    // queued the steps itself).
    virtual int OnEvent(int type, int kind, const std::wstring &text);

    int GetKind() const { return m_kind; }
    int GetBudget() const { return m_budget; }

protected:
    // Logs the line and stops the robot; the mode is deleted on return.
    void Complete(const std::wstring &line);

    CBenderPlayer *m_player;       // not owned
    CGameContainer *m_container;   // not owned
    int m_kind;
    int m_value;
    std::wstring m_text;
    int m_budget;
};

} // namespace QVGame
