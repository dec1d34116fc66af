#pragma once
// The scene effect "Splash": a steady population of small pictures that
// appear at random points of the state (at opaque pixels of its picture,
// or anywhere in its box), stay where they appear and fade out over half
// their life; wet, glittering or dusty surfaces. Nothing at performance
// level 0; five seconds are run before the first frame.
//
// Arguments: 0 a period in updates (no visible effect), 1 the number kept
// alive (halved at performance level 1 or lower, at most 200), 2 and 3 the
// scale range times 100, 4 and 5 the life range in ms, 6 the picture. A
// state without a picture may give 7 the alpha (0..255, read with exactly
// 8 arguments); a state with one needs 7 alpha by pixel, 8 birth by pixel
// and 9 scale by pixel (1 each for yes) and may give 10 the alpha (read
// with exactly 11 arguments). A pixel's red value weighs what it governs.
#include "framework/game/effects/CEffectLogicBase.h"
#include "framework/game/effects/CFadeRamp.h"

#include <array>
#include <memory>

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {

struct CSplashParticle {
    // Born at the point (its picture centred there), life and scale drawn
    // from their ranges.
    CSplashParticle(float spawnX, float spawnY, QVCommon::CSpriteImage *picture, float scaleMin, float scaleMax,
                    int lifeMin, int lifeMax, float alphaFactor);
    // Ages; the fade running below 0 marks it dead.
    void Update(int ms);

    QVCommon::CSpriteImage *image; // not owned
    bool dead = false;
    float x = 0.0f;
    float y = 0.0f;
    float scale = 0.0f;
    float alphaFactor;
    int life = 0;
    int age = 0;
    // From 1 at birth to -1 at the end of the life.
    CFadeRamp fade;
};

class CEffectSplash : public CEffectLogicBase {
public:
    static constexpr int kMaxParticles = 200;
    static constexpr int kPrewarmSteps = 25;
    static constexpr int kPrewarmStepMs = 200;

    using CEffectLogicBase::CEffectLogicBase;
    ~CEffectSplash() override;

    void Update(int ms) override;
    // Empties the population; the next updates refill it without a warm-up.
    void Restart() override;
    void Draw(QVCommon::Graphics *g) override;

    int ParticleCount() const { return m_count; }
    const CSplashParticle &Particle(int index) const { return *m_particles[index]; }

    int counter = 0;
    QVCommon::CSpriteImage *particleImage = nullptr;
    int targetCount = 0;
    float alphaFactor = 1.0f;
    float scaleMin = 0.0f;
    float scaleMax = 0.0f;
    int lifeMin = 0;
    int lifeMax = 0;
    bool initialised = false;
    bool warmedUp = false;
    QVCommon::CSpriteImage *stateImage = nullptr;
    bool scaleByPixel = false;
    bool alphaByPixel = false;
    bool spawnByPixel = false;

private:
    void ReadArguments();
    void UpdateParticles(int ms);
    // One particle at a random point of the state, unless the point is not
    // found or a dark pixel turns it down.
    void Spawn();

    std::array<std::unique_ptr<CSplashParticle>, kMaxParticles> m_particles;
    int m_count = 0;
};

} // namespace QVGame
