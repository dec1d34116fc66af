/*
 * Keeps a fixed pool of sparkles that rise, spin, fade in and fade out. Emit fills the slot at
 * count, Update removes the expired and ages the rest, and DrawSparkles puts the live ones in one
 * batch. Emit does not set active, and an Update while it is false discards everything.
 */
#include "framework/game/effects/CSparkleSystem.h"

#include "framework/common/sprites/CSpriteImage.h"

#include "framework/common/util/random_and_platform.h"
#include "framework/game/effects/effect_random.h"

#include <algorithm>

namespace QVGame {

namespace {

constexpr float kFullAlpha = 225.0f;
// Sparkles shrink towards this share of their size as they fade out.
constexpr float kLastScale = 0.1f;

} // namespace

CSparkleSystem::CSparkleSystem(int capacity) : particles(static_cast<size_t>(std::max(capacity, 0))) {}

// A full pool ignores the call. Lives run from 1 to 4 seconds, and sizes from 0.30 to 0.99 also
// set the rise, so a sparkle of size 0.5 climbs 25 per second.
void CSparkleSystem::Emit(float x, float y)
{
    if (count >= Capacity())
        return;
    CSparkleParticle &particle = particles[count];
    particle = CSparkleParticle();
    particle.x = x;
    particle.y = y;
    particle.life = particle.timeLeft = 1.0f + 3.0f * RandomUnit();
    particle.angle = 360.0f * RandomUnit();
    particle.spin = 50.0f + 30.0f * RandomUnit();
    particle.red = particle.green = particle.blue = 255.0f;
    particle.size = static_cast<float>(30 + QVCommon::Random() % 70) / 100.0f;
    particle.scaleX = particle.scaleY = particle.baseScale = particle.size;
    particle.speedY = -50.0f * particle.size;
    ++count;
}

// Order is not kept: the last live sparkle fills the gap. The index must be below count.
void CSparkleSystem::Remove(int index)
{
    particles[index] = particles[count - 1];
    --count;
}

void CSparkleSystem::Update(float seconds)
{
    if (!active) {
        count = 0;
        return;
    }
    const int before = count;
    // The particle moved into a freed place waits for the next pass.
    for (int i = 0; i < count; ++i) {
        if (particles[i].timeLeft <= 0.0f)
            Remove(i);
    }
    // Only a pool that has just run empty switches itself off; one still waiting for its first
    // sparkle stays active.
    if (before > 0 && count == 0)
        active = false;
    for (int i = 0; i < count; ++i) {
        CSparkleParticle &particle = particles[i];
        particle.x += seconds * particle.speedX;
        particle.y += seconds * particle.speedY;
        particle.timeLeft -= seconds;
        particle.angle += particle.spin * seconds;
        // e falls from 1 to 0 over the life. At 0.8 alpha is 112.5, between 0.6 and 0.4 it keeps
        // its last value, and at 0.2 it is 112.5 again, with a size of 0.5 shrunk to 0.3.
        const float e = particle.life > 0.0f ? particle.timeLeft / particle.life : 0.0f;
        if (e > 0.6f) {
            particle.alpha = kFullAlpha * (1.0f - e) / 0.4f;
        } else if (e < 0.4f) {
            const float g = e / 0.4f;
            particle.alpha = kFullAlpha * g;
            particle.scaleX = particle.scaleY = particle.baseScale * g + kLastScale * (1.0f - g);
        }
    }
}

// The image is used unchecked, so it must not be null.
void DrawSparkles(const CSparkleSystem &emitter, QVCommon::CSpriteImage *image, QVCommon::Graphics *g)
{
    const float width = static_cast<float>(image->GetWidth()), height = static_cast<float>(image->GetHeight());
    image->BeginBatch(g);
    for (int i = 0; i < emitter.count; ++i) {
        const CSparkleParticle &particle = emitter.particles[i];
        image->BatchAddQuad(g, 0.0f, 0.0f, width, height, particle.x, particle.y, particle.angle, particle.scaleX,
                            particle.alpha / 255.0f, false, false, 0.0f, 0.0f);
    }
    image->EndBatch(g);
}

} // namespace QVGame
