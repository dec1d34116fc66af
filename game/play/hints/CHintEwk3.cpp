/*
 * Answers a hint request in up to two passes over the inherited UseHint. The first pass collects a
 * result; a far target in the place table then opens the travel offer, and another target that was
 * only reported gets a second pass with pointAtExit set. When the offer reports a travel,
 * OnDialogResult sends a fresh request through the same path.
 */
#include "game/play/hints/CHintEwk3.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/ui/Stage.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/play/CActiveSceneList.h"
#include "framework/game/play/CGameContainer.h"

namespace Game {

namespace {

// The test is "greater than", so a distance of 2 brings the offer and 1 does not.
constexpr int kFarTargetSteps = 1;

} // namespace

CHintEwk3::CHintEwk3(QVGame::CGameContainer *container, int reloadTime) : CHint(container, reloadTime)
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    const bool wide = application && application->IsWideScreen();
    startX = wide ? kWideStartX : kNarrowStartX;
    startY = wide ? kWideStartY : kNarrowStartY;
    pointAtExit = false;
    m_teleport = std::make_unique<HintTeleportDialog>(HintTeleportDialog::kStageName, this);
    m_teleport->SetGameContainer(container);
}

CHintEwk3::~CHintEwk3() = default;

bool CHintEwk3::UseHint(QVGame::CScene *scene, QVGame::HintResult *result)
{
    QVGame::HintResult found;
    pointAtExit = false;
    const bool shown = CHint::UseHint(scene, &found);
    // Copied before the second pass can write to found, so the caller sees the first pass's
    // findings.
    if (result)
        *result = found;
    if (HintTeleportDialog::HasScene(found.sceneName) && found.otherScene && !found.sceneName.empty() &&
        found.distance > kFarTargetSteps) {
        ShowTeleport(found.sceneName);
        return shown;
    }
    // The first run has shown every hint that needs no way out; only a way
    // out that it merely reported is flown to now.
    if (shown || !found.otherScene)
        return shown;
    pointAtExit = true;
    const bool flown = CHint::UseHint(scene, &found);
    pointAtExit = false;
    return flown;
}

void CHintEwk3::ShowTeleport(const std::wstring &sceneId)
{
    QVCommon::Stage *stage = QVGame::GetStage();
    // An offer already on top keeps its scene, since ShowForScene would rewrite the dialog while
    // it shows.
    if (!stage || stage->GetTopName() == HintTeleportDialog::kStageName)
        return;
    m_teleport->ShowForScene(sceneId);
    stage->PushActor(HintTeleportDialog::kStageName, m_teleport.get(), this, false, 0);
}

void CHintEwk3::OnDialogResult(const std::wstring &dialogName, int result, const std::wstring &)
{
    if (dialogName != HintTeleportDialog::kStageName || result != HintTeleportDialog::kTravelResult)
        return;
    // The reload must be cleared before the request. The dialog calls ChangeScene before
    // reporting, so the top scene is read after that call.
    ClearReload();
    UseHint(container->GetActiveScenes().GetFromTop(0));
}

} // namespace Game
