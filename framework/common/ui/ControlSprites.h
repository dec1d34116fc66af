#pragma once
// The sprites the UI controls draw with, from the one sprite manager. A
// control that goes lets the data of its sprites go; the sprites themselves
// stay registered for the whole run.
#include <string>

namespace QVCommon {

class CSpriteFont;
class CSpriteImage;
class ISprite;

// The image sprite of a resource id, loaded; null without a sprite manager.
CSpriteImage *GetControlImage(const std::wstring &resourceId);
// The font sprite of a font id; null without a sprite manager.
CSpriteFont *GetControlFont(const std::wstring &fontId);
// The sprite registered under the sprite's name unloads. Nothing for null or
// once the sprite manager, and with it every sprite, has gone.
void UnloadControlSprite(ISprite *sprite);

} // namespace QVCommon
