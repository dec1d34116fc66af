#pragma once
// Plays a clip one frame at a time: the clock moves to each frame only once
// that frame is decoded, so no frame is ever late and none is dropped. Used
// by videodump and by the tests that compare decodes.
#include "framework/media/video/src/VideoClip.h"

#include <functional>

namespace videodump {

class VideoStepper {
public:
    // Waits at most timeoutSeconds for any one frame.
    explicit VideoStepper(QVCommon::VideoClip &clip, float timeoutSeconds = 10.0f);

    // Hands the next frame to use; false at the end of the clip, or when no
    // frame came in time (timedOut tells which).
    bool next(const std::function<void(const QVCommon::VideoFrame &)> &use);
    bool timedOut() const { return m_timedOut; }
    int framesShown() const { return m_shown; }

private:
    QVCommon::VideoClip &m_clip;
    float m_timeout;
    int m_shown = 0;
    bool m_timedOut = false;
};

} // namespace videodump
