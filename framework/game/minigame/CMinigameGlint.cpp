/*
 * Plays a flare sprite at a fixed spot: Start makes and places it, Update advances it, and Draw
 * shows it while it exists.
 */
#include "framework/game/minigame/CMinigameGlint.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/game/effects/glint_flare.h"

namespace QVGame {

CMinigameGlint::CMinigameGlint(int centreX, int centreY) : x(centreX), y(centreY) {}

CMinigameGlint::~CMinigameGlint() = default;

void CMinigameGlint::Start()
{
    sprite = MakeGlintFlare();
    sprite->SetPosition(x, y);
}

void CMinigameGlint::Update(int ms)
{
    if (!sprite)
        return;
    sprite->Update(ms);
    // Tested after the advance, so the sprite goes in the same call in which its action finishes.
    if (!IsPlaying())
        sprite.reset();
}

void CMinigameGlint::Draw(QVCommon::Graphics *g, float alpha)
{
    (void)alpha;
    if (sprite)
        sprite->Draw(g);
}

bool CMinigameGlint::IsPlaying() const
{
    return sprite && sprite->GetAction() && !sprite->IsActionDone();
}

} // namespace QVGame
