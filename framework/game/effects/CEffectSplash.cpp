/*
 * Keeps a crowd of short-lived pictures on the owner state and draws them in one batch. Update
 * ages the particles, drops the dead ones and lets Spawn fill the gaps up to targetCount; Draw
 * shows the living ones. Both read the arguments on first use, and the first drawing also runs the
 * warm-up through Update. The first m_count slots of m_particles are the living ones, and every
 * loop relies on that.
 */
#include "framework/game/effects/CEffectSplash.h"

#include "framework/common/fx/fx_math.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/effects/effect_random.h"
#include "framework/game/effects/effect_services.h"
#include "framework/game/effects/effect_warm_up.h"
#include "framework/game/scene/CObjectState.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace QVGame {

CSplashParticle::CSplashParticle(float spawnX, float spawnY, QVCommon::CSpriteImage *picture, float low, float high,
                                 int lifeLow, int lifeHigh, float alpha)
    : image(picture), alphaFactor(alpha)
{
    // An empty or reversed range gives its low end without a random draw.
    if (high - low <= 0.0f) {
        scale = low;
    } else {
        const float f = RandomUnit();
        scale = (1.0f - f) * low + f * high;
    }
    if (image) {
        // The birth point becomes the top left corner of the scaled picture: 65 pixels wide at
        // scale 0.5 moves it left by 32 * 0.5 = 16. Scale must be known by now.
        x = spawnX - static_cast<float>(image->GetWidth() / 2) * scale;
        y = spawnY - static_cast<float>(image->GetHeight() / 2) * scale;
    }
    // Widened to 64 bits so that the difference of two extreme int arguments cannot overflow.
    if (static_cast<long long>(lifeHigh) - lifeLow <= 0) {
        life = lifeLow;
    } else {
        const double f = RandomUnit();
        life = QVCommon::TruncateToInt((1.0 - f) * lifeLow + f * lifeHigh);
    }
    // The ramp crosses 0 halfway, so a life of 1000 ms is visible for about 500 ms.
    fade.Start(1.0f, -1.0f, life);
}

void CSplashParticle::Update(int ms)
{
    age += ms;
    fade.Advance(ms);
    if (fade.value < 0.0f)
        dead = true;
}

CEffectSplash::~CEffectSplash() = default;

void CEffectSplash::ReadArguments()
{
    // Set before the checks, so unusable arguments are not read again at each update; targetCount
    // then stays 0 and nothing is born.
    initialised = true;
    if (!ownerState)
        return;
    ownerState->ResolveSize();
    ownerState->LoadResources();
    stateImage = ownerState->GetImage();
    const int arguments = ArgumentCount();
    if (arguments < 7 || (stateImage && arguments < 10))
        return;
    targetCount = ArgumentInt(1);
    scaleMin = static_cast<float>(ArgumentInt(2)) / 100.0f;
    scaleMax = static_cast<float>(ArgumentInt(3)) / 100.0f;
    lifeMin = ArgumentInt(4);
    lifeMax = ArgumentInt(5);
    particleImage = GetEffectImage(ArgumentText(6));
    if (stateImage) {
        alphaByPixel = ArgumentInt(7) == 1;
        spawnByPixel = ArgumentInt(8) == 1;
        scaleByPixel = ArgumentInt(9) == 1;
        if (arguments == 11)
            alphaFactor = static_cast<float>(ArgumentInt(10)) / 255.0f;
    } else if (arguments == 8) {
        alphaFactor = static_cast<float>(ArgumentInt(7)) / 255.0f;
    }
    // Halving comes before the cap: 500 asked for at level 1 becomes 250, then 200.
    if (EffectPerformanceLevel() <= 1)
        targetCount /= 2;
    targetCount = std::min(targetCount, kMaxParticles);
}

