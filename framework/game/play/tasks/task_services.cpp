/*
 * Serves the task panels with captions, sounds, effects and the screen centre, looking the global
 * services up on each call and keeping no state. Effects come from the running controller's
 * factory and pass through AsPanelEffect before a panel sees them. A missing controller, factory
 * or sound controller gives null or silence.
 */
#include "framework/game/play/tasks/task_services.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/game/effects/CEffectForStateBase.h"
#include "framework/game/flow/CController.h"
#include "framework/game/flow/CGameStaffCreatorBase.h"

#include <memory>

namespace QVGame {

namespace {

// The factory's answer when it is an effect the panels can drive; anything
// else it made is deleted.
CEffectForStateBase *AsPanelEffect(CEffectBase *made)
{
    // Holds the object while its type is tested; release gives it up on success, so it is not
    // deleted on return. A null argument comes back as null.
    std::unique_ptr<CEffectBase> owned(made);
    if (auto *effect = dynamic_cast<CEffectForStateBase *>(owned.get())) {
        owned.release();
        return effect;
    }
    return nullptr;
}

CGameStaffCreatorBase *Factory()
{
    CController *controller = GetController();
    return controller ? controller->GetStaffCreator() : nullptr;
}

} // namespace

std::wstring ComposeCountedName(const std::wstring &name, int missing)
{
    // The name Key with 3 missing gives "Key x3"; with 1 or 0 it stays "Key".
    return missing >= 2 ? name + L" x" + std::to_wstring(missing) : name;
}

void PlayTaskSound(const std::wstring &event, int screenX)
{
    if (!event.empty() && QVCommon::g_soundController)
        QVCommon::g_soundController->PlaySound(event, screenX);
}

int ScreenCentreX()
{
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    return application ? application->GetScreenWidth() / 2 : 512;
}

CEffectForStateBase *CreateTakeEffect()
{
    CGameStaffCreatorBase *factory = Factory();
    return factory ? AsPanelEffect(factory->CreateHoTakeEffect()) : nullptr;
}

CEffectForStateBase *CreateWrongClickEffect()
{
    CGameStaffCreatorBase *factory = Factory();
    return factory ? AsPanelEffect(factory->CreateReserved()) : nullptr;
}

} // namespace QVGame
