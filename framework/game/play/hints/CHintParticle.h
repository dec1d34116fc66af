#pragma once
// One sparkle of a hint: after its delay it leaves the start point, arcs 100
// pixels high to the bottom of a circle round the target, circles it once and
// a half while fading out, turning once about itself over the whole way.
// When it points at an object it moves along with that object.
#include "framework/common/ui/IUpdateable.h"
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/game/scene/CTransformParams.h"

#include <memory>

namespace QVCommon {
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace QVGame {

class CObject;
class CTrajectory;

class CHintParticle : public QVCommon::IUpdateable, public QVCommon::IDrawableAlpha, public ITransformable {
public:
    static constexpr int kArcStepMs = 350;
    static constexpr int kArcHeight = 100;
    static constexpr int kCircleStepMs = 100;
    static constexpr int kCircleSteps = 45;
    static constexpr int kOpaqueCircleSteps = 36;
    static constexpr int kTrackMs = 5550;

    CHintParticle(QVCommon::CSpriteImage *sprite, int startX, int startY, int centreX, int centreY, float radius,
                  int delay);
    ~CHintParticle() override;
    CHintParticle(const CHintParticle &) = delete;
    CHintParticle &operator=(const CHintParticle &) = delete;

    // Remembers the target's hint point, against which its later moves are measured.
    void FollowTarget();
    void SetTarget(CObject *object) { target = object; }

    void Update(int ms) override { elapsed += ms; }
    void Draw(QVCommon::Graphics *g, float alpha) override;

    // Values equal to the current one or out of range are ignored.
    void SetPosition(float x, float y) override;
    void SetCenter(float x, float y) override;
    void SetScale(float x, float y) override;
    void SetAngle(float angle) override;
    void SetColor(int r, int g, int b, int a) override;
    const CTransformParams &GetTransform() override { return transform; }

    // Puts the track at the particle's time into its transform.
    void ApplyTrack();
    // The offset by which the target moved since launch; (0, 0) without one.
    void GetFollowOffset(float &dx, float &dy) const;
    CTrajectory *GetTrack() const { return track.get(); }
    int GetElapsed() const { return elapsed; }

private:
    QVCommon::CSpriteImage *sprite; // not owned
    CTransformParams transform;
    std::unique_ptr<CTrajectory> track;
    int elapsed = 0;
    CObject *target = nullptr; // not owned
    float anchorX = 0.0f;
    float anchorY = 0.0f;
};

} // namespace QVGame
