/*
 * Blends the owner state's place, colour, angle and scale between two captured looks. The first
 * effect swings between two named states of the same object, over and over, in a steady or random
 * rhythm; the second goes once from a named state's look to the owner's own. In both, Restart
 * captures the looks and picks the channels, and Update moves a blend value from 0 (look A) to 1
 * (look B) or back and writes the result. A phase is one run of that value from "from" towards
 * "to".
 */
#include "framework/game/effects/CEffectWaveAlpha.h"

#include "framework/common/util/random_and_platform.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/play/scene_sound.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace QVGame {

namespace {

using Channel = LookBlend::Channel;

constexpr float kSyncRange = 100000000.0f;
// Draws of a random target before the phase goes on with what it has.
constexpr int kDraws = 10;
// Least distance between successive random targets of the smooth swing, as a share of the way from
// A to B.
constexpr float kLeastStep = 0.1f;

void CaptureLook(CObjectState *state, StateLook &look, bool screenPosition)
{
    if (screenPosition) {
        state->GetScreenPosition(look[Channel::kX], look[Channel::kY]);
    } else {
        look[Channel::kX] = state->GetTransform().x;
        look[Channel::kY] = state->GetTransform().y;
    }
    int r = 0, g = 0, b = 0, a = 255;
    state->GetColor(r, g, b, a);
    look[Channel::kAlpha] = static_cast<float>(a);
    look[Channel::kRed] = static_cast<float>(r);
    look[Channel::kGreen] = static_cast<float>(g);
    look[Channel::kBlue] = static_cast<float>(b);
    look[Channel::kAngle] = state->GetAngle();
    state->GetScale(look[Channel::kScaleX], look[Channel::kScaleY]);
}

// Writes the group the channel belongs to. Colour and scale members that do
// not blend keep what the state has now; the position pair follows its own
// refresh rule (see Update).
void WriteChannel(CObjectState *state, int channel, StateLook &current, const std::array<int, 9> &active)
{
    // The state's setters take whole groups, so writing one channel writes its partners too.
    switch (channel) {
    case Channel::kX:
    case Channel::kY:
        state->SetPosition(current[Channel::kX], current[Channel::kY]);
        break;
    case Channel::kAngle:
        state->SetAngle(current[Channel::kAngle]);
        break;
    case Channel::kScaleX:
    case Channel::kScaleY: {
        StateLook own{};
        state->GetScale(own[Channel::kScaleX], own[Channel::kScaleY]);
        for (int member : {Channel::kScaleX, Channel::kScaleY}) {
            // Refreshed from the state, so that a change made elsewhere is not overwritten with an
            // old value.
            if (!active[member])
                current[member] = own[member];
        }
        state->SetScale(current[Channel::kScaleX], current[Channel::kScaleY]);
        break;
    }
    default: {
        int own[4] = {0, 0, 0, 255};
        state->GetColor(own[0], own[1], own[2], own[3]);
        const int members[4] = {Channel::kRed, Channel::kGreen, Channel::kBlue, Channel::kAlpha};
        for (int i = 0; i < 4; ++i) {
            if (!active[members[i]])
                current[members[i]] = static_cast<float>(own[i]);
        }
        // Fractions are cut off: a blended alpha of 127.9 is written as 127.
        state->SetColor(static_cast<int>(current[Channel::kRed]), static_cast<int>(current[Channel::kGreen]),
                        static_cast<int>(current[Channel::kBlue]), static_cast<int>(current[Channel::kAlpha]));
        break;
    }
    }
}

// Channels equal in both looks stay as other code sets them.
template <typename Flags> void DropEqualChannels(Flags &active, const StateLook &a, const StateLook &b)
{
    for (size_t i = 0; i < active.size(); ++i) {
        if (a[i] == b[i])
            active[i] = 0;
    }
}

// Eases in and out along half a sine wave; 3.14 and 1.57 stand for pi and its half. From 0 to 1 it
// gives 0 at g = 0, about 0.15 at 0.25, 0.5 at 0.5 and 1 at 1.
float SineEase(float from, float to, float g)
{
    return from + (to - from) * (std::sin(g * 3.14f - 1.57f) + 1.0f) * 0.5f;
}

// A phase ends past either end, or once the value reached its target.
bool PhaseOver(float value, float previous, float to)
{
    // An unchanged value ends nothing, which lets the first update of a phase, still at its start
    // value, pass.
    return value > 1.0f || value < 0.0f || (value > previous && value >= to) || (value < previous && value <= to);
}

// The phase clock: it starts each phase one update back, so the first update
// of a phase shows its start value; d is the phase's length.
void AdvancePhase(float &phaseTime, int ms, float d)
{
    // A phase begun with an update of 16 ms stands at -16; a following one of 10 ms would leave
    // -6, which is raised to 0. One update adds at most d, however long it was.
    phaseTime = std::max(0.0f, phaseTime + std::min(static_cast<float>(ms), d));
}

} // namespace

