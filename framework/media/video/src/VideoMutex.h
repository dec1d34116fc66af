#pragma once
// The video layer's locks. A mutex may be taken again by the thread that holds
// it: a worker that holds a clip's mutex takes it again when a backend's seek
// restarts the clip. Waits have no time limit.
#include <mutex>

namespace QVCommon {

class VideoMutex {
public:
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

// A scoped lock whose holder releases it explicitly on every normal path; a
// lock still held when its scope ends (an early return, an exception) is
// released by the destructor, which logs that it had to.
class VideoMutexLock {
public:
    explicit VideoMutexLock(VideoMutex *mutex, bool logScopeUnlock = true);
    ~VideoMutexLock();
    VideoMutexLock(const VideoMutexLock &) = delete;
    VideoMutexLock &operator=(const VideoMutexLock &) = delete;

    // Takes the mutex; false (and nothing happens) when this lock already
    // holds one or the mutex is null.
    bool acquire(VideoMutex *mutex);
    // Lets the held mutex go; false when nothing is held.
    bool release();

private:
    VideoMutex *m_held = nullptr;
    bool m_logScopeUnlock;
};

} // namespace QVCommon
