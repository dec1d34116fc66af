/*
 * Runs the dust from one millisecond counter. Update adds to it, and when it reaches the drawn
 * interval, Burst refills free slots, draws the next interval and starts the trajectory and the
 * sound. A burst sets the counter back to 0, so it also serves as the trajectory's play position.
 * Init reads the arguments on first need, from Update or from Draw. Particles sit in a fixed array
 * of slots, and alive must stay equal to the number of filled ones.
 */
#include "framework/game/effects/CEffectDropDust.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/common/util/text_forms.h"
#include "framework/game/effects/effect_random.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/effects/effect_warm_up.h"
#include "framework/game/play/scene_sound.h"
#include "framework/game/scene/CObjectState.h"
#include "framework/game/scene/CTrajectory.h"

#include <algorithm>
#include <climits>

namespace QVGame {

namespace {

// A particle keeps full alpha for this share of its life.
constexpr float kOpaqueShare = 0.7f;

} // namespace

CEffectDropDust::~CEffectDropDust() = default;

void CEffectDropDust::Init(const std::wstring &text)
{
    (void)text;
    ax = 0.0f;
    ay = CDropParticle::kGravity;
    const std::wstring picture = ArgumentText(0);
    // Without a picture the bursts, the trajectory and the sound still run; Draw just returns
    // early.
    image = picture.empty() ? nullptr : GetEffectImage(picture);
    intervalMin = ArgumentInt(1);
    intervalMax = ArgumentInt(2);
    area = QVCommon::StringToRect(ArgumentText(3));
    // The cap keeps maximum within the slot array; at zero or below, Births returns at once.
    maximum = std::min(ArgumentInt(4), kSlots);
    lifeMin = ArgumentInt(5);
    lifeMax = ArgumentInt(6);
    speedMin = static_cast<float>(ArgumentInt(7)) / 100.0f;
    speedMax = static_cast<float>(ArgumentInt(8)) / 100.0f;
    trajectoryPath = ArgumentText(9);
    if (ArgumentCount() >= 11)
        sound = ArgumentText(10);
    // A fresh effect waits out this interval before its first burst, unlike a restarted one.
    interval = RandomBetween(intervalMin, intervalMax);
    initialised = true;
}

void CEffectDropDust::Births()
{
    for (auto &slot : particles) {
        if (alive >= maximum)
            return;
        if (slot)
            continue;
        auto particle = std::make_unique<CDropParticle>();
        // The sum is made in 64 bits so it cannot overflow an int, and a width of 0 or less gives
        // the left edge instead of a remainder by zero. With x 100 and width 40 the start lies
        // from 100 to 139.
        particle->x = particle->startX = static_cast<float>(
            static_cast<long long>(area.x) + (area.width > 0 ? QVCommon::Random() % area.width : 0));
        particle->y = particle->startY = static_cast<float>(
            static_cast<long long>(area.y) + (area.height > 0 ? QVCommon::Random() % area.height : 0));
        particle->life = static_cast<float>(RandomBetween(lifeMin, lifeMax));
        particle->speed = speedMin == speedMax ? speedMin : speedMin + RandomUnit() * (speedMax - speedMin);
        slot = std::move(particle);
        ++alive;
    }
}

void CEffectDropDust::Burst(int ms)
{
    Births();
    timer = 0;
    interval = RandomBetween(intervalMin, intervalMax);
    // The shake starts again from its beginning at every burst.
    trajectory = FindEffectTrajectory(this, trajectoryPath);
    if (trajectory)
        trajectory->Apply(ownerState, 0, ms);
    if (!sound.empty())
        PlaySceneSound(sound, static_cast<int>(std::clamp(static_cast<long long>(area.x) + area.width / 2,
                                                           static_cast<long long>(INT_MIN),
                                                           static_cast<long long>(INT_MAX))));
}

void CEffectDropDust::Update(int ms)
{
    CEffectLogicBase::Update(ms);
    if (EffectPerformanceLevel() < 1)
        return;
    if (runState == kRunning && !initialised)
        Init(settings);
    timer += ms;
    if (trajectory) {
        // The update that reaches the end still applies the trajectory once before dropping it. An
        // earlier burst starts it over: with an 800 ms trajectory and a 500 ms interval, the last
        // 300 ms are not played.
        const int remaining = std::max(trajectory->GetDuration() - timer, 0);
        trajectory->Apply(ownerState, timer, ms);
        if (remaining == 0)
            trajectory = nullptr;
    }
    if (timer >= interval)
        Burst(ms);
    // Particles born in this update's burst are moved and aged here as well.
    for (auto &slot : particles) {
        if (!slot)
            continue;
        CDropParticle &particle = *slot;
        particle.Fall(particle.speed, particle.startX, particle.startY, ax, ay);
        particle.age += ms;
        // A life of 0 skips the division, and the particle is removed just below.
        if (particle.life > 0.0f) {
            const float r = static_cast<float>(particle.age) / particle.life;
            // At 85 % of its life a particle has alpha 255 * 0.15 / 0.3, cut to 127. Past the end
            // the result is negative, so it is held at 0.
            if (r >= kOpaqueShare)
                particle.alpha = std::max(0, QVCommon::TruncateToInt(255.0f * (1.0f - r) / (1.0f - kOpaqueShare)));
        }
        if (static_cast<float>(particle.age) >= particle.life) {
            slot.reset();
            --alive;
        }
    }
}

void CEffectDropDust::Restart()
{
    CEffectLogicBase::Restart();
    // With both at 0 the burst test in Update holds at once. The initialised flag stays set, so
    // the arguments are not read again.
    timer = interval = 0;
}

void CEffectDropDust::Draw(QVCommon::Graphics *g)
{
    if (EffectPerformanceLevel() < 1)
        return;
    // This has to precede the warm-up, since Update initialises only in the running state.
    if (!initialised)
        Init(settings);
    WarmUpOnce(warmedUp, kWarmUpSteps, kWarmUpStepMs, [this](int ms) { Update(ms); });
    if (!g || !image)
        return;
    const int halfWidth = image->GetWidth() / 2, halfHeight = image->GetHeight() / 2;
    g->SetColorizeImages(true);
    if (ownerState)
        g->SetDrawMode(ownerState->GetDrawMode());
    for (const auto &slot : particles) {
        if (!slot)
            continue;
        g->SetColor(QVCommon::Color(255, 255, 255, slot->alpha));
        image->DrawWhole(g, slot->x - static_cast<float>(halfWidth), slot->y - static_cast<float>(halfHeight) + 3.0f);
    }
    g->SetColorizeImages(false);
}

} // namespace QVGame
