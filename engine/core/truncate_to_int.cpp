/*
 * Sorts out NaN and both limits before the cast, so 3e9 gives 2147483647 and -2.7 gives -2.
 */
#include "engine/core/truncate_to_int.h"

#include <cmath>
#include <limits>

int truncateToInt(double value)
{
    // NaN fails both comparisons below and would otherwise reach the cast.
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}
