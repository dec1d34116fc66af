#pragma once
// The scene effect "Transform": its state's picture keeps its rectangle
// while one point of it (argument 0, in texture units, "0.5,0.5" the
// middle) is pulled along a trajectory of the scene (argument 1,
// "scene.trajectory"), so that the picture stretches and bends around it
// (a sagging sail, a breathing chest). The point is carried by a private
// state "fake" that the trajectory moves; argument 2 = 1 repeats the
// trajectory. The picture is drawn only this way, as a fan of four
// triangles around the moving point.
#include "framework/common/graphics/geometry.h"
#include "framework/game/effects/CEffectLogicBase.h"

#include <memory>

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {

class CTrajectory;

class CEffectTransform : public CEffectLogicBase {
public:
    CEffectTransform(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database);
    ~CEffectTransform() override;

    bool DrawsInsteadOfState() override { return true; }
    void Update(int ms) override;
    // Reads everything again, makes a new fake state and starts at time 0.
    void Restart() override;
    void Draw(QVCommon::Graphics *g) override;

    std::unique_ptr<CObjectState> fakeState;
    CEntryBase *parentEntry; // not owned
    bool initialised = false;
    QVCommon::CSpriteImage *ownerImage = nullptr;
    QVCommon::Vector2 texturePoint;
    int playing = 0;
    int time = 0;
    CTrajectory *trajectory = nullptr; // not owned
    bool loop = true;
};

} // namespace QVGame
