/*
 * Forwards the scene's sound requests to the global controller. Each function writes its trace
 * record before it looks for a controller, so the trace shows what was asked for even when nothing
 * can play.
 */
#include "framework/game/play/scene_sound.h"

#include "framework/common/app/framework_globals.h"
#include "framework/common/media/CSoundControllerBase.h"
#include "framework/game/flow/ServiceTrace.h"
#include "framework/media/sound/CSoundController.h"

namespace QVGame {

namespace {

// The full controller of the media layer; null when the program runs without one.
QVCommon::CSoundController *FullController()
{
    // The cast gives null for a missing controller and also for one of another type. It is
    // repeated on each call, so a controller exchanged at run time is picked up.
    return dynamic_cast<QVCommon::CSoundController *>(QVCommon::g_soundController);
}

} // namespace

void PlaySceneSound(const std::wstring &name, int x)
{
    GetServiceTrace().Record(L"Sound", L"PlaySound", {name, TraceArg(x)});
    // The base type is enough for this call, so a controller that is not the full one still
    // receives it; the functions below skip such a controller.
    if (QVCommon::g_soundController)
        QVCommon::g_soundController->PlaySound(name, x);
}

void StopSceneSound(const std::wstring &name)
{
    GetServiceTrace().Record(L"Sound", L"StopSound", {name});
    if (QVCommon::CSoundController *controller = FullController())
        controller->StopSound(name);
}

void PlaySceneAmbient(const std::wstring &set)
{
    GetServiceTrace().Record(L"Sound", L"PlayAmbient", {set});
    if (QVCommon::CSoundController *controller = FullController())
        controller->PlayAmbient(set);
}

void SetSceneAmbientState(const std::wstring &set, int state)
{
    GetServiceTrace().Record(L"Sound", L"SetAmbientState", {set, TraceArg(state)});
    if (QVCommon::CSoundController *controller = FullController())
        controller->SetAmbientState(set, state);
}

void PlaySceneMusic(const std::wstring &name)
{
    GetServiceTrace().Record(L"Sound", L"PlayMusic", {name});
    if (QVCommon::CSoundController *controller = FullController())
        controller->PlayMusic(name);
}

void SuspendSceneMusic(bool pause)
{
    // The same flag picks the trace name and the call below, and the two must agree or the trace
    // would report the opposite action.
    GetServiceTrace().Record(L"Sound", pause ? L"PauseMusic" : L"ResumeMusic", {});
    if (QVCommon::CSoundController *controller = FullController())
        pause ? controller->PauseMusic() : controller->ResumeMusic();
}

} // namespace QVGame
