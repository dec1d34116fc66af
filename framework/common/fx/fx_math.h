#pragma once
// Numbers of the effects. Those from data files can lie beyond what an int
// holds: conversions to int saturate instead of overflowing.
namespace QVCommon {

// Pi as the particle systems turn degrees into radians.
inline constexpr float kFxPi = 3.1415927f;

// Truncated toward zero, saturated at the int limits; NaN gives 0.
int TruncateToInt(double value);

} // namespace QVCommon
