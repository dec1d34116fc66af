#pragma once
// How the UI controls get, measure, hit-test and draw their image sprites.
// The controls keep the sprite manager's image sprites; these functions do
// for them what the image sprite's own drawing and hit-test operations do
// (the picture is the image resource of the sprite's name), so that the
// controls call nothing else of the sprite.
//
// Every function takes a null sprite, or one whose picture cannot be had,
// and then draws nothing, hits nothing and measures 0.
#include <string>

namespace QVCommon {

class CImageBase;
class CSpriteImage;
class Graphics;
class QvTransform;
struct Rect;

// The image sprite of a resource id, loaded; null without a sprite manager.
CSpriteImage *GetControlImage(const std::wstring &resourceId);
// The sprite lets its picture go; it loads again when next used. Nothing
// once the sprite manager (and with it every sprite) has gone.
void UnloadControlImage(CSpriteImage *sprite);
// Whether the sprite's picture can be had.
bool IsControlImageReady(CSpriteImage *sprite);
int ControlImageWidth(CSpriteImage *sprite);
int ControlImageHeight(CSpriteImage *sprite);
// The point in image pixels: mode 1 inside the bounds, 0 on any alpha, 2 on
// full alpha.
bool HitTestControlImage(CSpriteImage *sprite, int x, int y, int mode);

void DrawControlImageXY(Graphics *g, CSpriteImage *sprite, int x, int y);
void DrawControlImageStretched(Graphics *g, CSpriteImage *sprite, int x, int y, int width, int height);
void DrawControlImageSrcXY(Graphics *g, CSpriteImage *sprite, int x, int y, const Rect &source);
void DrawControlImageWhole(Graphics *g, CSpriteImage *sprite, float x, float y);
// The whole image centred on the transformed point (x, y): smoothed when the
// transform rotates or scales, pixel-exact otherwise.
void DrawControlImageTransform(Graphics *g, CSpriteImage *sprite, QvTransform &transform, float x, float y);

} // namespace QVCommon
