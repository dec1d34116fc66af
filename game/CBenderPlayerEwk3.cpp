/*
 * Adds an idle position and the handling of the teleport dialog to the base robot. Update gathers
 * the elapsed time that HandleGameStage compares with the click interval and resets after a click.
 */
#include "game/CBenderPlayerEwk3.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/ui/Stage.h"
#include "framework/game/flow/CGameAppBase.h"
#include "game/play/hints/CHintEwk3.h"

namespace Game {

CBenderPlayerEwk3::CBenderPlayerEwk3()
{
    if (QVCommon::QvAppBaseDidor *app = QVCommon::GetAppBase()) {
        int left = 0, top = 0, right = 0, bottom = 0;
        app->GetScreenMargins(&left, &top, &right, &bottom);
        const QVCommon::Rect *visible = app->GetVisibleRect();
        // With a left margin of 0 and a visible width of 1024 the point is (874, 31).
        SetIdlePoint(left + (visible ? visible->width : app->GetScreenWidth()) - 150, 31);
    }
}

void CBenderPlayerEwk3::Update(int ms)
{
    CBenderPlayer::Update(ms);
    m_idleCounter += ms;
}

bool CBenderPlayerEwk3::HandleGameStage()
{
    QVCommon::Stage *stage = QVGame::GetStage();
    if (!stage || stage->GetTopName() != L"HintTeleport")
        return false;
    if (m_idleCounter > kTeleportClickMs) {
        ClickSceneMiddle();
        m_idleCounter = 0;
        Log(TeleportLogLine());
    }
    // The stage counts as handled even while the robot is still waiting to click.
    return true;
}

std::wstring CBenderPlayerEwk3::TeleportLogLine() const
{
    const auto *hint = dynamic_cast<const CHintEwk3 *>(GetHint());
    // Without a hint of this type the scene stays empty and the line ends after "click:".
    const std::wstring scene = hint ? hint->GetTeleportDialog()->GetSceneId() : std::wstring();
    return std::wstring(HintTeleportDialog::kStageName) + L":click:" + scene;
}

} // namespace Game
