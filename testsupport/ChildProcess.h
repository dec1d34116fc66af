#pragma once
// Waiting for a program a test started with fork and exec, never for ever.
#include <sys/types.h>

namespace testsupport {

// Waits up to ms for the child to end; true with its wait status when it did.
bool waitForChild(pid_t child, int ms, int &status);

// The child's exit status (128 + the signal when a signal ended it); a child
// still running after ms is killed and gives 124.
int exitStatusWithin(pid_t child, int ms);

} // namespace testsupport
