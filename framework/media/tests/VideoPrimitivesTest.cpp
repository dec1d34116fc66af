// The video layer's exception, scoped lock, thread and log.
#include "framework/media/tests/VideoLogCapture.h"
#include "framework/media/video/src/VideoException.h"
#include "framework/media/video/src/VideoMutex.h"
#include "framework/media/video/src/VideoThread.h"

#include "engine/core/log.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <atomic>
#include <stdexcept>

using namespace QVCommon;

TEST(VideoException, KeepsTheFileAfterTheSourceFolder)
{
    // The cut comes after the last src folder, with either kind of slash: the third path has two
    // and keeps only WebM/x.cpp. A path with no src folder stays whole.
    const std::pair<const char *, const char *> cases[] = {
        {"/home/me/game/framework/media/video/src/Theora/VideoClip_Theora.cpp", "Theora/VideoClip_Theora.cpp"},
        {"C:\\game\\src\\VideoClip.cpp", "VideoClip.cpp"},
        {"/usr/src/game/video/src/WebM/x.cpp", "WebM/x.cpp"},
        {"/game/video/VideoClip.cpp", "/game/video/VideoClip.cpp"},
    };
    for (const auto &[path, file] : cases)
        EXPECT_EQ(_VideoGenericException("m", "T", path, 1).getSourceFile(), file) << path;

    const _VideoGenericException full("broken header", "VideoGenericException", "/a/src/Theora/c.cpp", 42);
    EXPECT_EQ(full.describeError(), "VideoGenericException: [Theora/c.cpp:42] - broken header");
    EXPECT_EQ(full.getMessageText(), "broken header");
    // With no type and no file, only the message is left.
    EXPECT_EQ(_VideoGenericException("bare", "", "", 0).describeError(), "bare");
}

TEST(VideoMutexLock, ReleasesOnEveryPathAndLogsOnlyWhenTheScopeDoesIt)
{
    VideoLogCapture log;
    VideoMutex first, second;
    {
        VideoMutexLock empty(nullptr);
        EXPECT_FALSE(empty.release());
    }
    {
        VideoMutexLock lock(&first);
        // The refused call leaves the lock on first and never takes second, which is why acquiring
        // second succeeds further down.
        EXPECT_FALSE(lock.acquire(&second)); // already holds one
        EXPECT_TRUE(lock.release());         // the first, still held until now
        EXPECT_FALSE(lock.release());
        EXPECT_TRUE(lock.acquire(&second));
        // Released by hand, so the destructor has nothing to unlock and logs nothing.
        lock.release();
    }
    EXPECT_TRUE(log.lines().empty());

    // The throw skips any explicit release, leaving the unlock to the destructor, which reports
    // it.
    EXPECT_THROW(
        {
            VideoMutexLock lock(&first);
            throw std::runtime_error("left early");
        },
        std::runtime_error);
    EXPECT_EQ(log.count("A mutex has been scope-unlocked automatically!"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    // Released: another thread can take it now.
    std::thread([&] {
        // Were the mutex still held, this would block and the test would hang instead of failing.
        first.lock();
        first.unlock();
    }).join();
}

namespace {

class CountingThread : public VideoThread {
public:
    // Atomic because the test reads it while the thread's body is writing it.
    std::atomic<int> passes{0};
    // Joined here and not left to the base destructor: by then passes and this execute would be
    // gone while the body might still use them.
    ~CountingThread() override { join(); }

protected:
    void execute() override
    {
        while (isRunning()) {
            ++passes;
            sleepWhileRunning(std::chrono::seconds(30)); // join wakes it
        }
    }
};

} // namespace

TEST(VideoThread, JoinStopsTheBodyAfterItsCurrentPass)
{
    CountingThread thread;
    EXPECT_FALSE(thread.isRunning());
    thread.start();
    EXPECT_TRUE(thread.isRunning());
    // Without this wait, join could stop the thread before its first pass and the count would be
    // 0.
    while (thread.passes == 0)
        std::this_thread::yield();
    thread.join(); // returns long before the 30 s sleep would end
    EXPECT_FALSE(thread.isRunning());
    // Exactly one: join ends the sleep, and the loop then finds isRunning false before counting
    // again.
    EXPECT_EQ(thread.passes, 1);
    thread.join(); // a second join does nothing
}

// Without a function of its own installed, the video layer writes its lines
// to the engine's log file, not to the console.
TEST(VideoLog, DefaultsToTheLogFile)
{
    testsupport::TempDir folder;
    const auto log = folder.path() / "log.txt";
    ASSERT_NE(openLogFile(log.c_str(), "VideoLog", "test"), 0);
    // A null function selects the default output. The earlier function is kept and put back, so
    // later tests log as before.
    const QVCommon::VideoLogFunction before = QVCommon::setVideoLogFunction(nullptr);
    QVCommon::videoLog("clip finished playing");
    QVCommon::setVideoLogFunction(before);
    // Closed before reading, so that the line is in the file by then.
    closeLogFile();
    // The search starts at the colon, so whatever precedes it on the line does not matter.
    EXPECT_NE(testsupport::readFile(log).find(": clip finished playing\n"), std::string::npos);
}
