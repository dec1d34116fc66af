#pragma once
// Positions, sizes and times worked out from data files can lie beyond what
// an int holds, and converting such a float to int is undefined: every such
// conversion saturates instead.
#include <cmath>
#include <limits>

// Truncated toward zero, saturated at the int limits; NaN gives 0. Inline:
// every blit of the drawing context converts its place.
inline int truncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}
