/*
 * Holds an flock on a file for as long as m_fd is open; the file itself stays behind after
 * release.
 */
#include "platform/instance_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace platform {

InstanceLock::InstanceLock(std::string path) : m_path(std::move(path)) {}

InstanceLock::~InstanceLock()
{
    release();
}

InstanceLock::Result InstanceLock::tryTake()
{
    if (m_fd >= 0)
        return Result::Taken;
    // O_CLOEXEC matters because a started program inheriting the descriptor would keep the lock
    // alive.
    int fd = open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return Result::Unavailable;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may overwrite errno.
        bool held = errno == EWOULDBLOCK;
        close(fd);
        return held ? Result::HeldElsewhere : Result::Unavailable;
    }
    m_fd = fd;
    return Result::Taken;
}

void InstanceLock::release()
{
    if (m_fd < 0)
        return;
    flock(m_fd, LOCK_UN);
    close(m_fd);
    m_fd = -1;
}

bool probeInstanceLock(const std::string &path)
{
    InstanceLock lock(path);
    return lock.tryTake() != InstanceLock::Result::HeldElsewhere;
}

} // namespace platform