void CEffectWaveAlpha::Restart()
{
    initialised = true;
    soundToA = ArgumentCount() > 6 ? ArgumentText(6) : std::wstring();
    soundToB = ArgumentCount() > 7 ? ArgumentText(7) : std::wstring();
    swingTime = ArgumentInt(2);
    channelMask = ArgumentInt(3);
    if (ArgumentCount() >= 5)
        random = ArgumentInt(4) == 1;
    if (ArgumentCount() >= 6)
        smooth = ArgumentInt(5) == 1;
    const int m = channelMask;
    // Each decimal digit of the mask switches a group: thousands position, hundreds colour and
    // alpha, tens angle, units scale. 1010 blends position and angle only.
    active[kX] = active[kY] = m / 1000;
    active[kAlpha] = active[kRed] = active[kGreen] = active[kBlue] = (m % 1000) / 100;
    active[kAngle] = (m % 100) / 10;
    active[kScaleX] = active[kScaleY] = m % 10;
    CObject *object = ownerState ? dynamic_cast<CObject *>(ownerState->GetParent()) : nullptr;
    stateA = object ? object->FindState(ArgumentText(0)) : nullptr;
    stateB = object ? object->FindState(ArgumentText(1)) : nullptr;
    if (!stateA || !stateB)
        return;
    // The looks are copies, so later changes to the named states count only after another Restart.
    CaptureLook(stateA, lookA, false);
    CaptureLook(stateB, lookB, false);
    CaptureLook(ownerState, current, false);
    DropEqualChannels(active, lookA, lookB);
}

// An id of 0 or more for the object's path takes the place of the random draw, so objects with the
// same id get the same target. Otherwise a draw of 25000000 becomes 0.25.
float CEffectWaveAlpha::RandomValue() const
{
    const CObject *object = ownerState ? dynamic_cast<const CObject *>(ownerState->GetParent()) : nullptr;
    CGameContainer *container = GetEffectContainer(this);
    const int synchronised = object && container ? container->GetSyncGroups().GetId(object->GetPathText()) : -1;
    const int drawn = synchronised >= 0 ? synchronised : QVCommon::Random() % 100000000;
    return static_cast<float>(drawn) / kSyncRange;
}

void CEffectWaveAlpha::NewPhase(int ms, bool first)
{
    // Cancels the advance of the next update if that is equally long, so it shows the start value.
    phaseTime = static_cast<float>(-ms);
    if (first) {
        // The swing begins at 0.2, off both ends. A random swing heads for 0.5 first; the steady
        // one turns to 0 below, so with a swing time of 1000 its first phase lasts 200 ms.
        value = 0.2f;
        to = 0.5f;
        next = 0.5f;
    }
    const float reached = value;
    from = value;
    if (smooth && random) {
        // The smooth random swing plans one target ahead, because its curve needs the point after
        // "to" as well.
        to = next;
        const auto drawNext = [this] {
            for (int draw = 0; draw < kDraws; ++draw) {
                next = RandomValue();
                if (std::fabs(next - to) >= kLeastStep)
                    return true;
            }
            return false;
        };
        if (!drawNext()) {
            // With no draw far enough away, "to" itself steps back: at 0.50 with next 0.54 the
            // shortfall is 0.06 and "to" becomes 0.44. The clamp keeps it in range, and the result
            // of the second round of draws is taken as it comes.
            const float shortfall = kLeastStep - std::fabs(next - to);
            to = next > to ? to - shortfall : next < to ? to + shortfall : to - kLeastStep;
            to = std::clamp(to, 0.0f, 1.0f);
            drawNext();
        }
    } else if (random) {
        // Differs only in the first phase, which keeps its preset 0.5. Should every draw equal the
        // start, the phase has length 0 and Update asks for another.
        if (to == reached) {
            for (int draw = 0; draw < kDraws && to == from; ++draw)
                to = RandomValue();
        }
    } else {
        to = to == 0.0f ? 1.0f : 0.0f;
        // The sound belongs to the end being approached and plays as the phase starts, not on
        // arrival.
        const std::wstring &sound = to == 0.0f ? soundToA : soundToB;
        if (!sound.empty())
            PlaySceneSound(sound, 0);
    }
}

