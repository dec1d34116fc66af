#pragma once
// The "CgBI" PNG variant: a 4-byte CgBI chunk before the image data, the image
// data a raw deflate stream (no zlib header), channels stored blue-green-red,
// colours premultiplied by alpha. libpng does not read it, so the stream is
// rewritten as a standard PNG first and the pixels are mended after decoding.
#include "engine/image/KImageData.h"

#include <cstddef>
#include <vector>

enum class CgbiScan { kStandard, kCgbi, kBroken };

// Looks for the CgBI chunk; for a CgBI file fills standard with an equivalent
// standard PNG. Broken CgBI data is logged.
CgbiScan rewriteCgbiPng(const unsigned char *data, size_t size, std::vector<unsigned char> &standard);

// Swaps red and blue and, with alpha, undoes the premultiplication.
void restoreCgbiPixels(KImageData &image);
