/*
 * Builds the fourth close-up on Minigame14XZoomPattern and sinks three groups of blocks.
 * OnRuneChanged passes early tries, the removed cap of rune 1 and runes lit in order to
 * SinkBlocks, which acts once for each group. Sinking a group also changes a way's caption and,
 * for runes 2 and 0, enables the next rune, so the chain runs 2, 0, 1.
 */
#include "game/minigames/mg14_rune_gate/Minigame14XZoom4.h"

#include "framework/common/fx/CFxSprite.h"

#include <cmath>

namespace Game {

namespace {

std::vector<CloseUpPicture> ZoomFourPictures()
{
    return {
        {L"IMAGE_14_X_MG_ZOOM4_SKY", 0, 0},
        {L"IMAGE_14_X_MG_ZOOM4_BACK", 0, 0},
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM4_P2_FOG", 325, 179).Pulse(2500, 600, 2300, 0.5f),
        {L"IMAGE_14_X_MG_ZOOM4_P2", 363, 229},
        {L"IMAGE_14_X_MG_ZOOM4_P2_CAP", 349, 316},
        {L"IMAGE_14_X_MG_ZOOM4_P2_SH", 343, 314},
        {L"IMAGE_14_X_MG_ZOOM4_P1_SH", 24, 258},
        {L"IMAGE_14_X_MG_ZOOM4_P1", 58, 215},
        {L"IMAGE_14_X_MG_ZOOM4_P1_CAP", 0, 328},
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM4_ADD_X2", 0, 0, true).Scale(2.0f).Pulse(2000, 800, 1300, 0.0f),
        {L"IMAGE_14_X_MG_ZOOM4_CAVE", 110, 0},
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM4_CAVE_ADD", 493, 161, true).Pulse(2000, 1000, 2000, 0.3f),
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM4_CAVE_FLY_ADD", 496, 287, true).Pulse(400, 200, 500, 0.5f),
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM4_P3_FOG", 0, 73).Pulse(2500, 800, 2300, 0.5f),
        {L"IMAGE_14_X_MG_ZOOM4_P3_1", 105, 125},
        {L"IMAGE_14_X_MG_ZOOM4_P3_2", 59, 174},
        {L"IMAGE_14_X_MG_ZOOM4_P3_3", 2, 106},
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM4_MOSS2", 457, -13).Pivot(13, -13),
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM4_MOSS3", 487, -20).Pivot(10, -20),
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM4_MOSS6", 536, -14).Pivot(1, -14),
        {L"IMAGE_14_X_MG_ZOOM4_FORWARD", 0, 268},
        {L"IMAGE_14_X_MG_ZOOM4_ARROW_ADD", 0, 0, true},
    };
}

// Only rune 2 starts enabled, so the chain in SinkBlocks has to begin with it.
const std::vector<CloseUpRune> kZoomFourRunes = {
    {L"IMAGE_14_X_MG_ZOOM4_RUNE1_ADD", 0, 34, 366, 0, 352, ZoomRune::kNoPoint, ZoomRune::kNoPoint, false, 0,
     L"s_14x_4_cap_1"},
    {L"IMAGE_14_X_MG_ZOOM4_RUNE2_ADD", 0, 226, 212, 217, 199, ZoomRune::kNoPoint, ZoomRune::kNoPoint, false, 0,
     L"s_14x_4_cap_2"},
    {L"IMAGE_14_X_MG_ZOOM4_RUNE3_ADD", 0, 537, 405, 488, 355, ZoomRune::kNoPoint, ZoomRune::kNoPoint, true, 0,
     L"s_14x_4_cap_3"},
};

// Hotspot 3 lies behind the others, which win where they overlap it.
const std::vector<ZoomHotspot> kZoomFourWays = {
    {395, 160, 130, 155, L"BBT_14X_Z4_DANGER_WAY", true, 0, 0},
    {570, 186, 131, 243, L"BBT_14X_Z4_DANGER_WAY", true, 0, 0},
    {0, 80, 131, 218, L"BBT_14X_Z4_DANGER_WAY", true, 0, 0},
    {23, 137, 552, 321, L"BBT_14X_Z4_DANGER_WAY", true, 0, 0},
};

// kBlock3b and kBlock3c use times of their own, so a change here alters how far they lag behind
// kBlock3a.
constexpr int kSinkWaitMs = 500;
constexpr int kSinkMs = 600;

} // namespace

Minigame14XZoom4::Minigame14XZoom4(QVGame::MinigameBase *owner)
    : Minigame14XZoomPattern(owner, 4, ZoomFourPictures(), kZoomFourRunes, kZoomFourWays,
                             {0, 1, kRuneEntry + 1, 2, 3, 4, 5, 6, 7, 8, kRuneEntry + 0, 9, 10, 11, 12, 13, 14, 15, 16,
                              17, 18, 19, 20, 21, kRuneEntry + 2})
{
}

void Minigame14XZoom4::Sway()
{
    // Each angle stays between -1 and 1; the added 1.5 keeps kMoss6 out of step with kMoss3.
    Slot(kMoss2)->SetAngle(std::cos(slowPhase));
    Slot(kMoss3)->SetAngle(std::sin(slowPhase));
    Slot(kMoss6)->SetAngle(std::sin(slowPhase + 1.5f));
}

// False means nothing new started: the rune is out of range or its group is already down.
// OnRuneChanged uses that to decide on the caption.
bool Minigame14XZoom4::SinkBlocks(int rune)
{
    // Rune 0 sinks group 1, rune 1 group 2, rune 2 group 3.
    if (rune < 0 || rune >= kGroups || blocksSunk[static_cast<size_t>(rune)])
        return false;
    // The drops are offsets, so without this mark a second call would lower the blocks again.
    blocksSunk[static_cast<size_t>(rune)] = true;
    if (rune == 0) {
        MoveLater(Slot(kBlock1), kSinkWaitMs, 0, blockDrop[0], kSinkMs);
        MoveAndFadeLater(Slot(kBlock1Shadow), kSinkWaitMs, 30, blockDrop[0], kSinkMs);
        Rune(1)->enabled = true;
        SetHotspotText(2, L"BBT_14X_ZOOM_UNKNOWN_WAY");
    } else if (rune == 1) {
        MoveLater(Slot(kBlock2), kSinkWaitMs, 0, blockDrop[1], kSinkMs);
        FadeLater(Slot(kBlock2Shadow), kSinkWaitMs, 0.0f, 500);
        FadeLater(Slot(kFog2), kSinkWaitMs, 0.0f, 700);
        SetHotspotText(0, L"BBT_14X_ZOOM_UNKNOWN_WAY");
    } else {
        Rune(0)->enabled = true;
        MoveLater(Slot(kBlock3a), kSinkWaitMs, 0, blockDrop[2], kSinkMs);
        // The three blocks go down one after another: they start at 500, 700 and 800 ms and end at
        // 1100, 1200 and 1300.
        MoveLater(Slot(kBlock3b), 700, 0, blockDrop[3], 500);
        MoveLater(Slot(kBlock3c), 800, 0, blockDrop[4], 500);
        FadeLater(Slot(kFog3), kSinkWaitMs, 0.0f, 1000);
        SetHotspotText(1, L"BBT_14X_ZOOM_UNKNOWN_WAY");
        // This wide hotspot spans x 23 to 575 and would otherwise keep giving the danger caption
        // between the ways after the blocks are gone.
        hotspots[3].active = false;
    }
    PlaySound(L"s_14x_4_p" + std::to_wstring(rune + 1), CentreX());
    return true;
}

void Minigame14XZoom4::OnRuneChanged(int index, int change)
{
    // An early try never reaches the base: it sinks the rune's group or, if that is already down,
    // shows the caption.
    if (change == kTriedBeforeReveal) {
        if (!SinkBlocks(index))
            ShowCaption(L"BBT_14X_FLASH_RUNE");
        return;
    }
    Minigame14XZoomPattern::OnRuneChanged(index, change);
    // Group 2 goes down with the cap of rune 1; when that rune is lit later, blocksSunk makes the
    // call do nothing.
    if ((change == kCapRemoved && index == 1) || change == kLitInOrder)
        SinkBlocks(index);
}

} // namespace Game
