#pragma once
// The game cursor's ask glare: a narrow band of light that sweeps across the
// "ask" picture once every three seconds, at the pointer, with the cursor's
// colour and alpha.
#include "framework/game/effects/CEffectGlare.h"
#include "game/flow/CursorImpl.h"

namespace Game {

class CursorAskGlare : public CursorGlare {
public:
    CursorAskGlare();

    void SetPosition(float x, float y) override;
    void Update(int ms) override { m_glare.Update(ms); }
    void Draw(QVCommon::Graphics *g, const QVCommon::Color &colour) override;

    const QVGame::CEffectGlareStandalone &GetGlare() const { return m_glare; }

private:
    QVGame::CEffectGlareStandalone m_glare;
};

} // namespace Game
