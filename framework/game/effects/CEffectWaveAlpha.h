#pragma once
// An object state that blends its look between the looks of other states of
// its object. A look is nine channels: position x and y, alpha, angle, scale
// x and y, red, green and blue; a blend value v sets each active channel to
// A + (B - A) x v, and a channel equal in both looks is never written.
//
// "Oscillation" (CEffectWaveAlpha; arguments: state A, state B, swing time in
// ms for a full swing, channel mask, random, smooth, sound towards A, sound
// towards B) keeps moving between the two looks: full swings back and forth
// (with their sounds), to random points, or along a smooth random wander.
// The mask's thousands digit enables the position, its hundreds alpha and
// colour, its tens the angle and its units the scale. Objects that move in
// step (SyncWith) draw the same random values.
//
// "OscillationEnd" (CEffectWaveAlphaEnd; arguments: the state to start from,
// the blend time, smooth) blends once from that state's look to the owner's
// own. Both do nothing when a named state is missing.
#include "framework/game/effects/CEffectLogicBase.h"

#include <array>
#include <string>

namespace QVGame {

// The nine channels of a look.
using StateLook = std::array<float, 9>;

// What both effects keep of their blend: the looks, the channels that blend,
// the phase's clock and its values.
struct LookBlend {
    enum Channel { kX = 0, kY = 1, kAlpha = 2, kAngle = 3, kScaleX = 4, kScaleY = 5, kRed = 6, kGreen = 7, kBlue = 8 };
    static constexpr int kChannels = 9;

    bool initialised = false;
    StateLook current{};
    StateLook lookA{};
    StateLook lookB{};
    std::array<int, kChannels> active{};
    float phaseTime = 0.0f;
    bool smooth = true;
    int swingTime = 0;
    float value = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
};

class CEffectWaveAlpha : public CEffectLogicBase, public LookBlend {
public:
    using CEffectLogicBase::CEffectLogicBase;

    // Reads the arguments and captures both looks and the owner's own.
    void Restart() override;
    void Update(int ms) override;

    CObjectState *stateA = nullptr;
    CObjectState *stateB = nullptr;
    bool random = true;
    int channelMask = 0;
    float next = 0.0f;
    std::wstring soundToA;
    std::wstring soundToB;

private:
    void NewPhase(int ms, bool first);
    // A random blend value from 0 to 1, shared by objects that move in step.
    float RandomValue() const;
};

class CEffectWaveAlphaEnd : public CEffectLogicBase, public LookBlend {
public:
    using CEffectLogicBase::CEffectLogicBase;

    void Restart() override;
    void Update(int ms) override;

    CObjectState *namedState = nullptr;
    bool finished = false;
};

} // namespace QVGame
