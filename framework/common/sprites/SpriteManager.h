#pragma once
// The registry of sprites. Not built yet: it holds no sprites and no videos.
namespace QVCommon {

class SpriteManager {
public:
    virtual ~SpriteManager() = default;

    void PurgeIdleSprites() {}
    void UnloadAllSprites() {}
    void Update() {}
    void UpdateTimers(int step) { (void)step; }
    void UpdateVideos(float step) { (void)step; }
};

} // namespace QVCommon
