/*
 * Finds an image sprite through the sprite manager, by resource id or by file path, makes it load,
 * and turns one that fails to load or has no width into null, so callers test only the pointer.
 */
#include "game/play/picture_sprites.h"

#include "engine/core/log.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/util/string_helpers.h"
#include "platform/fs/PathResolver.h"

namespace Game {

namespace {

QVCommon::CSpriteImage *Loaded(QVCommon::CSpriteImage *sprite)
{
    return sprite && sprite->EnsureLoaded() && sprite->GetWidth() > 0 ? sprite : nullptr;
}

} // namespace

QVCommon::CSpriteImage *LoadedPicture(const std::wstring &resourceId)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    if (!sprites || resourceId.empty())
        return nullptr;
    return Loaded(sprites->GetImageSprite(resourceId, true, true));
}

QVCommon::CSpriteImage *LoadedPictureFile(const std::wstring &path)
{
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    if (!sprites || path.empty())
        return nullptr;
    const std::string name = QVCommon::WStringToString(path);
    // The check comes before the sprite manager gets the path, so a refused one is logged and
    // never looked up.
    if (platform::fs::dataPathResolver().resolve(name).refused()) {
        logMessage("[Pictures] %s lies outside the data folder; it is not read", name.c_str());
        return nullptr;
    }
    return Loaded(sprites->GetImageSprite(path, true, false));
}

} // namespace Game
