/*
 * Draws one moment of a horizontal flip as two textured triangles, and fills the screen with a
 * colour. The cross-fade turns time left into time elapsed and passes it to the flip, which
 * chooses a sprite, works out its fold and gets the screen edges from the span function. Nothing
 * is kept between calls.
 */
#include "framework/common/sprites/sprite_drawing.h"

#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"

namespace QVCommon {

void FlipSpan(int x, int width, float p, int *left, int *right)
{
    // Both edges move linearly towards this centre: x 100, width 40 and p 0.5 give centre 120,
    // left 110 and right 130.
    const int centre = x + width / 2;
    *left = TruncateToInt(static_cast<float>(x) * (1.0f - p) + static_cast<float>(centre) * p);
    *right = TruncateToInt(static_cast<float>(x + width) * (1.0f - p) + static_cast<float>(centre) * p);
}

void DrawSpriteFlip(Graphics *g, CSpriteImage *toSprite, CSpriteImage *fromSprite, const Point &toPosition,
                    const Point &fromPosition, int timeMs, int durationMs)
{
    const int half = durationMs / 2;
    // The midpoint itself still belongs to the old sprite, with p at 1. Of 400 ms, times 100 and
    // 300 both give p 0.5, on different sprites.
    const bool second = timeMs > half;
    CSpriteImage *sprite = second ? toSprite : fromSprite;
    const Point &at = second ? toPosition : fromPosition;
    if (!g || !sprite)
        return;
    // A zero half lands on the full width of whichever sprite shows.
    float p = 0.0f;
    if (half > 0)
        p = second ? 1.0f - static_cast<float>(timeMs - half) / static_cast<float>(half)
                   : static_cast<float>(timeMs) / static_cast<float>(half);
    int left = 0, right = 0;
    FlipSpan(at.x, sprite->GetWidth(), p, &left, &right);
    const float l = static_cast<float>(left), r = static_cast<float>(right);
    const float top = static_cast<float>(at.y), bottom = static_cast<float>(at.y + sprite->GetHeight());
    const uint32_t white = 0xFFFFFFFFu;
    // Texture coordinates stay 0 to 1 whatever the span, so the whole picture is squeezed, not
    // cropped.
    const TexturedTriangle triangles[2] = {
        {{{l, top, 0.0f, 0.0f, white}, {r, top, 1.0f, 0.0f, white}, {l, bottom, 0.0f, 1.0f, white}}},
        {{{l, bottom, 0.0f, 1.0f, white}, {r, top, 1.0f, 0.0f, white}, {r, bottom, 1.0f, 1.0f, white}}},
    };
    sprite->DrawPolyTex(g, triangles, 2, false);
}

void DrawImageCrossFade(Graphics *g, CSpriteImage *first, CSpriteImage *second, const Point &firstPosition,
                        const Point &secondPosition, int remainingMs, int fullMs)
{
    // Exactly half the time left is the second half's start: a line either way.
    DrawSpriteFlip(g, second, first, secondPosition, firstPosition, fullMs - remainingMs, fullMs);
}

void FillScreen(Graphics *g, const Color &colour)
{
    QvAppBaseDidor *application = GetAppBase();
    if (!g || !application)
        return;
    g->SetColor(colour);
    g->FillRect(0, 0, application->GetScreenWidth(), application->GetScreenHeight());
}

} // namespace QVCommon
