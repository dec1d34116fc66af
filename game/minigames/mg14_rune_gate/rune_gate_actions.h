#pragma once
// The rune gate's sprite actions that its map and close-ups share.

namespace QVCommon {
class IFxSpriteActionBase;
}

namespace Game {

// Loops this long never end in play.
constexpr int kEndlessLoop = 999999;

// Endlessly: fade to 1 in rise ms, wait, fade to low in fall ms.
QVCommon::IFxSpriteActionBase *EndlessPulse(int rise, int wait, float low, int fall);
// The action after a wait.
QVCommon::IFxSpriteActionBase *AfterWait(int waitMs, QVCommon::IFxSpriteActionBase *action);

} // namespace Game
