#pragma once
// The font cache: one shared font per (path, variant), handed out as counted
// handles and deleted by the purge once nothing counts on it.
#include "framework/common/media/CFontBase.h"
#include "framework/common/media/SharedCache.h"

#include <string>

namespace QVCommon {

using FontRef = SharedItemRef<CFontBase>;

class FontManager {
public:
    FontManager() = default;
    virtual ~FontManager() = default;

    // The shared font of the key; created tells whether the entry is new. A
    // path beginning with "!" gives an empty font and reads nothing.
    FontRef GetFont(const std::wstring &path, const std::wstring &variant, bool *created = nullptr);
    // Deletes the fonts nothing counts on (every font with all).
    void PurgeUnused(bool all) { m_cache.PurgeUnused(all); }
    size_t GetEntryCount() const { return m_cache.GetEntryCount(); }

    // A font over the file; a file that did not load shows through the
    // font's own operations, not here.
    virtual CFontBase *CreateFontFromFile(const std::wstring &path);
    virtual CFontBase *CreateEmptyFont();

private:
    SharedCache<CFontBase> m_cache;
};

} // namespace QVCommon
