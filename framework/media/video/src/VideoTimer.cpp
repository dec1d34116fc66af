#include "framework/media/video/src/VideoTimer.h"

namespace QVCommon {

void VideoTimer::update(float seconds)
{
    if (!m_paused)
        m_time = m_time + m_speed * seconds;
}

} // namespace QVCommon
