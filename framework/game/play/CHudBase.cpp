/*
 * Traces each call and stores the requested state in public fields; Show records its time but does
 * not keep it.
 */
#include "framework/game/play/CHudBase.h"

#include "framework/game/flow/ServiceTrace.h"

namespace QVGame {

void CHudBase::ShowPanelFor(int ms)
{
    GetServiceTrace().Record(L"Hud", L"ShowPanelFor", {TraceArg(ms)});
    forcedVisibleTime = ms;
}

void CHudBase::Show(bool show, int ms)
{
    GetServiceTrace().Record(L"Hud", L"Show", {TraceArg(show), TraceArg(ms)});
    shown = show;
}

} // namespace QVGame
