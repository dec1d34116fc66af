#pragma once
// What a video sprite tells its user about the clip: it started (ran and was
// drawn), looped, completed. Every call passes the clip id: the movie
// resource id, or the clip file's name without its extension.
#include <string>

namespace QVCommon {

class ISpriteVideoListener {
public:
    virtual ~ISpriteVideoListener() = default;
    virtual void OnVideoCompleted(const std::wstring &clipId) = 0;
    virtual void OnVideoStarted(const std::wstring &clipId) { (void)clipId; }
    virtual void OnVideoLooped(const std::wstring &clipId) { (void)clipId; }
    // For the listeners' own use: the sprite never calls it.
    virtual void OnVideoStopped(const std::wstring &clipId) { (void)clipId; }
};

} // namespace QVCommon
