/*
 * Drives the counter with hand-made millisecond times, so the measured rate and its label can be
 * checked exactly.
 */
#include "framework/common/app/FpsCounter.h"

#include <gtest/gtest.h>

using QVCommon::FpsCounter;

TEST(FpsCounter, FirstTickStartsAndLaterIntervalsMeasure)
{
    FpsCounter counter(L"DrawFPS");
    counter.Tick(500); // starts the interval, counts nothing
    EXPECT_EQ(counter.start, 500);
    EXPECT_EQ(counter.count, 0);
    for (int t = 510; t <= 1500; t += 10)
        counter.Tick(t); // 100 ticks, the last exactly 1000 ms after the start
    EXPECT_EQ(counter.value, 0);
    EXPECT_EQ(counter.count, 100);
    counter.Tick(1520); // 1020 ms: 100 ticks in 1020 ms
    // An interval closes only once more than 1000 ms have passed: 100 * 1000 / 1020 is 98. The
    // closing tick counts towards the next interval.
    EXPECT_EQ(counter.value, 98);
    EXPECT_EQ(counter.start, 1520);
    EXPECT_EQ(counter.count, 1);
}

TEST(FpsCounter, LabelPadsTheValueAndShowsADashForNone)
{
    FpsCounter counter(L"Update  FPS");
    EXPECT_EQ(counter.GetLabel(), L"Update  FPS: - Hz");
    counter.value = 60;
    // Padded to three places; longer values are shown whole.
    EXPECT_EQ(counter.GetLabel(), L"Update  FPS:  60 Hz");
    counter.value = 1234;
    EXPECT_EQ(counter.GetLabel(), L"Update  FPS: 1234 Hz");
}
