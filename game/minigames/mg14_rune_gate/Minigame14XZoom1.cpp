/*
 * Supplies the first close-up's pictures, runes, ways and order list to Minigame14XZoomPattern,
 * and adds two things of its own: the ivy's sway and its fading when rune 2 loses its cap.
 */
#include "game/minigames/mg14_rune_gate/Minigame14XZoom1.h"

#include "framework/common/fx/CFxSprite.h"
#include "game/minigames/common/minigame_sprites.h"

#include <cmath>

namespace Game {

namespace {

constexpr int kZoomOneIvyFadeMs = 400;

// Positions here must match the Picture enum, since Slot(kIvy) finds the ivy as entry 4.
std::vector<CloseUpPicture> ZoomOnePictures()
{
    return {
        {L"IMAGE_14_X_MG_ZOOM1_SKY", 192, 0},
        {L"IMAGE_14_X_MG_ZOOM1_BACK", 0, 0},
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM1_FIRST_ADD", 111, 98, true).Pulse(2000, 1000, 2000, 0.0f),
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM1_C_ADD", 284, 139, true).Pulse(1500, 750, 2000, 0.0f),
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM1_IVY", 663, 135).Pivot(32, -90),
        {L"IMAGE_14_X_MG_ZOOM1_ARROW_ADD", 0, 0, true},
    };
}

const std::vector<CloseUpRune> kZoomOneRunes = {
    {L"IMAGE_14_X_MG_ZOOM1_RUNE1_ADD", 0, 6, 69, 0, 44, ZoomRune::kNoPoint, ZoomRune::kNoPoint, true, 0, L"s_14x_1_cap_1"},
    {L"IMAGE_14_X_MG_ZOOM1_RUNE2_ADD", 1, 274, 203, 231, 185, 282, 293, true, 0, L"s_14x_1_cap_2"},
    {L"IMAGE_14_X_MG_ZOOM1_RUNE3_ADD", 0, 630, 172, 596, 130, ZoomRune::kNoPoint, ZoomRune::kNoPoint, true, 0, L"s_14x_1_cap_3"},
};

const std::vector<ZoomHotspot> kZoomOneWays = {
    {96, 145, 135, 252, L"BBT_14X_ZOOM_UNKNOWN_WAY", true, 0, 0},
    {325, 190, 125, 146, L"BBT_14X_ZOOM_UNKNOWN_WAY", true, 0, 0},
    {510, 160, 75, 208, L"BBT_14X_ZOOM_UNKNOWN_WAY", true, 0, 0},
};

} // namespace

// The order list mixes picture numbers with kRuneEntry plus a rune's index, and names each picture
// and each rune once.
Minigame14XZoom1::Minigame14XZoom1(QVGame::MinigameBase *owner)
    : Minigame14XZoomPattern(owner, 1, ZoomOnePictures(), kZoomOneRunes, kZoomOneWays,
                             {kSky, kBack, kGlow, kRuneEntry + 1, kArrow, kFirstGlow, kIvy, kRuneEntry + 2, kRuneEntry + 0})
{
}

void Minigame14XZoom1::Sway()
{
    // The half taken off keeps the angle between -1.5 and 0.5, so the ivy leans more to one side.
    Slot(kIvy)->SetAngle(std::sin(slowPhase) - 0.5f);
}

void Minigame14XZoom1::OnRuneChanged(int index, int change)
{
    Minigame14XZoomPattern::OnRuneChanged(index, change);
    if (change == kCapRemoved && index == 2)
        FadeSprite(Slot(kIvy), 0.0f, kZoomOneIvyFadeMs);
}

} // namespace Game
