#pragma once
// The scene effect "Dust": motes floating inside its state's shape, each
// wandering from one random point of it to the next along smooth curves,
// flickering slowly and fading out when it drifts outside. The state only
// gives the shape: the effect makes it transparent. At most one mote is
// born per update; a mote lives 120 to 239 s. Nothing at performance
// level 0.
//
// Arguments: 0 the number of motes (at most 500), 1 the speed (a third of
// it scales every velocity), 2 the distance (each new target lies a third
// of it to all of it from the last), 3 the size times 100 (100 when
// absent), 4 the mote picture ("IMAGE_PARTICLE_DUST" when absent or empty).
#include "framework/common/graphics/geometry.h"
#include "framework/game/effects/CEffectLogicBase.h"
#include "framework/game/effects/CRandomTween.h"
#include "framework/game/effects/CSparkleSystem.h"

#include <array>
#include <memory>
#include <string>

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {

// The curve a mote follows to its target: its velocity runs along a
// quadratic curve from the start through the control to the end velocity.
struct CDustPath {
    QVCommon::Vector2 startVelocity;
    QVCommon::Vector2 endVelocity;
    QVCommon::Vector2 controlVelocity;
    QVCommon::Vector2 target;
    float duration = 0.0f; // s
    float elapsed = 0.0f;  // s
    float factor = 0.0f;   // the mote's own, 0.5 to 1.5, drawn once
    CRandomTween brightness;
    int id = 0; // 0: free
};

class CEffectDust : public CEffectLogicBase {
public:
    static constexpr int kMaxMotes = 500;
    static constexpr const wchar_t *kDefaultImage = L"IMAGE_PARTICLE_DUST";
    // Motes are tested against the shape on updates at multiples of this.
    static constexpr int kShapeTestMs = 100;
    // A mote fades in and out over this long (s).
    static constexpr float kFadeSeconds = 0.5f;

    CEffectDust(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database);
    ~CEffectDust() override;

    void Update(int ms) override;
    // Reads the arguments, empties the emitter and hides the state.
    void Restart() override;
    void Draw(QVCommon::Graphics *g) override;

    // The path record of a mote; null when it has none.
    CDustPath *PathOf(int moteId);

    QVCommon::CSpriteImage *image;
    std::unique_ptr<CSparkleSystem> emitter;
    int targetCount = 0;
    float speed = 0.0f;
    int distance = 0;
    float size = 1.0f;
    std::array<CDustPath, kMaxMotes> paths;
    bool initialised = false;
    int nextId = 1;
    std::array<int, kMaxMotes> leaving{};

private:
    void Step(int ms);
    void TestShape();
    void Birth(const QVCommon::Vector2 &at);
    void ChoosePath(CSparkleParticle &mote, CDustPath &path);
    // A random point of the state's shape in its own coordinates.
    bool RandomShapePoint(QVCommon::Vector2 &point);
    void Release(int index);

    std::wstring m_imageId = kDefaultImage;
};

} // namespace QVGame
