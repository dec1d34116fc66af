/*
 * Keeps an emitter topped up with random points of the owner state and draws it when the game
 * allows sparkles. The constructor fetches the picture and the destructor releases it under the
 * same name, so the two calls must stay paired.
 */
#include "framework/game/effects/CEffectSparkles.h"

#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/scene/CObjectState.h"

namespace QVGame {

namespace {

constexpr int kSparklesAvailableParam = 6;
// The emitter is refilled on updates at whole multiples of this time run.
constexpr int kRefillPeriodMs = 10;

} // namespace

CEffectSparkles::CEffectSparkles(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database)
    : CEffectLogicBase(name, parent, database), image(GetEffectImage(kImage)),
      emitter(std::make_unique<CSparkleSystem>(CSparkleSystem::kSceneCapacity))
{
}

CEffectSparkles::~CEffectSparkles()
{
    ReleaseEffectImage(kImage);
}

void CEffectSparkles::Update(int ms)
{
    CEffectLogicBase::Update(ms);
    emitter->active = runState == kRunning;
    emitter->Update(static_cast<float>(ms) / 1000.0f);
    // With ticks of 16 ms from 0, the first refill comes at a time run of 80.
    if (elapsed % kRefillPeriodMs != 0 || !ownerState)
        return;
    // A try can yield no usable point, so the tries are capped at the capacity; the loop ends even
    // if the emitter is not full.
    for (int tries = 0; tries < emitter->Capacity() && emitter->count < emitter->Capacity(); ++tries) {
        int x = 0, y = 0;
        if (ownerState->GetRandomScreenPoint(x, y) && (x != 0 || y != 0))
            emitter->Emit(static_cast<float>(x), static_cast<float>(y));
    }
}

void CEffectSparkles::Restart()
{
    CEffectLogicBase::Restart();
    emitter = std::make_unique<CSparkleSystem>(CSparkleSystem::kSceneCapacity);
}

void CEffectSparkles::Draw(QVCommon::Graphics *g)
{
    CGameContainer *container = GetEffectContainer(this);
    // These conditions hold back the drawing only; Update goes on simulating and refilling while
    // sparkles are switched off.
    if (!g || !image || !container || container->GetGameModeParam(kSparklesAvailableParam) != 1 ||
        !container->IsEffectShown(CGameContainer::kEffectSwitchSparkles) || !emitter->active)
        return;
    DrawSparkles(*emitter, image, g);
}

} // namespace QVGame
