/*
 * Builds the second close-up on Minigame14XZoomPattern and adds the rising steps. OnRuneChanged
 * decides when a rune counts as tried and calls RaiseStep, which reads the rune's row in
 * kZoomTwoSteps, unlocks the next rune, changes the way's caption and moves the step. stepRaised
 * keeps a step from moving twice, however often its rune reports.
 */
#include "game/minigames/mg14_rune_gate/Minigame14XZoom2.h"

#include "framework/common/fx/CFxSprite.h"

#include <cmath>

namespace Game {

namespace {

std::vector<CloseUpPicture> ZoomTwoPictures()
{
    return {
        {L"IMAGE_14_X_MG_ZOOM2_SKY", 192, 0},
        {L"IMAGE_14_X_MG_ZOOM2_S4", 231, 6},
        {L"IMAGE_14_X_MG_ZOOM2_S3", 306, 0},
        {L"IMAGE_14_X_MG_ZOOM2_STEP3", 243, 411},
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM2_ADD", 100, 0, true).Pulse(2000, 1000, 2000, 0.0f),
        {L"IMAGE_14_X_MG_ZOOM2_S2", 0, 0},
        {L"IMAGE_14_X_MG_ZOOM2_STEP2", 220, 443},
        {L"IMAGE_14_X_MG_ZOOM2_STEP1", 1, 323},
        {L"IMAGE_14_X_MG_ZOOM2_ARROW_ADD", 0, 0, true},
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM2_IVY0", 48, 60).Pivot(0, 60),
        {L"IMAGE_14_X_MG_ZOOM2_S1", 0, 0},
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM2_IVY", 560, -40).Pivot(18, -40),
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM2_IVY1", 675, -35).Pivot(30, -35),
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM2_IVY2", 50, -35).Pivot(25, -35),
        CloseUpPicture(L"IMAGE_14_X_MG_ZOOM2_IVY3", 6, -30).Pivot(30, -30),
    };
}

const std::vector<CloseUpRune> kZoomTwoRunes = {
    {L"IMAGE_14_X_MG_ZOOM2_RUNE1_ADD", 0, 101, 158, 43, 142, ZoomRune::kNoPoint, ZoomRune::kNoPoint, false, 0,
     L"s_14x_2_cap_1"},
    {L"IMAGE_14_X_MG_ZOOM2_RUNE2_ADD", 0, 449, 125, 412, 90, ZoomRune::kNoPoint, ZoomRune::kNoPoint, false, 0,
     L"s_14x_2_cap_2"},
    {L"IMAGE_14_X_MG_ZOOM2_RUNE3_ADD", 0, 614, 247, 530, 219, ZoomRune::kNoPoint, ZoomRune::kNoPoint, true, 0,
     L"s_14x_2_cap_3"},
};

const std::vector<ZoomHotspot> kZoomTwoWays = {
    {470, 223, 126, 207, L"BBT_14X_Z2_DANGER_WAY", true, 0, 0},
    {238, 184, 126, 207, L"BBT_14X_Z2_DANGER_WAY", true, 0, 0},
    {63, 227, 124, 209, L"BBT_14X_Z2_DANGER_WAY", true, 0, 0},
};

// By rune: the step it raises (0 to 2), the rune it unlocks (-1: none)
// and the way it opens.
struct StepRow {
    int step;
    int unlocks;
    int way;
    int slot;
};
// The row number is the rune's index. Rune 2 raises step 0 and unlocks rune 0, which raises step 1
// and unlocks rune 1, which raises step 2 and unlocks nothing.
const StepRow kZoomTwoSteps[] = {
    {1, 1, 0, Minigame14XZoom2::kStep2},
    {2, -1, 1, Minigame14XZoom2::kStep3},
    {0, 0, 2, Minigame14XZoom2::kStep1},
};

} // namespace

Minigame14XZoom2::Minigame14XZoom2(QVGame::MinigameBase *owner)
    : Minigame14XZoomPattern(owner, 2, ZoomTwoPictures(), kZoomTwoRunes, kZoomTwoWays,
                             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, kRuneEntry + 1, kRuneEntry + 0, 10, kRuneEntry + 2, 11,
                              12, 13, 14})
{
}

void Minigame14XZoom2::Sway()
{
    // The height runs from 1.0 to 1.05 times its size, so this ivy stretches but never shrinks.
    Slot(kIvy0)->SetScale(1.0f, 1.0f + 0.025f * (std::sin(slowPhase) + 1.0f));
    Slot(kIvy)->SetAngle(std::cos(slowPhase));
    Slot(kIvy1)->SetAngle(std::cos(slowPhase + 1.5f));
    Slot(kIvy2)->SetAngle(std::sin(slowPhase));
    Slot(kIvy3)->SetAngle(std::sin(slowPhase + 1.5f));
}

// Needs a rune from 0 to 2, the rows of the table. Later calls only repeat the unlocking and the
// caption, which changes nothing; the move and its sound happen once.
bool Minigame14XZoom2::RaiseStep(int rune)
{
    const StepRow &row = kZoomTwoSteps[rune];
    if (row.unlocks >= 0)
        Rune(row.unlocks)->enabled = true;
    SetHotspotText(row.way, L"BBT_14X_ZOOM_UNKNOWN_WAY");
    bool &raised = stepRaised[static_cast<size_t>(row.step)];
    if (raised)
        return false;
    PlaySound(L"s_14x_2_step_" + std::to_wstring(row.step + 1), CentreX());
    // Negative y is up: for rune 2 the step rises 100 after a wait of 500 ms, for runes 0 and 1 it
    // rises 110 at once.
    MoveLater(Slot(row.slot), row.step == 0 ? kFirstStepWaitMs : 0, 0, -stepRise[static_cast<size_t>(row.step)],
              kStepRiseMs);
    raised = true;
    return true;
}

void Minigame14XZoom2::OnRuneChanged(int index, int change)
{
    // An early try stops here without reaching the base; the caption shows only when the rune's
    // step is already up.
    if (change == kTriedBeforeReveal) {
        if (!RaiseStep(index))
            ShowCaption(L"BBT_14X_FLASH_RUNE");
        return;
    }
    Minigame14XZoomPattern::OnRuneChanged(index, change);
    // Rune 1 raises its step as soon as its cap comes off, the others when lit in order. A later
    // report for rune 1 finds the step raised and moves nothing.
    if ((change == kCapRemoved && index == 1) || change == kLitInOrder)
        RaiseStep(index);
}

} // namespace Game
