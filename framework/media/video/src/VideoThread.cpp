/*
 * Runs execute on its own thread, with the running and woken flags guarded by one mutex and
 * signalled through one condition variable.
 */
#include "framework/media/video/src/VideoThread.h"

namespace QVCommon {

VideoThread::~VideoThread()
{
    join();
}

void VideoThread::start()
{
    {
        // Set before the thread exists; otherwise the body could see false and return at once.
        std::lock_guard<std::mutex> guard(m_flagMutex);
        m_running = true;
    }
    m_thread = std::thread([this] { execute(); });
}

bool VideoThread::isRunning() const
{
    std::lock_guard<std::mutex> guard(m_flagMutex);
    return m_running;
}

void VideoThread::join()
{
    {
        std::lock_guard<std::mutex> guard(m_flagMutex);
        m_running = false;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void VideoThread::wake()
{
    {
        std::lock_guard<std::mutex> guard(m_flagMutex);
        m_woken = true;
    }
    m_wake.notify_all();
}

void VideoThread::sleepWhileRunning(std::chrono::milliseconds time)
{
    std::unique_lock<std::mutex> guard(m_flagMutex);
    // A wake that came before the sleep is remembered in m_woken and ends it immediately.
    m_wake.wait_for(guard, time, [this] { return !m_running || m_woken; });
    m_woken = false;
}

} // namespace QVCommon
