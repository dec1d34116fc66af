#pragma once
// Cuts a line to a clip rectangle whose right and bottom edges are exclusive:
// points kept on those edges end at right - 1 and bottom - 1.
#include "framework/common/graphics/geometry.h"

namespace QVCommon {

// False when nothing of the line lies inside. The end points may come back
// swapped.
bool ClipLine(const Rect &clip, float &x1, float &y1, float &x2, float &y2);

} // namespace QVCommon
