#include "framework/game/play/scene_sound.h"

#include "framework/game/flow/ServiceTrace.h"

namespace QVGame {

void PlaySceneSound(const std::wstring &name, int x)
{
    GetServiceTrace().Record(L"Sound", L"PlaySound", {name, TraceArg(x)});
}

} // namespace QVGame