void CEffectSplash::Spawn()
{
    if (!ownerState || m_count >= kMaxParticles)
        return;
    const CTransformParams &place = ownerState->GetTransform();
    float x = place.x, y = place.y;
    float low = scaleMin, high = scaleMax, alpha = alphaFactor;
    if (stateImage) {
        int px = 0, py = 0;
        // No point found means no birth in this try.
        if (!stateImage->GetRandomPoint(&px, &py, QVCommon::CSpriteImage::HitAnyAlpha, true))
            return;
        // Red 51 gives a = 0.2: such a pixel lets about one birth in five through, and turns a
        // scale range of 0.5 to 1.0 into 0.1 to 0.2.
        const float a = static_cast<float>(stateImage->GetPixel(px, py).r) / 255.0f;
        if (spawnByPixel && a < RandomUnit())
            return;
        if (alphaByPixel)
            alpha *= a;
        if (scaleByPixel) {
            low *= a;
            high *= a;
        }
        x += static_cast<float>(px);
        y += static_cast<float>(py);
    } else {
        int px = 0, py = 0;
        QVCommon::RandomPoint(0, 0, ownerState->GetWidth(), ownerState->GetHeight(), &px, &py);
        // Turns the offset in the box by the state's angle: at 90 degrees the point (10, 0) lands
        // at (0, 10) from the state's position.
        const float turn = place.angle * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(turn), s = std::sin(turn);
        x += static_cast<float>(px) * c - static_cast<float>(py) * s;
        y += static_cast<float>(px) * s + static_cast<float>(py) * c;
    }
    m_particles[m_count++] =
        std::make_unique<CSplashParticle>(x, y, particleImage, low, high, lifeMin, lifeMax, alpha);
}

void CEffectSplash::UpdateParticles(int ms)
{
    const int period = ArgumentInt(0);
    counter = counter >= period ? 1 : counter + 1;
    for (int i = 0; i < m_count; ++i)
        m_particles[i]->Update(ms);
    for (int i = 0; i < m_count;) {
        if (m_particles[i]->dead) {
            // The last living particle fills the gap, so order is not kept. The index stays,
            // because the particle moved in has yet to be checked.
            m_particles[i] = std::move(m_particles[m_count - 1]);
            --m_count;
        } else {
            ++i;
        }
    }
    // One try per missing particle: points that are not found and dark
    // pixels that turn a birth down wait for the next update.
    for (int tries = targetCount - m_count; tries > 0 && m_count < targetCount; --tries)
        Spawn();
}

void CEffectSplash::Update(int ms)
{
    CEffectLogicBase::Update(ms);
    if (EffectPerformanceLevel() <= 0)
        return;
    if (!initialised)
        ReadArguments();
    UpdateParticles(ms);
}

void CEffectSplash::Restart()
{
    // Arguments and the warm-up flag survive a restart; only the particles go.
    CEffectLogicBase::Restart();
    for (int i = 0; i < m_count; ++i)
        m_particles[i].reset();
    m_count = 0;
}

void CEffectSplash::Draw(QVCommon::Graphics *g)
{
    if (EffectPerformanceLevel() <= 0)
        return;
    if (!initialised)
        ReadArguments();
    WarmUpOnce(warmedUp, kPrewarmSteps, kPrewarmStepMs, [this](int ms) { Update(ms); });
    if (!g || m_count == 0 || !m_particles[0]->image)
        return;
    // All particles share particleImage, so the first one's picture serves the whole batch.
    QVCommon::CSpriteImage *batch = m_particles[0]->image;
    const bool cells = batch->GetColumns() > 1 || batch->GetRows() > 1;
    batch->BeginBatch(g);
    for (int i = 0; i < m_count; ++i) {
        const CSplashParticle &particle = *m_particles[i];
        QVCommon::Rect source(0, 0, batch->GetWidth(), batch->GetHeight());
        // A picture with several cells is animated by the particle's own age, so neighbours show
        // different cells.
        if (cells)
            source = batch->GetAnimCelRect(particle.age);
        batch->BatchAddQuad(g, static_cast<float>(source.x), static_cast<float>(source.y),
                            static_cast<float>(source.x + source.width), static_cast<float>(source.y + source.height),
                            particle.x, particle.y, 0.0f, particle.scale, particle.alphaFactor * particle.fade.value,
                            false, false, 0.0f, 0.0f);
    }
    batch->EndBatch(g);
}

} // namespace QVGame
