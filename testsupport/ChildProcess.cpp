/*
 * Polls for a child's end in steps of 20 ms, so a hanging program cannot hang its test.
 */
#include "testsupport/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>

namespace testsupport {

// True means the child has been reaped and must not be waited for again.
bool waitForChild(pid_t child, int ms, int &status)
{
    for (int waited = 0; waited < ms; waited += 20) {
        if (waitpid(child, &status, WNOHANG) == child)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

int exitStatusWithin(pid_t child, int ms)
{
    int status = 0;
    if (waitForChild(child, ms, status))
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    kill(child, SIGKILL);
    // Reaps the killed child so no zombie stays behind.
    waitpid(child, &status, 0);
    return 124;
}

} // namespace testsupport
