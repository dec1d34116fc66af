/*
 * Makes sprites and draws pictures for the minigames from picture ids, pixel positions and an
 * opacity. The two sprite makers build on one another and hand back a raw pointer made with new,
 * while the pictures come from the shared sprite manager. The drawing helpers change the Graphics
 * state and put it back before they return, so later drawing is not tinted or additive.
 */
#include "game/minigames/common/minigame_sprites.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/geometry.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"

namespace Game {

namespace {

constexpr int kSpritesAdditiveMode = 1;
constexpr int kSpritesNormalMode = 0;

} // namespace

QVCommon::CFxSprite *MakeMinigameSprite(const std::wstring &image, int x, int y, float alpha, bool additive)
{
    auto *sprite = new QVCommon::CFxSprite(image, additive);
    sprite->SetPosition(x, y);
    sprite->SetAlpha(alpha);
    return sprite;
}

QVCommon::CFxSprite *MakeCentredSprite(const std::wstring &image, int x, int y, float alpha)
{
    QVCommon::CFxSprite *sprite = MakeMinigameSprite(image, x, y, alpha);
    // The pivot is worked out in whole pixels, so a picture 101 wide gets its pivot at 50. The
    // position stays (x, y) and now refers to that pivot.
    sprite->SetCenter(sprite->GetWidth() / 2, sprite->GetHeight() / 2);
    return sprite;
}

QVCommon::CSpriteImage *MinigamePicture(const std::wstring &image)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    return sprites ? sprites->GetImageSprite(image, true, true) : nullptr;
}

void DrawPictureCentred(QVCommon::Graphics *g, QVCommon::CSpriteImage *picture, int x, int y)
{
    if (!g || !picture || !picture->IsReady())
        return;
    picture->DrawXY(g, x - picture->GetWidth() / 2, y - picture->GetHeight() / 2);
}

void DrawGlowCentred(QVCommon::Graphics *g, QVCommon::CSpriteImage *picture, int x, int y, float alpha)
{
    if (!g)
        return;
    g->SetColorizeImages(true);
    // The cast drops the fraction: an alpha of 0.5 gives 127. An alpha outside 0 to 1 is not
    // clamped here.
    g->SetColor(QVCommon::Color(255, 255, 255, static_cast<int>(alpha * 255.0f)));
    g->SetDrawMode(kSpritesAdditiveMode);
    DrawPictureCentred(g, picture, x, y);
    // Reached also when DrawPictureCentred skipped a picture that is null or not ready, so the
    // mode is put back either way.
    g->SetDrawMode(kSpritesNormalMode);
    g->SetColorizeImages(false);
}

void DrawMinigameBack(QVCommon::Graphics *g, QVCommon::CSpriteImage *back, int alpha)
{
    if (!g || !back || !back->IsReady())
        return;
    g->SetColorizeImages(true);
    g->SetColor(QVCommon::Color(255, 255, 255, alpha));
    back->DrawXY(g, 0, 0);
    g->SetColorizeImages(false);
}

void FadeSprite(QVCommon::CFxSprite *sprite, float alpha, int ms)
{
    if (sprite)
        sprite->RunAction(new QVCommon::FxSpriteActionFadeTo(alpha, ms));
}

bool SpriteActionOver(const QVCommon::CFxSprite &sprite)
{
    // A sprite without an action counts as over, so a caller can wait on one that was never
    // animated.
    return !sprite.GetAction() || sprite.IsActionDone();
}

QVCommon::Point TruncatedPosition(const QVCommon::CFxSprite &sprite)
{
    float x = 0.0f, y = 0.0f;
    sprite.GetPosition(&x, &y);
    return {QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y)};
}

} // namespace Game
