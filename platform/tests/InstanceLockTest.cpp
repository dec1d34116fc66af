/*
 * Checks a lock shared between processes by forking a child that takes it while the parent probes
 * it and tries to take it too. Two pipes keep them in step: the child reports after each action
 * and waits for a byte before the next, so every check in the parent meets a known lock state. A
 * separate test covers a lock file that cannot be created.
 */
#include "platform/instance_lock.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

// A second process that holds the lock refuses us only while it holds it.
TEST(InstanceLock, RefusedOnlyWhileAnotherProcessHoldsIt)
{
    testsupport::TempDir dir;
    std::string path = (dir / "Game-lock").string();
    ASSERT_TRUE(platform::probeInstanceLock(path)); // nobody holds it; the probe leaves it free
    ASSERT_TRUE(platform::probeInstanceLock(path));

    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::InstanceLock lock(path);
        char status = lock.tryTake() == platform::InstanceLock::Result::Taken ? 'T' : 'F';
        (void)!write(toParent[1], &status, 1);
        char go = 0;
        (void)!read(toChild[0], &go, 1); // hold until told
        lock.release();
        (void)!write(toParent[1], "R", 1);
        (void)!read(toChild[0], &go, 1);
        // Leaves without unwinding, so the forked copies of dir and of the test runner's state are
        // not torn down a second time in the child.
        _exit(0);
    }
    char reply = 0;
    ASSERT_EQ(read(toParent[0], &reply, 1), 1);
    ASSERT_EQ(reply, 'T');

    EXPECT_FALSE(platform::probeInstanceLock(path));
    platform::InstanceLock mine(path);
    EXPECT_EQ(mine.tryTake(), platform::InstanceLock::Result::HeldElsewhere);
    EXPECT_FALSE(mine.isHeld());

    ASSERT_EQ(write(toChild[1], "g", 1), 1);
    ASSERT_EQ(read(toParent[0], &reply, 1), 1);
    // The child is still alive here, blocked in its last read, so the lock is free because of
    // release() and not because its holder exited.
    EXPECT_TRUE(platform::probeInstanceLock(path)); // released: the next copy may start
    ASSERT_EQ(write(toChild[1], "g", 1), 1);

    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(InstanceLock, LockFileThatCannotBeMadeRefusesNobody)
{
    testsupport::TempDir dir;
    std::string path = (dir / "missing/folder/lock").string();
    platform::InstanceLock lock(path);
    EXPECT_EQ(lock.tryTake(), platform::InstanceLock::Result::Unavailable);
    EXPECT_TRUE(platform::probeInstanceLock(path));
}
