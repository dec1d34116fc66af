#pragma once
// The scene effect "FlyIn": the state's picture flies into its place. It
// starts as a larger (1.2 times), shifted (argument 0, "x,y"), turned
// (argument 2, degrees) copy seen in perspective (the top edge shortened,
// the bottom lengthened), fades in over the first 40 % of the flight
// (argument 1, ms) and moves corner by corner onto the state's quadrilateral
// on the screen. The state's own picture is never drawn while the effect is
// attached; after the flight nothing shows until the state is activated
// again, which plays the flight anew.
#include "framework/common/graphics/TexturedVertex.h"
#include "framework/common/graphics/geometry.h"
#include "framework/game/effects/CEffectLogicBase.h"

#include <array>

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {

class CEffectFlyIn : public CEffectLogicBase {
public:
    enum Phase { kNotStarted = 0, kFlying = 1, kDone = 2 };
    // Corners in the order top-left, top-right, bottom-right, bottom-left.
    using Quad = std::array<QVCommon::Vector2, 4>;

    CEffectFlyIn(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database);

    bool DrawsInsteadOfState() override { return true; }
    // Runs only while the state is current.
    void Update(int ms) override;
    void Resume() override { Restart(); }
    // The next update sets the flight up afresh.
    void Restart() override;
    bool IsFinished() override { return phase == kDone; }
    void Draw(QVCommon::Graphics *g) override;

    // The start shape of a flight onto the end quad, built around the pivot.
    static Quad StartQuad(const Quad &end, const QVCommon::Vector2 &pivot, const QVCommon::Point &offset,
                          float degrees);

    bool prepared = false;
    int phase = kNotStarted;
    int countdown = 0;
    int duration = 0;
    QVCommon::CSpriteImage *image = nullptr;
    QVCommon::Point offset;
    int flightTime = 0;
    float angle = 0.0f;
    QVCommon::Vector2 pivot;
    Quad startQuad;
    Quad endQuad;
    int alpha = 0;
    // A 2 x 2 mesh, row by row: top-left, top-right, bottom-left, bottom-right.
    std::array<QVCommon::TexturedVertex, 4> vertices;

private:
    void SetUp();
};

} // namespace QVGame
