/*
 * Loads a particle system on first use, keeps its emitter on the owner state and draws it in the
 * one pass its placement selects. Whichever of Update and DrawSystem comes first at performance
 * level 1 or higher calls Init, which reads both file and placement; DrawsInsteadOfState may read
 * the placement sooner. The three draw methods only compare the stored placement, so until it has
 * been read they act on the default, kInstead.
 */
#include "framework/game/effects/CEffectParticles.h"

#include "engine/core/log.h"
#include "framework/common/fx/CFxParticleSystem.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/effects/effect_warm_up.h"
#include "framework/game/scene/CObjectState.h"

namespace QVGame {

CEffectParticles::CEffectParticles(const std::wstring &name, CEntryBase *parent, CSceneDatabase *database)
    : CEffectLogicBase(name, parent, database)
{
}

CEffectParticles::~CEffectParticles() = default;

int CEffectParticles::PlacementOf(const std::wstring &word)
{
    if (word == L"before")
        return kBefore;
    if (word == L"after")
        return kAfter;
    if (word == L"after_children")
        return kAfterChildren;
    return kInstead;
}

void CEffectParticles::ReadPlacement(const std::wstring &text)
{
    // The placement word follows the file's name; without either nothing is read.
    const int wordIndex = !text.empty() ? 0 : ArgumentCount() > 0 ? 1 : -1;
    // An index past the last argument leaves the placement as it was. With empty text and one
    // argument, for example, the index is 1 and the count 1, so kInstead stays after a restart.
    if (wordIndex >= 0 && wordIndex < ArgumentCount())
        placement = PlacementOf(ArgumentText(wordIndex));
    placementRead = true;
}

bool CEffectParticles::DrawsInsteadOfState()
{
    // Read at every performance level: a slow machine loses the particles,
    // not the picture of a state they are drawn before or after.
    if (!placementRead)
        ReadPlacement(settings);
    return placement == kInstead;
}

void CEffectParticles::Init(const std::wstring &text)
{
    if (initialised)
        return;
    const std::wstring name = !text.empty() || ArgumentCount() == 0 ? text : ArgumentText(0);
    system.reset();
    ReadPlacement(text);
    // The unique pointer takes ownership of the system the loader returns; null is a valid result,
    // and the later steps test for it.
    system.reset(QVCommon::CFxParticleSystem::CreateFromFile(name));
    if (system)
        system->positionType = QVCommon::CFxParticleSystem::Relative;
    else if (!name.empty() && IsRefusedDataPath(name))
        logMessage("[CEffectParticles] %ls: the particle file \"%ls\" is outside the data folder; no particles.",
                   GetPathText().c_str(), name.c_str());
    // Set even when nothing was loaded, so a file that fails is tried once and not on every tick;
    // Restart clears the flag and allows another try.
    initialised = true;
}

void CEffectParticles::Synchronise()
{
    if (!ownerState || !system)
        return;
    float x = 0.0f, y = 0.0f, extentX = 0.0f, extentY = 0.0f;
    ownerState->GetHintBounds(x, y, extentX, extentY, false);
    system->sourceX = x;
    system->sourceY = y;
    float scaleX = 1.0f, scaleY = 1.0f;
    ownerState->GetScale(scaleX, scaleY);
    if (scaleX != 1.0f || scaleY != 1.0f) {
        system->scaleX = scaleX;
        system->scaleY = scaleY;
        system->transformDirty = true;
    }
    if (ownerState->GetAngle() != 0.0f)
        system->rotation = ownerState->GetAngle();
    synchronised = true;
}

void CEffectParticles::Update(int ms)
{
    // Runs ahead of the level check, so the delay and the time run go on even where no particles
    // are simulated.
    CEffectLogicBase::Update(ms);
    if (EffectPerformanceLevel() < 1)
        return;
    if (!initialised)
        Init(settings);
    if (system)
        system->Update(ms);
    Synchronise();
}

void CEffectParticles::Restart()
{
    CEffectLogicBase::Restart();
    system.reset();
    // The flags fall together because the system they describe is gone: the next one has to be
    // loaded, run ahead and placed on the state afresh.
    warmedUp = initialised = synchronised = placementRead = false;
    placement = kInstead;
}

void CEffectParticles::DrawSystem(QVCommon::Graphics *g)
{
    if (EffectPerformanceLevel() < 1)
        return;
    if (!initialised)
        Init(settings);
    // The steps go through Update, 25 of 200 ms for 5000 ms in all, so they also count towards the
    // base's delay and time run. Init has to come first, or the flag for loading would be settled
    // inside the first step.
    WarmUpOnce(warmedUp, kPrewarmSteps, kPrewarmStepMs, [this](int ms) { Update(ms); });
    if (!synchronised)
        Synchronise();
    if (system && g)
        system->Draw(g, 1.0f);
}

void CEffectParticles::DrawUnder(QVCommon::Graphics *g)
{
    if (placement == kBefore)
        DrawSystem(g);
}

void CEffectParticles::DrawOver(QVCommon::Graphics *g)
{
    if (placement == kAfterChildren)
        DrawSystem(g);
}

void CEffectParticles::Draw(QVCommon::Graphics *g)
{
    if (placement == kInstead || placement == kAfter)
        DrawSystem(g);
}

} // namespace QVGame
