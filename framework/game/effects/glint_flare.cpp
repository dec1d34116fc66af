/*
 * Builds a glint's star sprite and the timed action that plays it. MakeGlintFlare sets the hidden
 * starting look first and then starts the action, a wait followed by a growing and a shrinking
 * step. The returned pointer owns the sprite.
 */
#include "framework/game/effects/glint_flare.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/random_and_platform.h"

namespace QVGame {

namespace {

constexpr int kFlareMs = 1500;
constexpr int kShortestWaitMs = 2500;
constexpr int kWaitSpreadMs = 1500;

QVCommon::IFxSpriteActionBase *MakeFlareAction()
{
    const QVCommon::Color white(255, 255, 255, 255);
    // The four changes run side by side and share one duration, so the step ends for all of them
    // together.
    auto *up = new QVCommon::FxSpriteActionParallel;
    up->AddAction(new QVCommon::FxSpriteActionScaleTo(2.0f, 2.0f, kFlareMs));
    up->AddAction(new QVCommon::FxSpriteActionRotateTo(180.0f, true, kFlareMs));
    up->AddAction(new QVCommon::FxSpriteActionColorTo(white, kFlareMs));
    up->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kFlareMs));
    auto *down = new QVCommon::FxSpriteActionParallel;
    down->AddAction(new QVCommon::FxSpriteActionScaleTo(0.2f, 0.2f, kFlareMs));
    down->AddAction(new QVCommon::FxSpriteActionRotateTo(360.0f, false, kFlareMs));
    down->AddAction(new QVCommon::FxSpriteActionColorTo(white, kFlareMs));
    down->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kFlareMs));
    auto *run = new QVCommon::FxSpriteActionSequence;
    // The remainder is 0 to 1499, so the wait is 2500 to 3999 ms. It is drawn once per flare,
    // which keeps several glints from flashing in step.
    run->AddAction(new QVCommon::FxSpriteActionWait(kShortestWaitMs + QVCommon::Random() % kWaitSpreadMs));
    run->AddAction(up);
    run->AddAction(down);
    return run;
}

} // namespace

std::unique_ptr<QVCommon::CFxSprite> MakeGlintFlare()
{
    auto sprite = std::make_unique<QVCommon::CFxSprite>(L"IMAGE_PARTICLE_GLINT", true);
    // The middle of the picture (of one cel for an animated one).
    int width = 0, height = 0;
    // An image of another type, or none, leaves both sizes 0 and the centre at the corner.
    if (auto *picture = dynamic_cast<QVCommon::CSpriteImage *>(sprite->GetImage()))
        picture->GetCellSize(&width, &height);
    sprite->SetCenter(width / 2, height / 2);
    // The same alpha and scale the shrinking step ends on.
    sprite->SetAlpha(0.0f);
    sprite->SetScale(0.2f, 0.2f);
    sprite->SetAngle(0.0f);
    sprite->RunAction(MakeFlareAction());
    return sprite;
}

} // namespace QVGame
