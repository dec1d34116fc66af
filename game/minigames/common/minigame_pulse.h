#pragma once
// The endless glow pulse the minigames' additive pictures run.

namespace QVCommon {
class IFxSpriteActionBase;
}

namespace Game {

// Loops this long never end in play.
constexpr int kEndlessLoop = 999999;

// Endlessly: fade to 1 in rise ms, wait, fade to low in fall ms, then rest
// ms before the next pass.
QVCommon::IFxSpriteActionBase *EndlessPulse(int rise, int wait, float low, int fall, int rest = 0);

} // namespace Game
