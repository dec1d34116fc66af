#pragma once
// While nobody touches the game, the frames it presents keep the process
// within a share of one core. A software renderer spends tens of
// milliseconds of its threads on a screen that moves all over (the main
// menu), and the loop draws as fast as the renderer allows; so a frame that
// shows something new is held back (drawn without pixels, not presented)
// until the time the last presented one cost, divided by the share, has
// passed since it. Any input brings every frame back at once, for a
// second: a player's pointer and clicks are never held.
#include <cstdint>

class KPresentPacer {
public:
    // What the program chose for the windows it opens: the share of one
    // core the whole process may take while idle; 0, the default, holds nothing.
    static void setIdleBudget(double coreShare);
    static double idleBudget();

    // The player did something (input of any kind) at this time.
    void noteActivity(int64_t nowUs);
    // Whether a frame that shows something new is held back at this time.
    bool holds(int64_t nowUs, double budget) const;
    // A frame was presented at this time, the process having used this much
    // CPU time by then: the next may come once the interval's CPU time,
    // spread at the budget's share, has passed.
    void presented(int64_t nowUs, double processCpuSeconds, double budget);

    // A second without input is idle; the longest hold keeps four frames a second.
    static constexpr int64_t kActiveUs = 1000000;
    static constexpr int64_t kLongestHoldUs = 250000;

private:
    bool m_activitySeen = false;
    int64_t m_lastActivityUs = 0;
    bool m_presentedOnce = false;
    int64_t m_lastPresentUs = 0;
    double m_lastCpuSeconds = 0.0;
    int64_t m_holdUs = 0;
};
