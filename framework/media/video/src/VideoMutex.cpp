/*
 * Tracks which mutex a scope holds, so that it is unlocked exactly once.
 */
#include "framework/media/video/src/VideoMutex.h"

#include "framework/media/video/src/VideoLog.h"

namespace QVCommon {

VideoMutexLock::VideoMutexLock(VideoMutex *mutex, bool logScopeUnlock) : m_logScopeUnlock(logScopeUnlock)
{
    acquire(mutex);
}

VideoMutexLock::~VideoMutexLock()
{
    // After an explicit release this returns false, so the line is logged only when the scope
    // ended with the mutex still held.
    if (release() && m_logScopeUnlock)
        videoLog("A mutex has been scope-unlocked automatically!");
}

bool VideoMutexLock::acquire(VideoMutex *mutex)
{
    if (m_held || !mutex)
        return false;
    mutex->lock();
    m_held = mutex;
    return true;
}

bool VideoMutexLock::release()
{
    if (!m_held)
        return false;
    m_held->unlock();
    m_held = nullptr;
    return true;
}

} // namespace QVCommon
