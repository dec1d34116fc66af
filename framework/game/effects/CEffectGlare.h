#pragma once
// A bright band that sweeps across a picture from time to time, like light
// over a polished surface. CGlareSweep is one sweep: its direction comes in
// quarter turns of the angle (0 left to right, 1 top to bottom, 2 right to
// left, 3 bottom to top; the rest of the angle slants the band), its front
// moves at the speed, and it lasts its duration (derived from the picture's
// size and the speed when negative). GlareCycle starts a sweep at most once
// a period, never two at once. The scene effect "Glare" (arguments: angle,
// band width, speed in hundredths of a pixel per ms, period, alpha,
// duration) sweeps over its state's picture with the state's place, pivot,
// scale, angle and colour; CEffectGlareStandalone is set field by field by
// its owner (the game cursor's "ask" picture).
#include "framework/common/graphics/geometry.h"
#include "framework/game/effects/CEffectLogicBase.h"

#include <memory>
#include <string>

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {

class CGlareSweep {
public:
    // Null when no sweep can run over the picture: none, of no width or
    // height, or a derived duration at a speed of 0.
    static std::unique_ptr<CGlareSweep> Start(float angle, QVCommon::CSpriteImage *image, int bandWidth, int duration,
                                              float speed);
    CGlareSweep(float angle, QVCommon::CSpriteImage *image, int bandWidth, int duration, float speed);

    // The front moves on; done once the time runs out.
    void Advance(int ms);
    // The band once over the picture whose pivot (centre, in picture pixels)
    // lies at the position, scaled and turned by the angle (degrees).
    void Draw(QVCommon::Graphics *g, float x, float y, int centreX, int centreY, float scaleX, float scaleY,
              float angle, const QVCommon::Color &colour) const;

    int remaining;
    float progress = 0.0f;
    float angleRemainder;
    int bandWidth;
    float speed;
    bool done = false;
    QVCommon::CSpriteImage *image; // not owned
    int quarter;
};

struct GlareCycle {
    // The running sweep moves on (and goes when done); once the timer passes
    // the period with no sweep running, it restarts and a sweep starts over
    // the picture pictureOf() gives.
    template <typename PictureOf> void Advance(int ms, PictureOf pictureOf)
    {
        timer += ms;
        if (sweep) {
            sweep->Advance(ms);
            if (sweep->done)
                sweep.reset();
        }
        if (timer > period && !sweep) {
            timer = 0;
            sweep = CGlareSweep::Start(angle, pictureOf(), bandWidth, duration, speed);
        }
    }

    std::unique_ptr<CGlareSweep> sweep;
    int timer = 0;
    int bandWidth = 0;
    float angle = 0.0f;
    int period = 0;
    float speed = 0.0f;
    int alpha = 0;
    int duration = -1;
};

class CEffectGlare : public CEffectLogicBase, public GlareCycle {
public:
    using CEffectLogicBase::CEffectLogicBase;

    void Update(int ms) override;
    // Reads the arguments again; a running sweep goes on.
    void Restart() override;
    void Draw(QVCommon::Graphics *g) override;

    bool initialised = false;
};

class CEffectGlareStandalone : public CEffectBase, public GlareCycle {
public:
    // Nothing until running is set.
    void Update(int ms) override;
    void Restart() override { timer = 0; }
    void Draw(QVCommon::Graphics *g) override;

    bool running = false;
    std::wstring imageId;
    float positionX = 0.0f;
    float positionY = 0.0f;
    int centreX = 0;
    int centreY = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float imageAngle = 0.0f;
    QVCommon::Color colour{255, 255, 255, 255};
};

} // namespace QVGame
