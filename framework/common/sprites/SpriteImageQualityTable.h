#pragma once
// The limits of the sprites on this platform (the desktop).
namespace QVCommon {

class SpriteImageQualityTable {
public:
    enum Entry {
        ImageIdleLimit = 0,        // ms, image and frame-animation sprites
        FontIdleLimit = 1,         // ms
        VideoIdleLimit = 2,        // ms
        RenderTargetIdleLimit = 3, // ms
        FileImagesHq = 4,          // 1: image sprites made from files are high quality
        MaxResourceLevel = 5,      // highest resource "level" that may be loaded
        EntryCount
    };

    // 0 for an entry the platform's table does not hold.
    static int Get(int entry);
    static bool HqByDefault() { return Get(FileImagesHq) == 1; }
};

} // namespace QVCommon
