/*
 * Looks up the controls' image and font sprites in the sprite manager, asking for the manager anew
 * on each call.
 */
#include "framework/common/ui/ControlSprites.h"

#include "framework/common/sprites/SpriteManager.h"

namespace QVCommon {

CSpriteImage *GetControlImage(const std::wstring &resourceId)
{
    SpriteManager *sprites = GetSpriteManager();
    return sprites ? sprites->GetImageSprite(resourceId, true, true) : nullptr;
}

CSpriteFont *GetControlFont(const std::wstring &fontId)
{
    SpriteManager *sprites = GetSpriteManager();
    return sprites ? sprites->GetFontSprite(fontId) : nullptr;
}

void UnloadControlSprite(ISprite *sprite)
{
    SpriteManager *sprites = GetSpriteManager();
    if (!sprite || !sprites)
        return;
    // The sprite is read for its name only, so it must still be alive; what unloads is whatever is
    // registered under that name.
    if (ISprite *registered = sprites->FindSprite(sprite->GetName()))
        registered->Unload();
}

} // namespace QVCommon
