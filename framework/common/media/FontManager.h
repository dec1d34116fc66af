#pragma once
// The font cache. Not built yet: it caches nothing, so a purge has nothing to drop.
namespace QVCommon {

class FontManager {
public:
    virtual ~FontManager() = default;
    // Drops fonts nothing references any more (every cached font with all).
    void PurgeUnused(bool all) { (void)all; }
};

} // namespace QVCommon
