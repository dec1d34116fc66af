#pragma once
// The rune sphere: the orb with its five rings, of which one shows at a
// time, two lights per ring that come on as its runes arrive, the runes
// each ring accepts, and the indicators below. Each finished level turns
// the sphere to its next ring.
//
// States: 0 idle, 1 accepting a rune (2000 ms), 2 changing ring (500 ms).
#include "game/minigames/mg26_sphere/CSphereIndicators.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {

class CSphereRune;

class CRuneSphere {
public:
    enum State { kIdle = 0, kAccepting = 1, kChangingRing = 2 };
    static constexpr int kAcceptMs = 2000;
    static constexpr int kLightWaitMs = 1300;
    static constexpr int kLightFadeMs = 500;
    static constexpr int kRingFadeMs = 500;

    CRuneSphere(std::unique_ptr<CSphereIndicators> indicators, const std::wstring &orbImage, int orbX, int orbY);
    ~CRuneSphere();
    CRuneSphere(const CRuneSphere &) = delete;
    CRuneSphere &operator=(const CRuneSphere &) = delete;

    void AddTarget(int ring, CSphereRune *rune);
    // Only a rune of the current ring's list; its light comes on later.
    bool Accept(CSphereRune *rune);
    // Past the last ring there is no ring or light to turn.
    void NextRing();
    void Update(int ms);
    void Draw(QVCommon::Graphics *g, float alpha) const;
    // Null when the current ring has none.
    const std::vector<CSphereRune *> *CurrentTargets() const;

    std::unique_ptr<QVCommon::CFxSprite> orb;
    std::unique_ptr<CSphereIndicators> indicators;
    std::vector<std::vector<CSphereRune *>> targets;
    std::vector<std::vector<std::unique_ptr<QVCommon::CFxSprite>>> lights;
    std::vector<std::unique_ptr<QVCommon::CFxSprite>> rings;
    int state = kIdle;
    int timer = 0;
    int timeFull = 0;
    int currentRing = 0;

private:
    void EnterTimed(int next, int ms);
};

} // namespace Game
