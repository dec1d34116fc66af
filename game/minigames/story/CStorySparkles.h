#pragma once
// The burst of sparkles that flies from a found object into its counter
// slot: every particle leaves from a point of the object 20 ms after the one
// before, hesitates a little, curves along an S-shaped cubic path to a spot
// around the slot's middle and grows from its size by place to full size on
// the way; all fade in over the first second and out over the last. The
// first particle's arrival sounds once.
//
// States: 0 idle, 1 flying, 2 finished (nothing is drawn). Positions advance
// only when the burst is drawn.
#include "framework/common/graphics/geometry.h"

#include <array>
#include <cstddef>
#include <vector>

namespace QVCommon {
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace QVGame {
class MinigameBase;
}

namespace Game {

class CStorySparkles {
public:
    enum State { kIdle = 0, kFlying = 1, kFinished = 2 };
    static constexpr int kFadeMs = 1000;
    static constexpr int kStartStepMs = 20;
    static constexpr int kMaxDelayMs = 200;
    static constexpr int kArrivalDistance = 30;
    static constexpr float kCurve = 150.0f;
    static constexpr const wchar_t *kImage = L"IMAGE_PARTICLE_SPARKLE";

    // Sounds play through the owner; target is the slot's rectangle.
    CStorySparkles(QVGame::MinigameBase &owner, const QVCommon::Rect &target);
    // The shared sparkle picture is let go.
    ~CStorySparkles();
    CStorySparkles(const CStorySparkles &) = delete;
    CStorySparkles &operator=(const CStorySparkles &) = delete;

    // A particle's starting point, before the launch.
    void AddSource(float x, float y);
    // Paths, targets, delays and clocks once, then flying for total ms.
    void Launch(int total);
    // Only idle to flying and flying to finished.
    void SetState(int kind, int time);
    void Update(int ms);
    void Draw(QVCommon::Graphics *g, float alpha);

    int Count() const { return static_cast<int>(positions.size()); }
    // Flight time of a particle after its delay: the burst less the start
    // steps and the longest delay.
    int FlightMs() const { return total - kStartStepMs * Count() - kMaxDelayMs; }

    int state = kIdle;
    int remaining = 0;
    int total = 0;
    QVCommon::Rect target;
    std::vector<int> fadeIn;
    std::vector<int> fadeOut;
    std::vector<bool> fadingIn;
    std::vector<bool> fadingOut;
    std::vector<QVCommon::Vector2> positions;
    std::vector<int> delays;
    std::vector<QVCommon::Vector2> targets;
    std::vector<int> startOffsets;
    std::vector<int> flightClocks;
    // Per particle: midpoint, quarter point, three-quarter point, source.
    std::vector<std::array<QVCommon::Vector2, 4>> paths;
    bool arrivalPending = true;

private:
    // The particle's opacity by its fades; alpha when it fades neither way.
    float ParticleAlpha(std::size_t i, float alpha) const;
    // Where the particle stands at the share t of its flight.
    QVCommon::Vector2 FlightPoint(std::size_t i, float t) const;

    QVGame::MinigameBase &m_owner;
    QVCommon::CSpriteImage *m_image = nullptr;
};

} // namespace Game
