#include "framework/game/play/scene_sound.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/game/flow/ServiceTrace.h"

namespace QVGame {

void PlaySceneSound(const std::wstring &name, int x)
{
    GetServiceTrace().Record(L"Sound", L"PlaySound", {name, TraceArg(x)});
    if (QVCommon::g_soundController)
        QVCommon::g_soundController->PlaySound(name, x);
}

} // namespace QVGame
