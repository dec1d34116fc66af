// The idle pacing of presents: how long a new frame waits after the last
// present, from the CPU time the interval before it cost and the budget.
#include "engine/window/present_pacer.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kSecond = 1000000;

// A pacer that presented at 0 s and 1 s, the second second costing this
// much CPU time, with no input since long before.
KPresentPacer idlePacerAfter(double cpuSeconds, double budget)
{
    KPresentPacer pacer;
    pacer.noteActivity(-10 * kSecond);
    pacer.presented(0, 5.0, budget);
    pacer.presented(kSecond, 5.0 + cpuSeconds, budget);
    return pacer;
}

TEST(PresentPacer, NewFramesWaitForTheLastIntervalsCostSpreadAtTheBudget)
{
    struct Case {
        const char *what;
        double cpuSeconds;
        double budget;
        int64_t heldUntil; // after the last present
    };
    const Case cases[] = {
        {"70 ms at 40 %", 0.070, 0.4, 175000},
        {"20 ms at 50 %", 0.020, 0.5, 40000},
        {"a long load waits at most the longest hold", 3.0, 0.5, KPresentPacer::kLongestHoldUs},
        {"no CPU time", 0.0, 0.4, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const KPresentPacer pacer = idlePacerAfter(c.cpuSeconds, c.budget);
        if (c.heldUntil > 0)
            EXPECT_TRUE(pacer.holds(kSecond + c.heldUntil - 1000, c.budget));
        EXPECT_FALSE(pacer.holds(kSecond + c.heldUntil, c.budget));
    }
}

TEST(PresentPacer, NothingIsHeldWithoutABudgetBeforeAPresentOrAfterInput)
{
    KPresentPacer fresh;
    fresh.noteActivity(-10 * kSecond);
    EXPECT_FALSE(fresh.holds(0, 0.4)) << "nothing presented yet";

    KPresentPacer pacer = idlePacerAfter(0.1, 0.4);
    EXPECT_TRUE(pacer.holds(kSecond + 1000, 0.4));
    EXPECT_FALSE(pacer.holds(kSecond + 1000, 0.0)) << "no budget";

    pacer.noteActivity(kSecond);
    EXPECT_FALSE(pacer.holds(kSecond + 1000, 0.4)) << "input a moment ago";
    EXPECT_FALSE(pacer.holds(kSecond + KPresentPacer::kActiveUs - 1, 0.4));
    pacer.presented(kSecond + 900000, 5.2, 0.4);
    EXPECT_TRUE(pacer.holds(kSecond + KPresentPacer::kActiveUs + 1000, 0.4)) << "idle again a second later";
}

TEST(PresentPacer, TheBudgetIsTheProgramsChoice)
{
    EXPECT_EQ(KPresentPacer::idleBudget(), 0.0) << "nothing is held unless the program asks";
    KPresentPacer::setIdleBudget(0.45);
    EXPECT_EQ(KPresentPacer::idleBudget(), 0.45);
    KPresentPacer::setIdleBudget(-1.0);
    EXPECT_EQ(KPresentPacer::idleBudget(), 0.0);
}

} // namespace
