#pragma once
// A value that runs linearly from one end to the other over a duration, the
// fade of a landing leaf and the life of a splash. A step that reaches or
// passes the end leaves the value at the end, so a fade never stops short of
// it however long the step; a duration of 0 keeps the starting value.
namespace QVGame {

struct CFadeRamp {
    void Start(float start, float end, int ms)
    {
        from = value = start;
        to = end;
        elapsed = 0;
        duration = ms;
    }
    void Advance(int ms)
    {
        if (duration <= 0)
            return;
        elapsed += ms;
        if (elapsed >= duration) {
            elapsed = duration;
            value = to;
            return;
        }
        const float t = static_cast<float>(elapsed) / static_cast<float>(duration);
        value = (1.0f - t) * from + t * to;
    }

    float from = 0.0f;
    float to = 0.0f;
    float value = 0.0f;
    int elapsed = 0;
    int duration = 0;
};

} // namespace QVGame
