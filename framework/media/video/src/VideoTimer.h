#pragma once
// A clip's clock in seconds, with the number of times it wrapped through a
// looping clip. The main thread advances it every frame while a worker may
// set it during a seek: every change is one atomic step, and an advance that
// meets a seek made meanwhile is taken again from the time sought, so a seek
// is never overwritten.
#include <atomic>
#include <cstdint>

namespace QVCommon {

class VideoTimer {
public:
    // The time and the wraps, read together.
    // Aligned as one word so every compiler swaps it in a single instruction.
    struct alignas(8) Reading {
        float time = 0.0f;
        int32_t passes = 0;
    };

    virtual ~VideoTimer() = default;
    virtual float getTime() const { return m_clock.load().time; }
    // Advances by speed x seconds unless paused.
    virtual void update(float seconds);
    virtual void pause() { m_paused = true; }
    virtual void play() { m_paused = false; }
    virtual bool isPaused() const { return m_paused; }
    virtual void stop() {}
    virtual void setSpeed(float speed) { m_speed = speed; }
    virtual float getSpeed() const { return m_speed; }
    // Sets the time; the wraps stay.
    virtual void seek(float time);

    Reading read() const { return m_clock.load(); }
    int getPasses() const { return m_clock.load().passes; }
    // Sets the time and forgets the wraps (a seek or restart of the clip).
    void reset(float time) { m_clock.store({time, 0}); }
    // Moves from the reading to the next one, unless the clock changed since
    // it was read; false then, and the caller reads again.
    bool replace(Reading from, Reading to) { return m_clock.compare_exchange_strong(from, to); }

private:
    std::atomic<Reading> m_clock{Reading{}};
    std::atomic<float> m_speed{1.0f};
    std::atomic<bool> m_paused{false};
};

} // namespace QVCommon
