#pragma once
// The scene effect "Twist": in 2000 ms its state's picture swells, shrinks,
// fades and twists away, drawn over the state as a mesh of six textured
// triangles; then the state is hidden and disabled. Pictures of even width
// turn one way, odd ones the other.
#include "framework/common/graphics/TexturedVertex.h"
#include "framework/game/effects/CEffectLogicBase.h"

#include <array>

namespace QVGame {

// How the picture looks at a point of the twist.
struct TwistLook {
    int swell = 0;
    int alpha = 255;
    int spreadX = 0;
    int spreadY = 0;
    float angle = 0.0f;
};

class CEffectTwist : public CEffectLogicBase {
public:
    static constexpr int kDurationMs = 2000;

    using CEffectLogicBase::CEffectLogicBase;

    // Counts down alone (no delay or time run); at 0 the state goes.
    void Update(int ms) override;
    void Restart() override;
    bool IsFinished() override { return remaining == 0; }
    void Draw(QVCommon::Graphics *g) override;

    // The look at progress p (0 to 1) for a picture of that width and
    // amplitude base (its height, or its width when it is tall).
    static TwistLook LookAt(float progress, int width, int base);
    // The eight mesh points of a width x height picture at (x, y), turned
    // about its middle.
    static std::array<QVCommon::TexturedVertex, 8> MeshPoints(float x, float y, int width, int height,
                                                             const TwistLook &look);

    int remaining = kDurationMs;
    int duration = kDurationMs;
};

} // namespace QVGame
