#pragma once
// The image cache. Not built yet: it caches nothing, so a purge has nothing to drop.
namespace QVCommon {

class ImageManager {
public:
    virtual ~ImageManager() = default;
    // Drops images nothing references any more (every cached image with all).
    void PurgeUnused(bool all) { (void)all; }
};

} // namespace QVCommon
