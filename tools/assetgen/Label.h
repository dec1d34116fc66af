#pragma once
// Text drawn onto placeholder pictures with FreeType and DejaVu Sans, so that
// every picture shows its resource id on screen.
#include "tools/assetgen/Raster.h"

#include <string>

namespace assetgen {

// The TrueType file labels are set in.
extern const char *const kLabelFontPath;

// Width in pixels of text set at pixelSize; -1 when the font cannot be loaded.
int textWidth(const std::string &text, int pixelSize);

// Draws text with its top-left corner at (x, y). Only colour channels change:
// the picture's alpha stays, so labels never alter hit areas.
bool drawText(Raster &r, const std::string &text, int x, int y, int pixelSize, Rgba colour);

// Centres text in the picture at the largest size up to maxSize that fits its
// width less a margin; nothing is drawn below a legible size. The colour is
// black or white, whichever stands out from background.
bool drawCentredLabel(Raster &r, const std::string &text, int maxSize, Rgba background);

// Writes text small in the bottom-left corner, for pictures the game writes
// its own words over; nothing on a picture too small to hold it.
bool drawCornerTag(Raster &r, const std::string &text, Rgba background);

} // namespace assetgen
