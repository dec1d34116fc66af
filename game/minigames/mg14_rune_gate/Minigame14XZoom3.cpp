/*
 * Builds the third close-up on Minigame14XZoomPattern and rolls two boulders aside. OnRuneChanged
 * lets the base act first and then reacts to runes lit in order: rune 0 moves boulder 2 and rune 1
 * boulder 1, each with its shadow, way caption and sound. A flag for each boulder limits it to one
 * roll.
 */
#include "game/minigames/mg14_rune_gate/Minigame14XZoom3.h"

#include "framework/common/fx/CFxSprite.h"

namespace Game {

namespace {

std::vector<CloseUpPicture> ZoomThreePictures()
{
    return {
        {L"IMAGE_14_X_MG_ZOOM3_SKY", 310, 0},
        {L"IMAGE_14_X_MG_ZOOM3_BACK", 0, 0},
        {L"IMAGE_14_X_MG_ZOOM3_R1_SH", 318, 299},
        {L"IMAGE_14_X_MG_ZOOM3_ROUND1", 361, 255},
        {L"IMAGE_14_X_MG_ZOOM3_R1_ADD", 304, 187, true},
        {L"IMAGE_14_X_MG_ZOOM3_R2_SH", 7, 146},
        {L"IMAGE_14_X_MG_ZOOM3_ROUND2", 37, 154},
        {L"IMAGE_14_X_MG_ZOOM3_PATCH", 158, 116},
        {L"IMAGE_14_X_MG_ZOOM3_ARROW_ADD", 0, 0, true},
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM3_ADD", 528, 161, true).Pulse(2000, 1000, 2000, 0.0f),
        {L"IMAGE_14_X_MG_ZOOM3_STONES", 246, 323},
        {L"IMAGE_14_X_MG_ZOOM3_STONES2", 246, 323},
        {L"IMAGE_14_X_MG_ZOOM3_STONE", 0, 344},
    };
}

const std::vector<CloseUpRune> kZoomThreeRunes = {
    {L"IMAGE_14_X_MG_ZOOM3_RUNE1_ADD", ZoomRune::kCapSlides, 0, 298, 0, 297, -8, 352, true, 0, L"s_14x_3_cap_1"},
    {L"IMAGE_14_X_MG_ZOOM3_RUNE2_ADD", ZoomRune::kCapWithSecond, 312, 267, 267, 231, 198, 273, true, 0,
     L"s_14x_3_cap_2"},
    // Hit anywhere inside its cap's bounds.
    {L"IMAGE_14_X_MG_ZOOM3_RUNE3_ADD", ZoomRune::kCapFades, 611, 282, 610, 142, ZoomRune::kNoPoint, ZoomRune::kNoPoint,
     true, 1, L"s_14x_3_cap_3"},
};

// Way 1 has no boulder, so it starts with the caption the other two get once theirs has rolled.
const std::vector<ZoomHotspot> kZoomThreeWays = {
    {363, 206, 108, 158, L"BBT_14X_Z3_DANGER_WAY", true, 0, 0},
    {570, 186, 131, 243, L"BBT_14X_ZOOM_UNKNOWN_WAY", true, 0, 0},
    {0, 80, 131, 218, L"BBT_14X_Z3_DANGER_WAY", true, 0, 0},
};

} // namespace

Minigame14XZoom3::Minigame14XZoom3(QVGame::MinigameBase *owner)
    : Minigame14XZoomPattern(owner, 3, ZoomThreePictures(), kZoomThreeRunes, kZoomThreeWays,
                             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, kRuneEntry + 1, kRuneEntry + 0, kRuneEntry + 2, 10, 11, 12})
{
}

void Minigame14XZoom3::OnRuneChanged(int index, int change)
{
    Minigame14XZoomPattern::OnRuneChanged(index, change);
    if (change != kLitInOrder)
        return;
    if (index == 0 && !boulder2Rolled) {
        // The move is an offset, so a second one would push the boulder further: from x 37 it ends
        // at 170, 1100 ms after the start.
        MoveLater(Slot(kBoulder2), kRollWaitMs, 133, 0, kRollMs);
        MoveAndFadeLater(Slot(kBoulder2Shadow), kRollWaitMs, 133, 0, kRollMs);
        boulder2Rolled = true;
        SetHotspotText(2, L"BBT_14X_ZOOM_UNKNOWN_WAY");
        PlaySound(L"s_14x_3_round_2", CentreX());
    } else if (index == 1 && !boulder1Rolled) {
        // Boulder 1 goes from (361, 255) to (253, 249).
        MoveLater(Slot(kBoulder1), kRollWaitMs, -108, -6, kRollMs);
        MoveAndFadeLater(Slot(kBoulder1Shadow), kRollWaitMs, -108, -6, kRollMs);
        FadeLater(Slot(kStones2), kRollWaitMs, 0.0f, kRollMs);
        // The glow is gone at 550 ms, just after the boulder sets off at 500, so it does not hang
        // over the place left empty.
        FadeLater(Slot(kBoulder1Glow), 300, 0.0f, 250);
        boulder1Rolled = true;
        SetHotspotText(0, L"BBT_14X_ZOOM_UNKNOWN_WAY");
        PlaySound(L"s_14x_3_round_1", CentreX());
    }
}

} // namespace Game
