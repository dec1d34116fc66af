#include "framework/game/minigame/MinigameManagerBase.h"

#include "engine/core/log.h"
#include "framework/game/flow/ServiceTrace.h"

namespace QVGame {

void MinigameManagerBase::ShowMinigame(const std::wstring &id, const std::wstring &data, bool reset)
{
    GetServiceTrace().Record(L"Minigames", L"ShowMinigame", {id, data, TraceArg(reset)});
    logMessage("[MinigameManager::ShowMinigame] No minigame \"%ls\".", id.c_str());
}

} // namespace QVGame
