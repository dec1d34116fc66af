#pragma once
// The contrast of two colours by their relative luminance (1 to 21): text
// reads well from 4.5 on.
#include "tools/assetgen/Raster.h"

#include <algorithm>
#include <cmath>

inline double relativeLuminance(assetgen::Rgba c)
{
    auto channel = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

inline double contrastRatio(assetgen::Rgba a, assetgen::Rgba b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
