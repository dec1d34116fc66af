/*
 * Keeps one dial's phase, moves it a step at a time inside the range its index allows, and draws
 * the change as a cross-over. The constructor picks a start phase inside that range; Advance notes
 * the old phase, works out the new one and fades its picture in. Draw lays the old picture under
 * the new one, and HitTest refuses clicks until that fade is over.
 */
#include "game/minigames/mg5_clock/Minigame5ClockDial.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/util/random_and_platform.h"
#include "game/minigames/mg5_clock/Minigame5ClockSlot.h"

namespace Game {

namespace {

// The highlight sits at index 12, right after the phase pictures; PhaseSprite rejects that index,
// so it cannot be drawn as a phase.
constexpr int kHighlight = Minigame5ClockDial::kPhases;
constexpr int kRightHalfEnd = 6;
constexpr int kLeftArcStart = 6;

} // namespace

Minigame5ClockDial::Minigame5ClockDial(int dialIndex, int x, int y) : index(dialIndex)
{
    for (int n = 0; n < kPhases; ++n) {
        sprites[static_cast<size_t>(n)] =
            std::make_unique<QVCommon::CFxSprite>(Minigame5ClockImageId(L"IMAGE_5_TOWER_MG2_M", n), false);
        sprites[static_cast<size_t>(n)]->SetPosition(x, y);
    }
    sprites[kHighlight] = std::make_unique<QVCommon::CFxSprite>(L"IMAGE_5_TOWER_MG2_M_ACT_ADD", true);
    sprites[kHighlight]->SetPosition(x, y);
    sprites[kHighlight]->SetCenter(-2, -2);
    const int r = QVCommon::Random();
    if (index >= kLeftArcStart) {
        phase = r % 6 + 6;
    } else {
        phase = r % 7;
        // Dial 0 has no reflection to flip its step, so when it starts at 6 this makes forward run
        // downwards: 6, 5, 4.
        if (phase == kRightHalfEnd)
            step = -1;
    }
}

Minigame5ClockDial::~Minigame5ClockDial() = default;

QVCommon::CFxSprite *Minigame5ClockDial::PhaseSprite(int n) const
{
    return n >= 0 && n < kPhases ? sprites[static_cast<size_t>(n)].get() : nullptr;
}

QVCommon::CFxSprite *Minigame5ClockDial::Previous() const
{
    return PhaseSprite(previousPhase);
}

bool Minigame5ClockDial::HitTest(int x, int y)
{
    QVCommon::CFxSprite *current = Current();
    if (locked || !current || !current->IsActionDone())
        return false;
    return current->HitTest(x, y, 0);
}

void Minigame5ClockDial::Advance(bool forward)
{
    previousPhase = phase;
    lit = false;
    phase += forward ? step : -step;
    if (index == 0) {
        if (phase > 11)
            phase = 0;
        if (phase < 0)
            phase = 11;
    } else if (index < kLeftArcStart) {
        // Turning on from 6 gives 7, which becomes 5 with the step reversed; going below 0 gives 1
        // in the same way.
        if (phase > kRightHalfEnd) {
            phase = kRightHalfEnd - 1;
            step = -step;
        }
        if (phase < 0) {
            phase = 1;
            step = -step;
        }
    } else {
        // This test must come before the next one, since 1 is also below 6: turning on from 0
        // gives 1, which becomes 11, not 7.
        if (phase == 1) {
            phase = 11;
            step = -step;
        }
        if (phase < kLeftArcStart) {
            phase = kLeftArcStart + 1;
            step = -step;
        }
        // The wrap comes last: 12 becomes 0 here, and an earlier wrap would let the test above
        // turn that 0 into 7.
        if (phase > 11)
            phase = 0;
    }
    QVCommon::CFxSprite *current = Current();
    current->SetAlpha(0.0f);
    current->RunAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kFadeMs));
}

void Minigame5ClockDial::Draw(QVCommon::Graphics *g, float alpha)
{
    if (QVCommon::CFxSprite *previous = Previous())
        previous->DrawWithAlpha(g, true, alpha);
    Current()->DrawWithAlpha(g, true, alpha);
    if (lit)
        sprites[kHighlight]->DrawWithAlpha(g, true, alpha);
}

} // namespace Game
