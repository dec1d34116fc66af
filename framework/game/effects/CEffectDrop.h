#pragma once
// The scene effect "Drop": dripping. At each source an animated drip picture
// plays from time to time; at the release time of the animation one drop
// leaves the source and falls along a straight line to the source's end
// point, where it vanishes.
//
// Arguments: 0 the drip picture (a cel sheet), 1 the release time in ms,
// 2 and 3 the shortest and longest wait between drips (the longest
// excluded), 4 the drop picture unless it reads as a rectangle with x or y
// not 0, then the sources up to argument 49, each "x0,y0,x1,y1" or
// "x0,y0,x1,y1,s" (start, end and the clock's speed in percent, 100 when
// absent); the list ends at the first argument without text.
#include "framework/game/effects/CDropParticle.h"
#include "framework/game/effects/CEffectLogicBase.h"

#include <array>
#include <memory>

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {

class CEffectDrop;

class CDropSource {
public:
    static constexpr int kSlots = 10;
    // Drops in flight at once.
    static constexpr int kMaxDrops = 9;
    enum Phase { kForming = 0, kWaiting = 1 };

    CDropSource(CEffectDrop *effect, float x0, float y0, float x1, float y1, int clockPercent);

    // Drops fall, the drip animation runs and a drop leaves at its time.
    void Step(int ms);
    void Draw(QVCommon::Graphics *g, int alpha, float scaleX, float scaleY);

    CEffectDrop *effect; // not owned
    int phase = kWaiting;
    float startX;
    float startY;
    float endX;
    float endY;
    int timer = 0;
    int wait = 0;
    std::array<std::unique_ptr<CDropParticle>, kSlots> drops;
    int dropCount = 0;
    bool released = true;
    float ax = 0.0f;
    float ay = CDropParticle::kGravity;
    float speed = 1.0f;

private:
    void Release();
};

class CEffectDrop : public CEffectLogicBase {
public:
    static constexpr int kMaxArguments = 50;
    static constexpr int kWarmUpSteps = 10;
    static constexpr int kWarmUpStepMs = 10;

    using CEffectLogicBase::CEffectLogicBase;
    ~CEffectDrop() override;

    // The text is not used: the arguments say what to read.
    void Init(const std::wstring &text) override;
    void Update(int ms) override;
    void Draw(QVCommon::Graphics *g) override;

    bool warmedUp = false;
    bool initialised = false;
    int sourceCount = 0;
    std::array<std::unique_ptr<CDropSource>, kMaxArguments> sources;
    QVCommon::CSpriteImage *dripImage = nullptr;
    QVCommon::CSpriteImage *dropImage = nullptr;
    int releaseTime = 0;
    int waitMin = 0;
    int waitMax = 0;
};

} // namespace QVGame
