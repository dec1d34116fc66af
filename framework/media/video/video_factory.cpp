/*
 * Holds the one video manager and fills the media factory's entries for making, updating and
 * deleting it and for making video sprites. All of them work on the same g_videoManager, which is
 * null before creation, after deletion and when creation failed.
 */
#include "framework/media/video/video_factory.h"

#include "engine/core/log.h"
#include "framework/common/media/media_factory.h"
#include "framework/media/video/CSpriteVideo.h"
#include "framework/media/video/src/VideoClipManager.h"
#include "framework/media/video/src/VideoException.h"

#include <memory>

namespace QVCommon {

namespace {

constexpr int kWorkers = 4;

std::unique_ptr<VideoClipManager> g_videoManager;

} // namespace

void CreateVideoManagerForSprites()
{
    // The old manager goes first, so two never exist together and a failed creation leaves null.
    g_videoManager.reset();
    try {
        g_videoManager = std::make_unique<VideoClipManager>(kWorkers);
    } catch (const _VideoGenericException &e) {
        logMessage("[Video] No video manager: %s", e.describeError().c_str());
    }
}

VideoClipManager *GetSpriteVideoManager()
{
    return g_videoManager.get();
}

void AddVideoToMediaFactory(MediaFactory &factory)
{
    factory.createVideoManager = &CreateVideoManagerForSprites;
    factory.updateVideoManager = [](float seconds) {
        if (g_videoManager)
            g_videoManager->update(seconds);
    };
    factory.deleteVideoManager = [] { g_videoManager.reset(); };
    // The sprite is not kept here; whoever calls the entry receives the bare pointer.
    factory.makeVideoSprite = [](bool hq, const std::wstring &name, const std::wstring &clip,
                                 bool looped) -> CSpriteVideoBase * { return new CSpriteVideo(hq, name, clip, looped); };
}

} // namespace QVCommon
