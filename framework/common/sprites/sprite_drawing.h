#pragma once
// Small drawings over image sprites and the drawing context: one moment of
// a card flip between two sprites, and a fill of the whole logical screen.
#include "framework/common/graphics/geometry.h"

namespace QVCommon {

class CSpriteImage;
class Graphics;

// During the first half the "from" sprite narrows to its vertical centre
// line, during the second the "to" sprite widens from it. The caller sets
// colour and colourising beforehand for a faded flip.
void DrawSpriteFlip(Graphics *g, CSpriteImage *toSprite, CSpriteImage *fromSprite, const Point &toPosition,
                    const Point &fromPosition, int timeMs, int durationMs);
// The same flip told by the time left: while more than half of fullMs
// remains the first sprite narrows, then the second widens.
void DrawImageCrossFade(Graphics *g, CSpriteImage *first, CSpriteImage *second, const Point &firstPosition,
                        const Point &secondPosition, int remainingMs, int fullMs);
// The horizontal span [left, right) of a sprite at x, w wide, folded by p
// (0 full width, 1 a line at its centre).
void FlipSpan(int x, int width, float p, int *left, int *right);
void FillScreen(Graphics *g, const Color &colour);

} // namespace QVCommon
