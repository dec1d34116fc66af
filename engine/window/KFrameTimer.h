#pragma once
// Frame pacing and frame-time measurement of the window's presents.
#include <cstdint>
#include <functional>

class KFrameTimer {
public:
    static constexpr int kHistory = 8;
    static constexpr int32_t kLongestFrameMs = 2000;

    // Forgets the last present and every measured frame.
    void reset();
    bool hasLastPresent() const { return m_lastPresent >= 0; }
    int32_t lastPresent() const { return m_lastPresent; }

    // How long the frame must last for `rate` presents per second; the fractional
    // milliseconds carried from earlier frames keep the average period at 1000 / rate.
    // The carry stays within one period either way.
    int32_t pacingTarget(int rate) const;
    void paced(int rate, int32_t elapsedMs);
    // The cap for `rate` presents per second (none for 0 or less, or before a
    // first present): sleeps through `sleepAndRead`, which sleeps 1 ms and
    // reads the clock, until the frame has lasted its share. Returns the time
    // the frame ends at.
    int32_t pace(int rate, int32_t nowMs, const std::function<int32_t()> &sleepAndRead);

    // A present at `nowMs`: records the time since the last one (0 after a reset).
    void record(int32_t nowMs);
    // Average of the recent frame times; 1000/60 while nothing above 0 is measured.
    double frameTime() const;

private:
    int32_t m_lastPresent = -1;
    float m_remainder = 0.0f;
    double m_times[kHistory] = {};
    int m_count = 0;
    double m_average = 0.0;
};
