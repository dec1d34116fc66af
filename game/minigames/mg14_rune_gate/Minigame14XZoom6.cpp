/*
 * Shows a swaying ivy picture and turns clicks into speech or an ending. The base finds the
 * hotspot and shows its text; a click on the exit also marks the entries as complete and starts
 * the closing fade, which the base's Update carries to closed.
 */
#include "game/minigames/mg14_rune_gate/Minigame14XZoom6.h"

#include "framework/common/fx/CFxSprite.h"

#include <cmath>

namespace Game {

namespace {

std::vector<CloseUpPicture> ZoomSixPictures()
{
    return {
        {L"IMAGE_14_X_MG_ZOOM6_SKY", 326, 0},
        {L"IMAGE_14_X_MG_ZOOM6_BACK", 0, 0},
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM6_IVY", 615, -47).Pivot(28, -45),
        {L"IMAGE_14_X_MG_ZOOM6_MAN", 0, 97},
    };
}

const std::vector<ZoomHotspot> kZoomSixSpots = {
    {325, 51, 135, 307, std::wstring(), true, 1, 0},
    {522, 223, 94, 176, L"BBT_14X_Z6_MAN1", true, 0, 0},
    {0, 88, 258, 411, L"BBT_14X_Z6_MAN2", true, 0, 0},
};

} // namespace

Minigame14XZoom6::Minigame14XZoom6(QVGame::MinigameBase *owner)
    : Minigame14XZoomPattern(owner, 6, ZoomSixPictures(), {}, kZoomSixSpots, {kSky, kBack, kIvy, kMan})
{
}

void Minigame14XZoom6::Sway()
{
    // The sine gives -3 to 1, so the ivy swings about -1 rather than about 0.
    Slot(kIvy)->SetAngle(2.0f * std::sin(slowPhase) - 1.0f);
}

void Minigame14XZoom6::OnHotspotClicked(int index)
{
    Minigame14XZoomBase::OnHotspotClicked(index);
    if (index != values.exitHotspot || state != kOpen)
        return;
    // No rune can raise the count here, so the exit fills it itself.
    enteredCount = requiredCount;
    state = kClosing;
    timer = kExitCloseMs;
}

} // namespace Game
