/*
 * Shows the orb and decides which runes fit it. Accept looks a rune up in the current ring's
 * target list, and its place in that list picks the light to turn on; NextRing then fades that
 * ring and its lights out and brings in the following one. Both start a countdown that Update runs
 * back to idle, which the level waits for before it counts as complete. The runes belong to their
 * levels, so the target lists hold plain pointers.
 */
#include "game/minigames/mg26_sphere/CRuneSphere.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg26_sphere/sphere_tables.h"

#include <algorithm>

namespace Game {

namespace {

// Indices count from 0 and image names from 1: ring 0, light 1 ends in 1_2 before the suffix.
std::wstring SphereLightName(const wchar_t *prefix, int ring, int light, const wchar_t *suffix)
{
    return std::wstring(prefix) + std::to_wstring(ring + 1) + L"_" + std::to_wstring(light + 1) + suffix;
}

} // namespace

CRuneSphere::CRuneSphere(std::unique_ptr<CSphereIndicators> indicatorSprites, const std::wstring &orbImage, int orbX,
                         int orbY)
    : orb(MakeMinigameSprite(orbImage, orbX, orbY, 1.0f)), indicators(std::move(indicatorSprites))
{
    // Rings and lights are built in the same loop, so both lists share one index. Only the first
    // ring starts visible; the lights start at alpha 0.
    for (int ring = 0; ring < kSphereRingCount; ++ring) {
        const SphereOffset &offset = kSphereRingOffsets[ring];
        rings.emplace_back(MakeMinigameSprite(L"IMAGE_26_RITUAL_ROOM_MG_SPHERE_RUNE_SPH_" + std::to_wstring(ring + 1),
                                              orbX + offset.x, orbY + offset.y, ring == 0 ? 1.0f : 0.0f));
        std::vector<std::unique_ptr<QVCommon::CFxSprite>> ringLights;
        for (int light = 0; light < kSphereLightsPerRing; ++light) {
            const SphereLightRow &row = kSphereLights[ring][light];
            std::unique_ptr<QVCommon::CFxSprite> sprite(MakeMinigameSprite(
                SphereLightName(L"IMAGE_26_RITUAL_ROOM_MG_SPHERE_LIGHT_RUNE_SPH_", ring, light, L""),
                orbX + row.offset.x, orbY + row.offset.y, 0.0f));
            sprite->AddChild(MakeMinigameSprite(
                SphereLightName(L"IMAGE_26_RITUAL_ROOM_MG_SPHERE_RUNE_SPH_", ring, light, L"_ADD"), row.glow.x,
                row.glow.y, 0.0f, true));
            ringLights.push_back(std::move(sprite));
        }
        lights.push_back(std::move(ringLights));
    }
}

// Defined here because destroying the unique_ptr members needs the full CFxSprite type, which the
// header only declares.
CRuneSphere::~CRuneSphere() = default;

void CRuneSphere::EnterTimed(int next, int ms)
{
    state = next;
    timer = timeFull = ms;
}

void CRuneSphere::AddTarget(int ring, CSphereRune *rune)
{
    if (ring < 0)
        return;
    // Levels may register in any order: ring 2 on an empty list makes three entries, the first two
    // empty. Growing the list invalidates pointers got earlier from CurrentTargets.
    if (static_cast<int>(targets.size()) <= ring)
        targets.resize(static_cast<size_t>(ring) + 1);
    targets[static_cast<size_t>(ring)].push_back(rune);
}

const std::vector<CSphereRune *> *CRuneSphere::CurrentTargets() const
{
    if (currentRing < 0 || currentRing >= static_cast<int>(targets.size()))
        return nullptr;
    return &targets[static_cast<size_t>(currentRing)];
}

// The rune stays in the list after it is accepted, since the level later checks there that each
// one is placed.
bool CRuneSphere::Accept(CSphereRune *rune)
{
    const std::vector<CSphereRune *> *ringTargets = CurrentTargets();
    if (!ringTargets)
        return false;
    const auto found = std::find(ringTargets->begin(), ringTargets->end(), rune);
    if (found == ringTargets->end())
        return false;
    const size_t index = static_cast<size_t>(found - ringTargets->begin());
    // A target without a matching light is still accepted, only nothing lights up.
    if (currentRing < static_cast<int>(lights.size()) && index < lights[static_cast<size_t>(currentRing)].size()) {
        auto *comeOn = new QVCommon::FxSpriteActionSequence();
        // The wait of 1300 ms and the fade of 500 ms end at 1800 ms, inside the 2000 ms of
        // accepting. A rune's flight takes 1500 ms, so the light starts to show as the rune fades
        // out.
        comeOn->AddAction(new QVCommon::FxSpriteActionWait(kLightWaitMs));
        comeOn->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kLightFadeMs));
        lights[static_cast<size_t>(currentRing)][index]->RunAction(comeOn);
    }
    // Another rune accepted meanwhile starts the 2000 ms afresh. A ring change in progress keeps
    // its own state and timer.
    if (state == kIdle || state == kAccepting)
        EnterTimed(kAccepting, kAcceptMs);
    return true;
}

void CRuneSphere::NextRing()
{
    if (currentRing >= 0 && currentRing < static_cast<int>(rings.size())) {
        FadeSprite(rings[static_cast<size_t>(currentRing)].get(), 0.0f, kRingFadeMs);
        for (auto &light : lights[static_cast<size_t>(currentRing)])
            FadeSprite(light.get(), 0.0f, kRingFadeMs);
    }
    if (indicators)
        indicators->LightNext();
    // The index may go one past the last ring and stops there; with five rings it ends at 5, which
    // the level reads as complete.
    if (currentRing < static_cast<int>(rings.size()))
        ++currentRing;
    if (currentRing < static_cast<int>(rings.size()))
        FadeSprite(rings[static_cast<size_t>(currentRing)].get(), 1.0f, kRingFadeMs);
    // Called while a rune is being accepted, the ring still turns, but the running countdown is
    // kept.
    if (state == kIdle)
        EnterTimed(kChangingRing, kRingFadeMs);
}

void CRuneSphere::Update(int ms)
{
    if (timer > 0)
        timer = std::max(0, timer - ms);
    // Time beyond the end is dropped: with 30 ms left, a 50 ms frame clamps the timer to 0 and the
    // sphere is idle in that same call.
    if (timer == 0 && (state == kAccepting || state == kChangingRing))
        EnterTimed(kIdle, 0);
    orb->Update(ms);
    if (indicators)
        indicators->Update(ms);
    for (auto &ring : rings)
        ring->Update(ms);
    for (auto &ringLights : lights)
        for (auto &light : ringLights)
            light->Update(ms);
}

void CRuneSphere::Draw(QVCommon::Graphics *g, float alpha) const
{
    orb->DrawWithAlpha(g, true, alpha);
    if (indicators)
        indicators->Draw(g, alpha);
    // All rings are drawn and their alpha decides which one shows; the lights come last, on top of
    // them.
    for (const auto &ring : rings)
        ring->DrawWithAlpha(g, true, alpha);
    for (const auto &ringLights : lights)
        for (const auto &light : ringLights)
            light->DrawWithAlpha(g, true, alpha);
}

} // namespace Game
