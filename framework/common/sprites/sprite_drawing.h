#pragma once
// Two small drawings over image sprites and the drawing context: one moment
// of a card flip between two sprites, and a fill of the whole logical screen.
#include "framework/common/graphics/geometry.h"

namespace QVCommon {

class CSpriteImage;
class Graphics;

// During the first half the "from" sprite narrows to its vertical centre
// line, during the second the "to" sprite widens from it. The caller sets
// colour and colourising beforehand for a faded flip.
void DrawSpriteFlip(Graphics *g, CSpriteImage *toSprite, CSpriteImage *fromSprite, const Point &toPosition,
                    const Point &fromPosition, int timeMs, int durationMs);
// The horizontal span [left, right) of a sprite at x, w wide, folded by p
// (0 full width, 1 a line at its centre).
void FlipSpan(int x, int width, float p, int *left, int *right);
void FillScreen(Graphics *g, const Color &colour);

} // namespace QVCommon
