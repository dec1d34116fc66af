/*
 * Keeps one flag, set by the signal handler and never cleared, that terminationRequested reads.
 */
#include "platform/termination_signals.h"

#include <csignal>

namespace platform {

namespace {

volatile sig_atomic_t g_requested = 0;

void recordRequest(int)
{
    g_requested = 1;
}

} // namespace

void installTerminationSignals()
{
    struct sigaction action {};
    action.sa_handler = recordRequest;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets many interrupted calls, such as read, resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool terminationRequested()
{
    return g_requested != 0;
}

} // namespace platform
