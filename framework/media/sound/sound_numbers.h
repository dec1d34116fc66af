#pragma once
// Volumes and pans are computed in floating point from data and handed to the
// instances as whole numbers: truncated toward zero and held to the range the
// engine works in, so that no value from a file can overflow its arithmetic.
namespace QVCommon {

// The value truncated toward zero and clamped to [low, high]; NaN gives low.
inline int TruncateToRange(double value, int low, int high)
{
    if (!(value > low))
        return low;
    if (value >= high)
        return high;
    return static_cast<int>(value);
}

inline int InstanceVolume(double volume)
{
    return TruncateToRange(volume, 0, 100);
}

// -100 (left) to 100 (right) from -1.0 to 1.0.
inline int InstancePan(double pan)
{
    return TruncateToRange(pan * 100.0, -100, 100);
}

} // namespace QVCommon
