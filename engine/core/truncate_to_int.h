#pragma once
// Positions, sizes and times worked out from data files can lie beyond what
// an int holds, and converting such a float to int is undefined: every such
// conversion saturates instead.

// Truncated toward zero, saturated at the int limits; NaN gives 0.
int truncateToInt(double value);