void CEffectWaveAlpha::Update(int ms)
{
    const bool first = !initialised;
    if (first)
        Restart();
    // Named states that do not exist leave the effect idle.
    if (!stateA || !stateB || !ownerState)
        return;
    if (first)
        NewPhase(ms, true);
    // The swing time is for the whole way from A to B, which keeps the average speed equal for
    // short and long phases: 2000 ms from 0.2 to 0.7 takes 1000.
    const float d = std::fabs(static_cast<float>(swingTime) * (to - from));
    AdvancePhase(phaseTime, ms, d);
    // No way to go or no swing time: g would divide by zero, so a new phase is set up and nothing
    // is written.
    if (d == 0.0f) {
        NewPhase(ms, false);
        return;
    }
    const float previous = value;
    const float g = phaseTime / d;
    if (smooth && random)
        value = (1.0f - g) * (1.0f - g) * from + 2.0f * g * (1.0f - g) * to + g * g * next;
    else if (smooth)
        value = SineEase(from, to, g);
    else
        value = from + (to - from) * g;
    const bool over = PhaseOver(value, previous, to);
    if (over) {
        if (smooth && random)
            to = value = std::clamp(value, 0.0f, 1.0f);
        else
            value = to;
    }
    for (int channel = 0; channel < kChannels; ++channel) {
        if (active[channel]) {
            // Alpha 255 in A and 55 in B gives 205 at value 0.25.
            current[channel] = lookA[channel] + (lookB[channel] - lookA[channel]) * value;
            WriteChannel(ownerState, channel, current, active);
        } else if (channel == kX && active[kY]) {
            // SetPosition writes both coordinates, so the one that does not blend follows the
            // state.
            current[kX] = ownerState->GetTransform().x;
        } else if (channel == kY && active[kX]) {
            current[kY] = ownerState->GetTransform().y;
        }
    }
    // Comes after the writing, so the end value of the phase is still shown.
    if (over)
        NewPhase(ms, false);
}

void CEffectWaveAlphaEnd::Restart()
{
    finished = false;
    initialised = true;
    swingTime = ArgumentInt(1);
    if (ArgumentCount() >= 3)
        smooth = ArgumentInt(2) == 1;
    CObject *object = ownerState ? dynamic_cast<CObject *>(ownerState->GetParent()) : nullptr;
    namedState = object ? object->FindState(ArgumentText(0)) : nullptr;
    if (!namedState)
        return;
    // No mask here: every channel blends unless both looks agree on it.
    active.fill(1);
    CaptureLook(namedState, lookA, true);
    current = lookA;
    // The goal is the owner's look at this moment. It must be captured before Update first writes
    // to the owner, or the effect would aim at its own output.
    CaptureLook(ownerState, lookB, true);
    DropEqualChannels(active, lookA, lookB);
}

void CEffectWaveAlphaEnd::Update(int ms)
{
    // Once finished, the state is left alone and other code can change it freely.
    if (finished)
        return;
    if (!initialised) {
        Restart();
        phaseTime = static_cast<float>(-ms);
        from = 0.0f;
        to = 1.0f;
    }
    if (!namedState || !ownerState)
        return;
    const float d = std::fabs(static_cast<float>(swingTime) * (to - from));
    AdvancePhase(phaseTime, ms, d);
    if (d == 0.0f) {
        phaseTime = static_cast<float>(-ms);
        from = value;
        to = to == 0.0f ? 1.0f : 0.0f;
        return;
    }
    const float previous = value;
    const float g = phaseTime / d;
    value = smooth ? SineEase(from, to, g) : from + (to - from) * g;
    const bool over = PhaseOver(value, previous, to);
    // Lands on look B even if the last update overshot; the loop below writes it before the effect
    // finishes.
    if (over)
        value = to;
    for (int channel = 0; channel < LookBlend::kChannels; ++channel) {
        if (active[channel]) {
            current[channel] = lookA[channel] + (lookB[channel] - lookA[channel]) * value;
            WriteChannel(ownerState, channel, current, active);
        }
    }
    if (over)
        finished = true;
}

} // namespace QVGame
