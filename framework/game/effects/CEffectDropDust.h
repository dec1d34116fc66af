#pragma once
// The scene effect "Drop_dust": at random intervals a burst of dust falls
// straight down out of a rectangle; each burst replays a trajectory on the
// state (a shake) from its start and may play a sound at the rectangle's
// middle. Particles keep full alpha for 70 % of their life, then fade.
// Nothing at performance level 0.
//
// Arguments: 0 the particle picture, 1 and 2 the shortest and longest time
// between bursts in ms (the longest excluded), 3 the birth rectangle
// "x,y,w,h", 4 the most particles alive (at most 50), 5 and 6 the life
// range in ms, 7 and 8 the fall speed range in hundredths, 9 the shake
// trajectory "scene.trajectory", 10 the burst's sound (optional).
#include "framework/common/graphics/geometry.h"
#include "framework/game/effects/CDropParticle.h"
#include "framework/game/effects/CEffectLogicBase.h"

#include <array>
#include <memory>
#include <string>

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {

class CTrajectory;

class CEffectDropDust : public CEffectLogicBase {
public:
    static constexpr int kSlots = 50;
    static constexpr int kWarmUpSteps = 10;
    static constexpr int kWarmUpStepMs = 10;

    using CEffectLogicBase::CEffectLogicBase;
    ~CEffectDropDust() override;

    // The text is not used: the arguments say what to read.
    void Init(const std::wstring &text) override;
    void Update(int ms) override;
    // The next update bursts; the particles stay.
    void Restart() override;
    void Draw(QVCommon::Graphics *g) override;

    bool warmedUp = false;
    bool initialised = false;
    std::array<std::unique_ptr<CDropParticle>, kSlots> particles;
    QVCommon::CSpriteImage *image = nullptr;
    int maximum = 0;
    QVCommon::Rect area;
    int timer = 0;
    int interval = 0;
    int alive = 0;
    float ax = 0.0f;
    float ay = 0.0f;
    float speedMin = 0.0f;
    float speedMax = 0.0f;
    std::wstring trajectoryPath;
    std::wstring sound;
    CTrajectory *trajectory = nullptr; // not owned
    int intervalMin = 0;
    int intervalMax = 0;
    int lifeMin = 0;
    int lifeMax = 0;

private:
    // Fills free slots until maximum particles are alive.
    void Births();
    void Burst(int ms);
};

} // namespace QVGame
