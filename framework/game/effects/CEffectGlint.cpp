#include "framework/game/effects/CEffectGlint.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/effects/glint_flare.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CGameDescription.h"
#include "framework/game/scene/CObject.h"
#include "framework/game/scene/CObjectState.h"

namespace QVGame {

namespace {

constexpr int kGlintsAvailableParam = 7;

} // namespace

CEffectGlint::CEffectGlint(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database)
    : CEffectLogicBase(name, parent, database),
      period(EffectPerformanceLevel() <= 1 ? kSlowPeriodMs : kPeriodMs)
{
    // Only an integer 1 keeps glints to hint targets; a text value does not.
    if (const CGameDescription *description = GetEffectGameDescription()) {
        if (description->HasInfo(L"Game", L"AutoGlint"))
            hintTargetsOnly = description->GetInfoString(L"Game", L"AutoGlint").empty() &&
                              description->GetInfoInt(L"Game", L"AutoGlint") == 1;
    }
}

CEffectGlint::~CEffectGlint() = default;

void CEffectGlint::PlaceAtHintPoint()
{
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    ownerState->GetHintBounds(x, y, width, height, false);
    sprite->SetPositionF(x, y);
}

void CEffectGlint::StartGlint()
{
    if (!ownerState || timer < period)
        return;
    timer = 0;
    const CObject *object = dynamic_cast<const CObject *>(ownerState->GetParent());
    if (!object)
        return;
    if (hintTargetsOnly) {
        CGameContainer *container = GetEffectContainer(this);
        if (!container || !container->IsActiveHintTarget(object->GetPathText()))
            return;
    }
    sprite = MakeGlintFlare();
    PlaceAtHintPoint();
}

void CEffectGlint::Update(int ms)
{
    timer += ms;
    if (!sprite)
        StartGlint();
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
