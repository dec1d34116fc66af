#pragma once
// What object states ask of their image sprite and video player: loading and
// releasing the sprite, its name and cell size, pixel hit tests and random
// points, drawing a cell through a transform, and whether a video is ready.
#include <string>

namespace QVCommon {
class CSpriteImage;
class Graphics;
class QvTransform;
} // namespace QVCommon

namespace QVGame {

class CVideoPlayerBase;

// The sprite of an image resource, or null when the image cannot be loaded.
QVCommon::CSpriteImage *LoadStateImage(const std::wstring &resourceId);
// Lets the sprite's image go, finding the sprite again by name (it may be gone).
void ReleaseStateImage(QVCommon::CSpriteImage *image);
std::wstring StateImageName(QVCommon::CSpriteImage *image);
// One cell of the image: its size divided by the columns and rows.
void StateImageCellSize(QVCommon::CSpriteImage *image, int &width, int &height);
// Whether the image has more than one cell.
bool IsStateImageMultiCell(QVCommon::CSpriteImage *image);
// The pixel test of a state point (mode 0 alpha, 2 fully opaque); a multi-cell
// image tests the cell of the time.
bool StateImageHitTest(QVCommon::CSpriteImage *image, int x, int y, int mode, int time);
bool StateImageRandomPoint(QVCommon::CSpriteImage *image, int &x, int &y, int mode);
// The whole image, or the cell of the time, through the transform.
void DrawStateImage(QVCommon::CSpriteImage *image, QVCommon::Graphics *g, QVCommon::QvTransform *transform, int time);
// Lets the sprite manager unload the image and the video at its next purge.
void MarkStateMediaIdle(QVCommon::CSpriteImage *image, CVideoPlayerBase *player);
// Whether the player's video sprite can show frames.
bool IsStateVideoReady(CVideoPlayerBase *player);
// The test of the video's current frame: 0 alpha of at least 2, 1 inside the
// frame, 2 fully opaque (a frame without alpha counts as opaque).
bool StateVideoHitTest(CVideoPlayerBase *player, int x, int y, int mode);

} // namespace QVGame
