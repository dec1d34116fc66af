#include "framework/common/media/FontManager.h"

namespace QVCommon {

FontRef FontManager::GetFont(const std::wstring &path, const std::wstring &variant, bool *created)
{
    return m_cache.Lookup(path, variant, created, [&] {
        return !path.empty() && path[0] == L'!' ? CreateEmptyFont() : CreateFontFromFile(path);
    });
}

// The font class over the engine's text faces is not built yet: until it is,
// no font can be made and every font resource fails to load.
CFontBase *FontManager::CreateFontFromFile(const std::wstring &)
{
    return nullptr;
}

CFontBase *FontManager::CreateEmptyFont()
{
    return nullptr;
}

} // namespace QVCommon
