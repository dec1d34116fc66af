#pragma once
// The small drawing pieces the game's minigames share: their sprites made
// from a picture id at a place and opacity, pictures drawn centred on a
// point, and highlights drawn additively.
#include <string>

namespace QVCommon {
class CFxSprite;
class CSpriteImage;
class Graphics;
struct Point;
} // namespace QVCommon

namespace Game {

// Its top-left corner at (x, y).
QVCommon::CFxSprite *MakeMinigameSprite(const std::wstring &image, int x, int y, float alpha, bool additive = false);
// Its pivot at the picture's centre, which stands at (x, y).
QVCommon::CFxSprite *MakeCentredSprite(const std::wstring &image, int x, int y, float alpha);
// A picture the sprite manager keeps (null while it cannot be had).
QVCommon::CSpriteImage *MinigamePicture(const std::wstring &image);
// Nothing for a null picture.
void DrawPictureCentred(QVCommon::Graphics *g, QVCommon::CSpriteImage *picture, int x, int y);
// The picture added to what lies below, with the colour's alpha.
void DrawGlowCentred(QVCommon::Graphics *g, QVCommon::CSpriteImage *picture, int x, int y, float alpha);
// A back picture at (0, 0) at the game's opacity (alpha 0 .. 255); nothing
// while the picture cannot be had.
void DrawMinigameBack(QVCommon::Graphics *g, QVCommon::CSpriteImage *back, int alpha);
// A fade of the sprite's opacity to alpha over ms.
void FadeSprite(QVCommon::CFxSprite *sprite, float alpha, int ms);
// The sprite's action has ended, or it has none.
bool SpriteActionOver(const QVCommon::CFxSprite &sprite);
// The sprite's position, truncated to whole pixels.
QVCommon::Point TruncatedPosition(const QVCommon::CFxSprite &sprite);

} // namespace Game
