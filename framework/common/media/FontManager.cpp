#include "framework/common/media/FontManager.h"

#include "framework/common/media/QvFontDidor.h"

namespace QVCommon {

FontRef FontManager::GetFont(const std::wstring &path, const std::wstring &variant, bool *created)
{
    return m_cache.Lookup(path, variant, created, [&] {
        return !path.empty() && path[0] == L'!' ? CreateEmptyFont() : CreateFontFromFile(path);
    });
}

CFontBase *FontManager::CreateFontFromFile(const std::wstring &path)
{
    return new QvFontDidor(path);
}

CFontBase *FontManager::CreateEmptyFont()
{
    return new QvFontDidor();
}

} // namespace QVCommon
