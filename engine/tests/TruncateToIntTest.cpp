// Whole numbers from floats that data files can drive anywhere: truncated
// toward zero inside the int range, saturated beyond it, 0 for NaN.
#include "engine/core/truncate_to_int.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

TEST(TruncateToInt, TruncatesWithinTheRangeAndSaturatesBeyondIt)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int whole;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {2147483647.0, INT_MAX},
        {2147483648.0, INT_MAX}, // the float nearest INT_MAX
        {-2147483648.0, INT_MIN},
        {-2147483649.0, INT_MIN},
        {1e30, INT_MAX},
        {-1e30, INT_MIN},
        {infinity, INT_MAX},
        {-infinity, INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(truncateToInt(c.value), c.whole) << c.value;
}
