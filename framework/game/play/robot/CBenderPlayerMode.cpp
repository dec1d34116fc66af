/*
 * Decides when a robot run is over. One integer budget, set once in the constructor, is spent by
 * step starts or by ticks depending on the kind, while scene events are compared with the stored
 * name; a kind that matches no branch answers 0 and lets the run go on. Each ending passes through
 * Complete.
 */
#include "framework/game/play/robot/CBenderPlayerMode.h"

#include "framework/game/play/robot/CBenderPlayer.h"
#include "framework/game/play/robot/CBenderPlayerStep.h"

#include <algorithm>

namespace QVGame {

namespace {

int InitialBudget(int kind, int value)
{
    if (kind == CBenderPlayerMode::kTargetBudget)
        return value * 10;
    if (kind == CBenderPlayerMode::kTimeBudget)
        return value * 1000;
    return value;
}

int StepCost(int stepKind)
{
    switch (stepKind) {
    case CBenderPlayerStep::CAPTURE:
    case CBenderPlayerStep::USE:
        return 5;
    case CBenderPlayerStep::CLICK:
        return 10;
    default:
        return 0;
    }
}

} // namespace

CBenderPlayerMode::CBenderPlayerMode(CBenderPlayer *player, CGameContainer *container, int kind, int value,
                                     const std::wstring &text)
    : m_player(player), m_container(container), m_kind(kind), m_value(value), m_text(text),
      m_budget(InitialBudget(kind, value))
{
}

void CBenderPlayerMode::Complete(const std::wstring &line)
{
    // Start deletes this mode, so the robot's pointer is held in a local and no member may be read
    // after that call.
    CBenderPlayer *player = m_player;
    player->Log(line);
    player->Start(false, kEndless, 0, std::wstring());
}

int CBenderPlayerMode::OnEvent(int type, int kind, const std::wstring &text)
{
    if (type == kUnvisitedSceneStarted && m_kind == kReachScene) {
        if (text != m_text)
            return 0;
        Complete(L"Completed - reached scene " + text);
        return 1;
    }
    if (type == kStepStarting && m_kind == kTargetBudget) {
        // The budget is checked before the step is paid for, so the step that uses it up is still
        // played. A value of 1 gives 10: two captures take it to 5 and 0, and the third step ends
        // the run.
        if (m_budget < 1) {
            Complete(L"Completed - played all targets");
            return 1;
        }
        m_budget = std::max(0, m_budget - StepCost(kind));
        return 0;
    }
    if (type == kTick && m_kind == kTimeBudget) {
        if (m_budget > 0)
            m_budget = std::max(0, m_budget - kind);
        if (m_budget == 0) {
            Complete(L"Completed - played all time");
            return 1;
        }
    }
    return 0;
}

} // namespace QVGame
