#pragma once
// One flying skull of the square's sequences. It waits at its start point,
// fades in, flies to its perch with its start sound and a tail that starts,
// flies and stops, hovers there to be clicked, lights its eyes when clicked
// right, or flares red and rushes at the player before it comes in again.
//
// States: 0 hidden at the start, 1 fading in, 2 flying, 3 perched, 4 eyes
// lighting, 5 lit, 6 red eyes lighting, 7 attacking.
// Tail states: 0 idle, 1 starting, 2 flying, 3 stopping.
#include "framework/common/graphics/geometry.h"

#include <string>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class Minigame18Level;

class Minigame18Skull {
public:
    enum State { kHidden, kFadingIn, kFlying, kPerched, kLighting, kLit, kFlaring, kAttacking };
    enum TailState { kTailIdle, kTailStarting, kTailFlying, kTailStopping };

    // The points are the unscaled picture's top-left corners.
    Minigame18Skull(int imageIndex, int delayMs, float speed, QVCommon::Point start, QVCommon::Point perch,
                    QVCommon::Point attack);
    ~Minigame18Skull();
    Minigame18Skull(const Minigame18Skull &) = delete;
    Minigame18Skull &operator=(const Minigame18Skull &) = delete;

    void Update(int ms);
    void Light(bool right);
    void Reset();
    // The back (with the tails) under the front (with the eyes).
    void Draw(QVCommon::Graphics *g, float alpha);

    Minigame18Level *level = nullptr;
    std::wstring startSound;
    QVCommon::CFxSprite *back = nullptr;
    QVCommon::CFxSprite *front = nullptr;
    QVCommon::CFxSprite *eyes = nullptr;
    QVCommon::CFxSprite *redEyes = nullptr;
    // Centres.
    QVCommon::Point start;
    QVCommon::Point perch;
    QVCommon::Point attack;
    float hoverPhase = 0.0f;
    int delayTimer = 0;
    int delay = 0;
    int travelTime = 0;
    int state = kHidden;
    int tailState = kTailIdle;
    int tailStopTimer = -1;
    int imageIndex = 0;
    QVCommon::CFxSprite *idleTail = nullptr;
    QVCommon::CFxSprite *startTail = nullptr;
    QVCommon::CFxSprite *stopTail = nullptr;
    QVCommon::CFxSprite *flyTail = nullptr;
    QVCommon::Point tailOffset;
    QVCommon::Rect hitRect;

private:
    void Hover();
    void FlyToPerch();
    void StartAttack();
    void RunTailClock(QVCommon::CFxSprite *tail);
    float FrontX() const;
};

} // namespace Game
