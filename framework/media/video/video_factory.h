#pragma once
// The program's top layer installs the video manager and the video sprites
// into the core's media factory before start-up: the sprite manager then
// makes the manager (four decoding workers) with itself, advances it every
// frame and deletes it at shut-down.
namespace QVCommon {

struct MediaFactory;
class VideoClipManager;

// Sets the factory's video entries; the others stay as they are.
void AddVideoToMediaFactory(MediaFactory &factory);

// Makes the one video manager with 4 workers (replacing one made before).
void CreateVideoManagerForSprites();
// The manager the video sprites use; null before CreateVideoManagerForSprites.
VideoClipManager *GetSpriteVideoManager();

} // namespace QVCommon
