#pragma once
// Pictures of the game's in-game screens, from the one sprite manager: a
// picture whose image cannot be loaded is none, so that it is neither drawn
// nor hit.
#include <string>

namespace QVCommon {
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace Game {

// The loaded image sprite of a resource id; null when there is no sprite
// manager or the image cannot be loaded.
QVCommon::CSpriteImage *LoadedPicture(const std::wstring &resourceId);
// The same for an image file of the data folder (a path from data: the
// resolver refuses absolute paths and ones that climb out of the folder).
QVCommon::CSpriteImage *LoadedPictureFile(const std::wstring &path);

} // namespace Game
