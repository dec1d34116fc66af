#pragma once
// A thread whose body is a virtual operation that loops while the thread's
// running flag is set. Stopping is always orderly: join clears the flag, wakes
// a body that sleeps through sleepWhileRunning, and waits for it to return.
// Workers never sleep long, and wake at once for new work or a stop.
// The owner joins before the derived object goes away.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace QVCommon {

class VideoThread {
public:
    VideoThread() = default;
    virtual ~VideoThread();
    VideoThread(const VideoThread &) = delete;
    VideoThread &operator=(const VideoThread &) = delete;

    // Sets the running flag and starts the body on a new thread.
    void start();
    bool isRunning() const;
    // Clears the running flag and waits, without a time limit, for the body
    // to return. Does nothing for a thread that never started.
    void join();
    // Ends the body's current sleepWhileRunning early (new work has come).
    void wake();

protected:
    virtual void execute() = 0;
    // Sleeps for the time, or less when join is asked for meanwhile.
    void sleepWhileRunning(std::chrono::milliseconds time);

private:
    mutable std::mutex m_flagMutex;
    std::condition_variable m_wake;
    bool m_running = false;
    bool m_woken = false;
    std::thread m_thread;
};

} // namespace QVCommon
