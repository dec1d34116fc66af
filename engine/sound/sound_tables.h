#pragma once
// The attenuation and pan tables of the sound object, in hundredths of a
// decibel: a volume percentage becomes a steep logarithmic attenuation, a pan
// of -100..100 a balance of -10000..10000.

// Volume 0..100 (values outside are clamped): -10000 for 0, -12 for 100.
int soundAttenuation(int volume);
// Pan -100 (left) .. 100 (right), clamped: -10000 full left, 0 centre, 10000 full right.
int soundPanValue(int pan);
