#pragma once
// The colour and geometry changes the image manager applies to pixel arrays
// (pixel words with red in bits 0-7 and alpha in bits 24-31, rows top first).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace QVCommon {

// Multiplies the channels: c0 into bits 16-23, c1 into 8-15, c2 into 0-7 and
// c3 into the alpha. Values up to 255 scale by value / 256; when any value is
// above 255 every channel scales by value / 255, limited to 255.
void ColorizePixels(uint32_t *pixels, size_t count, const int colour[4]);

// Left-right and top-bottom flips.
void MirrorPixelsX(uint32_t *pixels, int width, int height);
void MirrorPixelsY(uint32_t *pixels, int width, int height);

// Turns the hue of every pixel by offset steps of a 256-step circle (any
// offset wraps onto it); grey pixels and alpha stay.
void ShiftHuePixels(uint32_t *pixels, size_t count, int offset);

// A copy turned by 90 (a quarter to the left), 180 or 270 degrees; false for
// any other angle (out untouched). A quarter turn swaps width and height.
bool RotatePixels(const uint32_t *pixels, int width, int height, int degrees, std::vector<uint32_t> &out,
                  int &outWidth, int &outHeight);

} // namespace QVCommon
