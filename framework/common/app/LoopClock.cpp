/*
 * Adapts the engine's millisecond functions to LoopClock; callers of EngineClock share one
 * instance, made on the first call.
 */
#include "framework/common/app/LoopClock.h"

#include "engine/core/system.h"

namespace QVCommon {

namespace {

class EngineLoopClock : public LoopClock {
public:
    int Now() override { return getMilliseconds(); }
    void Wait(int ms) override { busyWait(ms); }
};

} // namespace

LoopClock &EngineClock()
{
    static EngineLoopClock clock;
    return clock;
}

} // namespace QVCommon
