#pragma once
// A clip's clock in seconds. The main thread moves it each frame; a worker
// sets it during a seek, so every field is atomic.
#include <atomic>

namespace QVCommon {

class VideoTimer {
public:
    virtual ~VideoTimer() = default;
    virtual float getTime() const { return m_time; }
    // Advances by speed x seconds unless paused.
    virtual void update(float seconds);
    virtual void pause() { m_paused = true; }
    virtual void play() { m_paused = false; }
    virtual bool isPaused() const { return m_paused; }
    virtual void stop() {}
    virtual void setSpeed(float speed) { m_speed = speed; }
    virtual float getSpeed() const { return m_speed; }
    virtual void seek(float time) { m_time = time; }

private:
    std::atomic<float> m_time{0.0f};
    std::atomic<float> m_speed{1.0f};
    std::atomic<bool> m_paused{false};
};

} // namespace QVCommon
