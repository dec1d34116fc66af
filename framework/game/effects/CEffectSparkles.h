#pragma once
// The scene effect "Sparkles": 80 sparkles kept alive at random points of
// its state, drawn with "IMAGE_PARTICLE_SPARKLE". The emitter runs while
// the effect is not paused and is refilled on updates whose time run is a
// multiple of 10 ms. They show only in game modes with sparkles
// ("SparklesAvailable" 1) and while the player has not switched them off.
#include "framework/game/effects/CEffectLogicBase.h"
#include "framework/game/effects/CSparkleSystem.h"

#include <memory>

namespace QVCommon {
class CSpriteImage;
}

namespace QVGame {

class CEffectSparkles : public CEffectLogicBase {
public:
    static constexpr const wchar_t *kImage = L"IMAGE_PARTICLE_SPARKLE";

    CEffectSparkles(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database);
    ~CEffectSparkles() override;

    void Update(int ms) override;
    // A new, empty emitter.
    void Restart() override;
    void Draw(QVCommon::Graphics *g) override;

    QVCommon::CSpriteImage *image;
    std::unique_ptr<CSparkleSystem> emitter;
};

} // namespace QVGame
