#pragma once
// The scene effect "Glint": a small star that now and then flares up over
// an object, turning and growing, and fades away (a wait of 2.5 to 4 s, then
// 1.5 s up, 1.5 s down), to point the player at objects that matter. It
// sits at the state's hint point (or the middle of its bounds) and follows
// the object. A new glint may start once a period (1 s, 2 s at low
// performance) has passed since the last attempt; unless the game says
// "AutoGlint" other than 1, only on the top scene's current hint targets.
// It shows only in game modes with glints and while the player has not
// switched glints off.
#include "framework/game/effects/CEffectLogicBase.h"

#include <memory>

namespace QVCommon {
class CFxSprite;
}

namespace QVGame {

class CEffectGlint : public CEffectLogicBase {
public:
    static constexpr int kPeriodMs = 1000;
    static constexpr int kSlowPeriodMs = 2000;

    CEffectGlint(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database);
    ~CEffectGlint() override;

    // Starts, moves and runs the glint; no delay or time run.
    void Update(int ms) override;
    // Drops the running glint; the period runs on.
    void Restart() override;
    // No glint, or its flare is over.
    bool IsFinished() override;
    void Draw(QVCommon::Graphics *g) override;

    std::unique_ptr<QVCommon::CFxSprite> sprite;
    int timer = 0;
    int period;
    bool hintTargetsOnly = true;

private:
    void StartGlint();
    void PlaceAtHintPoint();
};

} // namespace QVGame
