#include "framework/game/play/robot/CBenderPlayerAction.h"

#include "engine/window/KEvent.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/game/flow/CController.h"
#include "framework/game/minigame/MinigameManagerBase.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/hints/HintKind.h"
#include "framework/game/play/hud/CHudBase.h"
#include "framework/game/play/robot/CBenderPlayer.h"
#include "framework/game/play/robot/CBenderPlayerMode.h"
#include "framework/game/play/robot/robot_run_names.h"

#include <algorithm>

namespace QVGame {

namespace {

constexpr int kPanelShowMs = 3000;

void Inject(int type, int x, int y, int button)
{
    QVCommon::QvAppBaseDidor *app = QVCommon::GetAppBase();
    if (!app)
        return;
    QVCommon::InjectedEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.button = button;
    app->InjectEvent(event);
}

bool PanelScrolls(CGameContainer *container)
{
    bool left = false, right = false;
    return container && container->GetPanelScrollState(left, right);
}

int WaitTimeOf(int kind, CGameContainer *container)
{
    switch (kind) {
    case CBenderPlayerStep::CAPTURE:
    case CBenderPlayerStep::USE:
        return 350;
    case CBenderPlayerStep::CLICK:
        return 60;
    case CBenderPlayerStep::WAIT:
        return 500;
    case CBenderPlayerStep::SCROLL:
        return PanelScrolls(container) ? 1100 : 60;
    default:
        return 0;
    }
}

// The line a click low on the panel is lifted to: the panel's upper line,
// unless the click leaves the live minigame and that line would not. A game
// whose leaving band starts below the line (the band shrinks in some games)
// then gets the click on the band's upper line, where it still leaves it;
// lifted into the game, the click would only be the game's, and a game that
// waits for an item the robot does not hold would keep it for ever.
int LiftedClickLine(const CGameContainer *container, int x, int y, int panelLine)
{
    const MinigameManagerBase *minigames = container ? container->GetMinigameManager() : nullptr;
    if (!minigames || !minigames->ActiveLeavesAt(x, y))
        return panelLine;
    int line = panelLine;
    while (line < y && !minigames->ActiveLeavesAt(x, line))
        ++line;
    return line;
}

} // namespace

QVCommon::Rect RobotVisibleArea()
{
    if (QVCommon::QvAppBaseDidor *app = QVCommon::GetAppBase())
        if (const QVCommon::Rect *rect = app->GetVisibleRect())
            return *rect;
    return QVCommon::Rect{0, 0, 1366, 800};
}

void InjectRobotMove(int x, int y)
{
    Inject(K_EVENT_MOUSEMOVE, x, y, 0);
}

void InjectRobotClick(int x, int y)
{
    InjectRobotMove(x, y);
    Inject(K_EVENT_MOUSEDOWN, x, y, 1);
    Inject(K_EVENT_MOUSEUP, x, y, 1);
}

CBenderPlayerAction::CBenderPlayerAction(CBenderPlayer *robot, CGameContainer *container,
                                         const CBenderPlayerStep &step)
    : m_kind(step.kind), m_object(step.object), m_targetType(step.targetType),
      m_argument(step.argument), m_pointX(step.x), m_pointY(step.y), m_container(container), m_robot(robot)
{
    m_waitTime = WaitTimeOf(m_kind, container);
    if (m_kind == CBenderPlayerStep::CAPTURE) {
        ClampCapturePoint();
    } else if (m_kind == CBenderPlayerStep::CLICK && robot) {
        // Clicks on the bottom panel right of the HUD's corner land on the
        // panel's upper line, where its items still take them.
        const QVCommon::Rect visible = RobotVisibleArea();
        if (m_pointY > robot->GetPanelLine() && m_pointX > visible.x + kHudCornerRight)
            m_pointY = LiftedClickLine(container, m_pointX, m_pointY, robot->GetPanelLine());
    }
}

void CBenderPlayerAction::ClampCapturePoint()
{
    const QVCommon::Rect visible = RobotVisibleArea();
    m_pointX = std::max(m_pointX, kCaptureMinX);
    m_pointY = std::min(m_pointY, visible.y + visible.height - kCaptureBottomMargin);
}

void CBenderPlayerAction::Start(int mode, int time)
{
    if (mode != 1 || m_state != kWaiting)
        return;
    m_state = kRunning;
    m_remaining = m_duration = std::max(0, time);
    if (QVCommon::QvAppBaseDidor *app = QVCommon::GetAppBase()) {
        m_startX = app->GetMouseX();
        m_startY = app->GetMouseY();
    }
    if (m_targetType == kHintUnvisitedScene && !m_argument.empty()) {
        SaveSnapshotAndAskMode();
        if (m_state == kDone)
            return;
    }
    if (m_kind == CBenderPlayerStep::SCROLL && m_container) {
        if (CHudBase *hud = m_container->GetHud())
            hud->ShowPanelFor(kPanelShowMs);
        if (PanelScrolls(m_container))
            m_container->ScrollPanelTo(m_object);
    }
    if (m_kind == CBenderPlayerStep::CAPTURE && m_container) {
        int x = 0, y = 0, w = 0, h = 0;
        if (m_container->GetPanelItemRect(m_object, x, y, w, h)) {
            m_pointX = x + w / 2;
            m_pointY = y + h / 2;
            ClampCapturePoint();
        }
    }
}

void CBenderPlayerAction::SaveSnapshotAndAskMode()
{
    const int seconds = m_container ? m_container->GetGameTimer().GetTotal() / 1000 : 0;
    if (CController *controller = GetController())
        controller->SaveGameAs(RobotSnapshotName(m_robot ? m_robot->GetRunFolder() : std::wstring(), seconds, m_argument));
    if (!m_robot || !m_robot->GetMode())
        return;
    if (m_robot->GetMode()->OnEvent(CBenderPlayerMode::kUnvisitedSceneStarted, 0, m_argument) == 1) {
        m_state = kDone;
        m_remaining = 0;
        // The mode has stopped the robot already; stopping again changes nothing.
        m_robot->Start(false, CBenderPlayerMode::kEndless, 0, std::wstring());
    }
}

void CBenderPlayerAction::MoveAlongPath()
{
    switch (m_kind) {
    case CBenderPlayerStep::CAPTURE: {
        // Towards a point above the item first, then straight down onto it,
        // so the pointer does not sweep over the panel on its way.
        const int half = m_duration / 2;
        if (half <= 0)
            return;
        const float above = static_cast<float>(m_pointY - kCaptureApproachHeight);
        if (m_remaining >= half) {
            const float e = 1.0f - static_cast<float>(m_remaining - half) / half;
            InjectRobotMove(QVCommon::TruncateToInt(m_startX * (1.0f - e) + m_pointX * e),
                            QVCommon::TruncateToInt(m_startY * (1.0f - e) + above * e));
        } else {
            const float o = 1.0f - static_cast<float>(m_remaining) / half;
            InjectRobotMove(m_pointX, QVCommon::TruncateToInt(above * (1.0f - o) + m_pointY * o));
        }
        break;
    }
    case CBenderPlayerStep::USE:
    case CBenderPlayerStep::CLICK: {
        if (m_duration <= 0)
            return;
        const float e = 1.0f - static_cast<float>(m_remaining) / m_duration;
        InjectRobotMove(QVCommon::TruncateToInt(m_startX * (1.0f - e) + m_pointX * e),
                        QVCommon::TruncateToInt(m_startY * (1.0f - e) + m_pointY * e));
        break;
    }
    default:
        break;
    }
}

void CBenderPlayerAction::Update(int ms)
{
    m_remaining = std::max(0, m_remaining - ms);
    if (m_state != kRunning)
        return;
    if (m_remaining > 0) {
        MoveAlongPath();
        return;
    }
    if (m_kind == CBenderPlayerStep::CAPTURE || m_kind == CBenderPlayerStep::USE || m_kind == CBenderPlayerStep::CLICK)
        InjectRobotClick(m_pointX, m_pointY);
    m_state = kDone;
}

} // namespace QVGame
