#pragma once
// Numbers from data files can lie beyond what an int
// holds: conversions to int saturate instead of overflowing.
namespace QVCommon {

// Truncated toward zero, saturated at the int limits; NaN gives 0.
int TruncateToInt(double value);

} // namespace QVCommon
