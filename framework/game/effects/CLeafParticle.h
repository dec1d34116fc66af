#pragma once
// One falling leaf of a CLeafsSystem. It gets a depth at birth (near leaves
// are larger, faster and rarer), fixes its own velocity and turn in its
// first update from a random direction and speed, and afterwards only the
// wind changes its path. Landing starts a 500 ms fade from 1 to -1, so the
// leaf is gone after 250 ms; a landed leaf may drift.
#include "framework/game/effects/CFadeRamp.h"
#include "framework/game/effects/CRandomTween.h"

namespace QVCommon {
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace QVGame {

// What a leaf takes from its system; angles in radians, times in ms.
struct LeafSettings {
    float angleMin = 0.0f;
    float angleMax = 0.0f;
    int angleTimeMin = 0;
    int angleTimeMax = 0;
    float speedMin = 0.0f;
    float speedMax = 0.0f;
    int speedTimeMin = 0;
    int speedTimeMax = 0;
    float scaleMin = 0.0f;
    float scaleMax = 0.0f;
    float speedScaleRatio = 0.0f;
};

class CLeafParticle {
public:
    static constexpr int kLifeMs = 5000;
    static constexpr int kFadeMs = 500;

    CLeafParticle(float x, float y, QVCommon::CSpriteImage *image, const LeafSettings &settings);

    void Update(float windStrength, int ms);
    // The enter and landing tests' outcome: a leaf that had entered and is
    // now outside lands (true); one that had not entered enters when inside.
    bool Land(bool inside);
    // Adds the leaf's quad to the batch open on its image.
    void Draw(QVCommon::Graphics *g);
    // The share of the speed this depth gives.
    float SpeedFactor() const { return (1.0f - speedScaleRatio) * depth + speedScaleRatio; }

    float speedScaleRatio;
    QVCommon::CSpriteImage *image; // not owned
    float x;
    float y;
    float vx = 0.0f;
    float vy = 0.0f;
    float scale = 0.0f;
    float alpha = 1.0f;
    float rotation = 0.0f;
    bool fading = false;
    float depth = 0.0f;
    bool landed = false;
    float driftX = 0.0f;
    float driftY = 0.0f;
    bool entered = false;
    int life = kLifeMs;
    int ticks = 0;
    bool started = false;
    CRandomTween angleTween;
    CRandomTween speedTween;
    CFadeRamp fade;
};

} // namespace QVGame
