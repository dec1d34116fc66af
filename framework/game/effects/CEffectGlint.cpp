/*
 * Keeps at most one glint sprite alive over the owner state. Each update adds to a timer, tries to
 * make the sprite once the period has passed, keeps it on the hint point, steps its action and
 * drops it when the action ends. Drawing asks the container for the game mode and the glint switch
 * every frame, so a glint that is not shown still runs its course.
 */
#include "framework/game/effects/CEffectGlint.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"

namespace QVGame {

namespace {

constexpr int kGlintsAvailableParam = 7;
constexpr int kFlareMs = 1500;

// The glint's one run: a random wait, a flare up and a fade away.
QVCommon::IFxSpriteActionBase *MakeFlare()
{
    const QVCommon::Color white(255, 255, 255, 255);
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
    // The parts of each group run side by side, so the whole run takes from 2500 + 1500 + 1500 =
    // 5500 ms up to 6999 ms.
    auto *run = new QVCommon::FxSpriteActionSequence;
    run->AddAction(new QVCommon::FxSpriteActionWait(2500 + QVCommon::Random() % 1500));
    run->AddAction(up);
    run->AddAction(down);
    return run;
}

} // namespace

// The period is chosen once here; a later change of the performance level does not alter it.
CEffectGlint::CEffectGlint(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database)
    : CEffectLogicBase(name, parent, database),
      period(EffectPerformanceLevel() <= 1 ? kSlowPeriodMs : kPeriodMs)
{
    // Only an integer 1 keeps glints to hint targets; a text value does not.
    if (const CGameDescription *description = GetEffectGameDescription()) {
        // Without a description or this entry the flag keeps its default of true.
        if (description->HasInfo(L"Game", L"AutoGlint"))
            hintTargetsOnly = description->GetInfoString(L"Game", L"AutoGlint").empty() &&
                              description->GetInfoInt(L"Game", L"AutoGlint") == 1;
    }
}

// Defined here because the header only declares CFxSprite, and unique_ptr needs the complete type
// to delete it.
CEffectGlint::~CEffectGlint() = default;

void CEffectGlint::PlaceAtHintPoint()
{
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    ownerState->GetHintBounds(x, y, width, height, false);
    sprite->SetPositionF(x, y);
}

void CEffectGlint::StartGlint()
{
    // The timer also runs while a glint is alive. A run outlasts either period, so the update
    // after it ends may start the next one at once.
    if (!ownerState || timer < period)
        return;
    // Reset before the checks below, so an attempt they turn down waits a whole period before the
    // next one.
    timer = 0;
    const CObject *object = dynamic_cast<const CObject *>(ownerState->GetParent());
    if (!object)
        return;
    if (hintTargetsOnly) {
        CGameContainer *container = GetEffectContainer(this);
        if (!container || !container->IsActiveHintTarget(object->GetPathText()))
            return;
    }
    sprite = std::make_unique<QVCommon::CFxSprite>(L"IMAGE_PARTICLE_GLINT", true);
    PlaceAtHintPoint();
    // The middle of the picture (of one cel for an animated one).
    int width = 0, height = 0;
    // Without a picture of this type both sizes stay 0, and so does the centre.
    if (auto *picture = dynamic_cast<QVCommon::CSpriteImage *>(sprite->GetImage()))
        picture->GetCellSize(&width, &height);
    sprite->SetCenter(width / 2, height / 2);
    // Alpha 0 keeps the star invisible through the wait; the small scale is also the one it
    // shrinks back to at the end.
    sprite->SetAlpha(0.0f);
    sprite->SetScale(0.2f, 0.2f);
    sprite->SetAngle(0.0f);
    sprite->RunAction(MakeFlare());
}

void CEffectGlint::Update(int ms)
{
    timer += ms;
    if (!sprite)
        StartGlint();
    // Still empty when StartGlint declined.
    if (!sprite)
        return;
    PlaceAtHintPoint();
    sprite->Update(ms);
    if (sprite->IsActionDone())
        sprite.reset();
}

void CEffectGlint::Restart()
{
    sprite.reset();
}

bool CEffectGlint::IsFinished()
{
    return !sprite || sprite->IsActionDone();
}

void CEffectGlint::Draw(QVCommon::Graphics *g)
{
    CGameContainer *container = GetEffectContainer(this);
    if (!sprite || !container || container->GetGameModeParam(kGlintsAvailableParam) != 1 ||
        !container->IsEffectShown(CGameContainer::kEffectSwitchGlints))
        return;
    sprite->Draw(g);
}

} // namespace QVGame
