#pragma once
// Numbers from data files can lie beyond what an int
// holds: conversions to int saturate instead of overflowing.
#include "engine/core/truncate_to_int.h"

namespace QVCommon {

// Truncated toward zero, saturated at the int limits; NaN gives 0.
inline int TruncateToInt(double value)
{
    return truncateToInt(value);
}

} // namespace QVCommon
