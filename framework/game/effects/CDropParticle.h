#pragma once
// A particle that falls under a constant acceleration: x = x0 + ax t^2 / 2,
// y = y0 + ay t^2 / 2. Its clock t advances by speed x 0.1 on every update,
// whatever the update's length. "Drop" falls drops along it, "Drop_dust"
// dust (which also ages and fades).
namespace QVGame {

struct CDropParticle {
    // The clock's step per update at speed 1.
    static constexpr float kClockStep = 0.1f;
    static constexpr float kGravity = 9.8f;

    // One update's fall from the start point.
    void Fall(float clockSpeed, float startPointX, float startPointY, float ax, float ay)
    {
        t += clockSpeed * kClockStep;
        x = startPointX + ax * t * t * 0.5f;
        y = startPointY + ay * t * t * 0.5f;
    }

    float t = 0.0f;
    int age = 0;       // ms
    float life = 0.0f; // ms
    float x = -100.0f;
    float y = -100.0f;
    float startX = -100.0f;
    float startY = -100.0f;
    float speed = 1.0f;
    int alpha = 255;
};

} // namespace QVGame
