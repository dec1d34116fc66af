#pragma once
// The single-instance lock: a lock file that a copy of the program takes
// without waiting. Start-up only tests it (take and release at once), so a
// second copy is refused only while another process holds it at that instant.
#include <string>

namespace platform {

class InstanceLock {
public:
    explicit InstanceLock(std::string path);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    enum class Result { Taken, HeldElsewhere, Unavailable };
    // Creates the file when missing and takes it without waiting.
    // Unavailable: the file cannot be created or locked at all.
    Result tryTake();
    // Releases and closes; nothing when not held.
    void release();
    bool isHeld() const { return m_fd >= 0; }

private:
    std::string m_path;
    int m_fd = -1;
};

// Take and release at once: true unless another process holds the lock now.
// A lock file that cannot be made refuses nobody.
bool probeInstanceLock(const std::string &path);

} // namespace platform
