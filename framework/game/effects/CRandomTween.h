#pragma once
// A value that wanders: it moves linearly from where it is to a random
// target in [minValue, maxValue] over a random time in [minDuration,
// maxDuration] ms, then picks the next target. A fresh tween (target 0)
// starts from a random value of its range. Speeds of rain drops and leaves,
// the wind of the leaves and the brightness of dust wander so.
namespace QVGame {

struct CRandomTween {
    // The next stretch: its time, its start (the old target) and a new target.
    void Restart();
    // A stretch that has run its time restarts.
    void Advance(int ms);

    float minValue = 0.0f;
    float maxValue = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
    float value = 0.0f;
    int elapsed = 0;
    int duration = 0;
    int minDuration = 0;
    int maxDuration = 0;
};

} // namespace QVGame
