#pragma once
// The millisecond clock the main loop runs on: the engine's clock while the
// game runs, a test's own clock when the loop's timing is checked.
namespace QVCommon {

class LoopClock {
public:
    virtual ~LoopClock() = default;
    // Milliseconds of a monotonic clock; may wrap and may be 0 at the start.
    virtual int Now() = 0;
    // Returns once ms have passed (sleeping most of the time, spinning for the
    // last stretch), so that the next tick starts on time.
    virtual void Wait(int ms) = 0;
};

// getMilliseconds and busyWait of the engine.
LoopClock &EngineClock();

// A clock that moves only when the loop waits on it: game time passes tick by
// tick as fast as the machine allows (headless runs of the game in tools and
// tests).
class SteppedClock : public LoopClock {
public:
    int Now() override { return m_now; }
    void Wait(int ms) override { m_now += ms; }

private:
    int m_now = 1;
};

} // namespace QVCommon
