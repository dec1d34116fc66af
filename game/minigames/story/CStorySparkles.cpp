/*
 * Flies a burst of particles from given source points to spots around a target rectangle. Sources
 * are added first; Launch then fills parallel lists with one entry per source and starts the
 * flight. Update counts clocks and fades, while Draw works out each particle's place from those
 * clocks and writes it back to positions, where Update looks for the first particle's arrival.
 * SetState leads only from idle to flying to finished, so an object serves for one burst.
 */
#include "game/minigames/story/CStorySparkles.h"

#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/minigame/MinigameBase.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/minigame_services.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

namespace Game {

namespace {

constexpr int kSparklesAdditive = 1;
constexpr int kSparklesNormal = 0;

QVCommon::Vector2 SparkleMidpoint(const QVCommon::Vector2 &a, const QVCommon::Vector2 &b)
{
    return {(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f};
}

// Counts a fade timer down; below 1 it ends and its flag clears.
void CountSparkleFade(int &timer, std::vector<bool>::reference flag, int ms)
{
    if (timer > 0)
        timer -= ms;
    if (timer < 1) {
        timer = 0;
        // A std::vector<bool> hands out a proxy for its element: flag is passed by value, yet this
        // writes to the vector.
        flag = false;
    }
}

} // namespace

CStorySparkles::CStorySparkles(QVGame::MinigameBase &owner, const QVCommon::Rect &targetRect)
    : target(targetRect), m_owner(owner), m_image(MinigamePicture(kImage))
{
}

CStorySparkles::~CStorySparkles()
{
    UnloadMinigameImage(kImage);
}

void CStorySparkles::AddSource(float x, float y)
{
    // Draw reads the other lists at the index of each position, so every source has to be added
    // before Launch fills them.
    positions.emplace_back(x, y);
}

void CStorySparkles::Launch(int burstMs)
{
    delays.clear();
    targets.clear();
    startOffsets.clear();
    flightClocks.clear();
    paths.clear();
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        delays.push_back(QVCommon::Random() % kMaxDelayMs);
        // Remainders of 0 to 19 spread the ends around the target's middle: for a 10 by 10 target
        // at 600, 700 they fall on x 595 to 614 and y 704 to 723.
        const int tx = target.x + target.width / 2 - 10 + QVCommon::Random() % 20;
        const int ty = target.y + target.height / 2 - 1 + QVCommon::Random() % 20;
        const QVCommon::Vector2 source = positions[static_cast<size_t>(i)];
        const QVCommon::Vector2 end(static_cast<float>(tx), static_cast<float>(ty));
        const QVCommon::Vector2 middle = SparkleMidpoint(source, end);
        // The source is copied into the path because Draw overwrites positions. From 0, 0 to 400,
        // 0 the two inner points are 100, 0 and 300, 0.
        paths.push_back({middle, SparkleMidpoint(middle, source), SparkleMidpoint(middle, end), source});
        fadingIn.push_back(false);
        fadingOut.push_back(false);
        fadeIn.push_back(kFadeMs);
        fadeOut.push_back(kFadeMs);
        startOffsets.push_back(i * kStartStepMs);
        // This is what the burst leaves after the staggered starts. With a step of 20 ms, say, 60
        // particles and 3200 ms, the last one starts at 1180 ms and each clock begins at 2000.
        flightClocks.push_back(burstMs - kStartStepMs * count);
        targets.push_back(end);
    }
    SetState(kFlying, burstMs);
}

void CStorySparkles::SetState(int kind, int time)
{
    if (state == kIdle && kind == kFlying) {
        state = kFlying;
        remaining = total = time;
        fadingIn.assign(fadingIn.size(), true);
    } else if (state == kFlying && kind == kFinished) {
        state = kFinished;
        remaining = total = 0;
    }
}

void CStorySparkles::Update(int ms)
{
    if (remaining > 0)
        remaining = std::max(0, remaining - ms);
    for (size_t i = 0; i < fadingIn.size(); ++i)
        if (fadingIn[i])
            CountSparkleFade(fadeIn[i], fadingIn[i], ms);
    for (size_t i = 0; i < fadingOut.size(); ++i) {
        // In the burst's last kFadeMs the particles fade out together, wherever they are on their
        // way.
        if (state == kFlying && remaining <= kFadeMs)
            fadingOut[i] = true;
        if (fadingOut[i])
            CountSparkleFade(fadeOut[i], fadingOut[i], ms);
    }
    for (size_t i = 0; i < startOffsets.size(); ++i) {
        if (startOffsets[i] > 0)
            startOffsets[i] = std::max(0, startOffsets[i] - ms);
        // A clock stands still until its particle's start offset is used up.
        if (startOffsets[i] == 0)
            flightClocks[i] -= ms;
    }
    // Only the first particle is watched, and the flag lets the sound play once. Its position
    // comes from Draw, so an undrawn burst makes no arrival sound on the way.
    if (arrivalPending && state == kFlying && !targets.empty()) {
        const int x = static_cast<int>(positions[0].x);
        const int y = static_cast<int>(positions[0].y);
        if (std::fabs(x - targets[0].x) < kArrivalDistance && std::fabs(y - targets[0].y) < kArrivalDistance) {
            arrivalPending = false;
            m_owner.PlaySoundAt(L"s_15_mg_found_in", x);
        }
    }
    if (remaining == 0 && state == kFlying)
        SetState(kFinished, 0);
}

float CStorySparkles::ParticleAlpha(size_t i, float alpha) const
{
    // Fading out wins when both flags are set.
    if (fadingOut[i])
        return static_cast<float>(fadeOut[i]) / kFadeMs;
    if (fadingIn[i])
        return 1.0f - static_cast<float>(fadeIn[i]) / kFadeMs;
    return alpha;
}

QVCommon::Vector2 CStorySparkles::FlightPoint(size_t i, float t) const
{
    const QVCommon::Vector2 &s = paths[i][3];
    const QVCommon::Vector2 &end = targets[i];
    const float length = std::hypot(end.x - s.x, end.y - s.y);
    // A particle that starts on its target has no side to curve to: it
    // keeps to the straight line.
    QVCommon::Vector2 normal;
    if (length > 0.0f)
        normal = {(s.y - end.y) / length, (end.x - s.x) / length};
    // The control points are pushed to opposite sides, which bends the path into an S. From 0, 0
    // to 400, 0 the normal is 0, 1, so they are 100, kCurve and 300, -kCurve; at t = 0.5 the
    // particle crosses the straight line at 200, 0.
    const QVCommon::Vector2 c1(paths[i][1].x + kCurve * normal.x, paths[i][1].y + kCurve * normal.y);
    const QVCommon::Vector2 c2(paths[i][2].x - kCurve * normal.x, paths[i][2].y - kCurve * normal.y);
    const float u = 1.0f - t;
    const float a = u * u * u, b = 3.0f * t * u * u, c = 3.0f * t * t * u, d = t * t * t;
    return {a * s.x + b * c1.x + c * c2.x + d * end.x, a * s.y + b * c1.y + c * c2.y + d * end.y};
}

void CStorySparkles::Draw(QVCommon::Graphics *g, float alpha)
{
    if (state == kFinished || !g)
        return;
    g->SetColorizeImages(true);
    g->SetDrawMode(kSparklesAdditive);
    // Without a ready picture the loop still runs and moves the particles, so the arrival sound
    // does not depend on the image.
    const bool drawable = m_image && m_image->IsReady();
    if (drawable)
        m_image->BeginBatch(g);
    const float width = drawable ? static_cast<float>(m_image->GetWidth()) : 0.0f;
    const float height = drawable ? static_cast<float>(m_image->GetHeight()) : 0.0f;
    const int flight = FlightMs();
    const int started = total - kStartStepMs * Count();
    for (size_t i = 0; i < positions.size(); ++i) {
        // The size grows with x, from 0.4 at -300 to 1.0 at 300; in flight it is blended towards 1
        // as the particle nears its end.
        const float s0 = 0.4f + 0.6f * (positions[i].x + 300.0f) / 600.0f;
        if (state == kFlying && startOffsets[i] != 0)
            continue;
        const float a = ParticleAlpha(i, alpha);
        g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>(a * 255.0f)));
        float scale = s0;
        if (state == kFlying) {
            // started equals the first value of each clock, so elapsed is the time since this
            // particle's own start. It waits out its delay at the source and is no longer drawn
            // once its flight is over.
            const int elapsed = started - flightClocks[i];
            const int delay = delays[i];
            if (elapsed >= delay + flight)
                continue;
            const float t = elapsed < delay ? 0.0f : static_cast<float>(elapsed - delay) / flight;
            scale = (1.0f - t) * s0 + t;
            positions[i] = FlightPoint(i, t);
        }
        if (drawable)
            m_image->BatchAddQuad(g, 0.0f, 0.0f, width, height, positions[i].x - width / 2.0f,
                                  positions[i].y - height / 2.0f, 0.0f, scale, a, false, false, 0.0f, 0.0f);
    }
    if (drawable)
        m_image->EndBatch(g);
    g->SetDrawMode(kSparklesNormal);
    g->SetColorizeImages(false);
}

} // namespace Game
