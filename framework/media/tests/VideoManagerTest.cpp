// The clip manager: workers, choosing the backend, default queue length, the
// order in which clips are served, and closing a clip a worker is decoding.
#include "framework/media/tests/VideoFixtures.h"
#include "framework/media/tests/VideoLogCapture.h"
#include "framework/media/video/src/VideoClipManager.h"
#include "framework/media/video/src/VideoException.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

using namespace QVCommon;

namespace {

std::vector<uint8_t> bytesOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A memory source described by any text.
class DescribedSource : public VideoMemoryFileDataSource {
public:
    DescribedSource(std::string description, const std::string &file)
        : VideoMemoryFileDataSource(file, bytesOf(file)), m_description(std::move(description))
    {
    }
    std::string describeSource() override { return m_description; }

private:
    std::string m_description;
};

// A memory source whose reads from other threads wait while its gate is
// closed, so a worker can be held inside a decode. It starts closed: the
// thread that made it reads the header, and a worker cannot fill its whole
// queue (and stop reading) before the test holds it.
class GatedSource : public VideoMemoryFileDataSource {
public:
    explicit GatedSource(const std::string &file) : VideoMemoryFileDataSource(file, bytesOf(file)) {}
    int read(void *buffer, int count) override
    {
        if (std::this_thread::get_id() != m_maker) {
            std::unique_lock<std::mutex> lock(m_mutex);
            ++m_waiting;
            m_changed.wait(lock, [this] { return m_open; });
            --m_waiting;
        }
        return VideoMemoryFileDataSource::read(buffer, count);
    }
    void setOpen(bool open)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = open;
        m_changed.notify_all();
    }
    int waiting()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_waiting;
    }

private:
    const std::thread::id m_maker = std::this_thread::get_id();
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_waiting = 0;
};

void waitUntil(const std::function<bool()> &condition)
{
    for (int i = 0; i < 5000 && !condition(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(condition());
}

} // namespace

TEST(VideoClipManager, NeedsAWorkerAndLogsItsBanner)
{
    VideoLogCapture log;
    try {
        VideoClipManager none(0);
        FAIL() << "no exception";
    } catch (const _VideoGenericException &e) {
        EXPECT_EQ(e.getMessageText(), "Unable to create VideoClipManager, at least one worker thread is reqired");
    }
    EXPECT_EQ(getVideoClipManager(), nullptr);
    {
        VideoClipManager one(1);
        EXPECT_EQ(getVideoClipManager(), &one);
        EXPECT_EQ(one.getWorkerCount(), 1);
        one.closeClip(nullptr);
    }
    EXPECT_EQ(getVideoClipManager(), nullptr);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0].rfind("Initializing video playback library (1.1)\n  - libtheora version: ", 0), 0u);
    EXPECT_NE(log.lines()[0].find("\n  - using WebM library.\n------------------------------------"),
              std::string::npos);
}

TEST(VideoClipManager, ChoosesTheBackendByTheExactEnding)
{
    VideoLogCapture log;
    VideoClipManager manager(1);
    const std::string webm = videoFixture("vp8.webm");
    VideoClip *clip = manager.openClip(new DescribedSource("MEM:" + webm, webm), VF_RGBX, 0);
    EXPECT_STREQ(clip->getBackendName(), "WebM");
    EXPECT_EQ(clip->getFrameQueue()->getSize(), 8); // 0 precached frames means 8
    EXPECT_NE(clip->getFrameQueue()->getFrontFrameIfReady(), nullptr); // decoded while opening
    EXPECT_TRUE(log.contains("Creating video from data source! : MEM:" + webm + " [8 precached frames]."));
    manager.closeClip(clip);
    EXPECT_EQ(manager.getClipCount(), 0);
    EXPECT_TRUE(log.contains("Destroying video clip: MEM:" + webm));

    // A WebM file under these names goes to the Theora backend, which refuses it.
    for (const char *description : {"clip.WEBM", ".webm"})
        EXPECT_THROW(manager.openClip(new DescribedSource(description, webm), VF_RGBX), _VideoGenericException)
            << description;
    const std::string ogv = videoFixture("theora.ogv");
    clip = manager.openClip(new DescribedSource(ogv, ogv), VF_RGBX, 3);
    EXPECT_STREQ(clip->getBackendName(), "Theora");
    EXPECT_EQ(clip->getFrameQueue()->getSize(), 3);
    EXPECT_EQ(manager.getClipCount(), 1);
}

TEST(VideoClipManager, ServesTheClipWithFewestFramesAndClosesOnlyWhenTheWorkerIsDone)
{
    VideoLogCapture log;
    VideoClipManager manager(1);
    // The worker is held inside a decode of a WebM clip (every frame is a read).
    auto *gate = new GatedSource(videoFixture("vp8.webm"));
    VideoClip *held = manager.openClip(gate, VF_RGBX, 8);
    waitUntil([&] { return gate->waiting() == 1; });
    const std::string path = videoFixture("long.ogv");
    VideoClip *first = manager.openClip(new VideoFileDataSource(path), VF_RGBX, 8);
    VideoClip *second = manager.openClip(new VideoFileDataSource(path), VF_RGBX, 8);
    VideoWorkerThread other(&manager); // never started: only a name for assignments
    EXPECT_EQ(manager.chooseClipToDecode(&other), first); // equal stock: the earlier clip
    EXPECT_EQ(manager.chooseClipToDecode(&other), second); // the first is busy now
    EXPECT_EQ(manager.chooseClipToDecode(&other), nullptr);
    first->setAssignedWorker(nullptr);
    second->setAssignedWorker(nullptr);

    // Paused with 4 of 8 frames: priority 8, after a playing clip with 7.
    for (int i = 0; i < 3; ++i)
        first->decodeOneFrame();
    first->pause();
    for (int i = 0; i < 6; ++i)
        second->decodeOneFrame();
    EXPECT_EQ(first->getUrgency(), 8);
    EXPECT_EQ(second->getUrgency(), 7);
    EXPECT_EQ(manager.chooseClipToDecode(&other), second);
    second->setAssignedWorker(nullptr);

    // A clip decoded to its end has nothing in stock, yet is not chosen.
    while (second->decodeOneFrame())
        second->getFrameQueue()->pop(8);
    second->getFrameQueue()->pop(8);
    EXPECT_EQ(second->getUrgency(), 0);
    EXPECT_EQ(manager.chooseClipToDecode(&other), first);
    first->setAssignedWorker(nullptr);

    // Closing the held clip waits for its worker.
    std::thread closer([&] { manager.closeClip(held); });
    waitUntil([&] { return log.contains(" - Waiting for WorkerThread to finish decoding in order to destroy"); });
    gate->setOpen(true);
    closer.join();
    EXPECT_EQ(manager.getClipCount(), 2);
    EXPECT_EQ(log.count(" - Waiting for WorkerThread to finish decoding in order to destroy"), 1);
    EXPECT_EQ(log.count(" - WorkerThread done, destroying..."), 1);
}

TEST(VideoClipManager, WorkersWaitWhileNoClipHasAnythingToDecode)
{
    VideoLogCapture quiet;
    VideoClipManager manager(4);
    VideoClip *clip = manager.openClip(new VideoFileDataSource(videoFixture("long.ogv")), VF_RGBX, 4);
    clip->pause();
    waitUntil([&] { return clip->getFrameQueue()->countReadyFrames() == 4; });
    // A paused clip with its queue full: the workers wake at most every
    // tenth of a second instead of trying the clip again every millisecond.
    const long before = manager.getChoiceCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LE(manager.getChoiceCount() - before, 4 * 5);

    // A shown frame frees a queue frame: a worker fills it again.
    clip->play();
    clip->takeDueFrame();
    clip->returnShownFrame();
    waitUntil([&] { return clip->getFrameQueue()->countReadyFrames() == 4; });
    manager.closeClip(clip);
}

// Each clip uses the manager that opened it, not the one made last.
TEST(VideoClipManager, ClipsReachTheManagerThatOpenedThem)
{
    VideoLogCapture quiet;
    struct Factory : VideoAudioInterfaceFactory {
        int made = 0;
        VideoAudioInterface *makeAudioOutput(VideoClip *, int, int) override
        {
            ++made;
            return nullptr;
        }
    } factory;
    VideoClipManager first(1);
    first.setAudioInterfaceFactory(&factory);
    VideoClipManager second(1);
    ASSERT_EQ(getVideoClipManager(), &second);
    VideoClip *clip = first.openClip(new VideoFileDataSource(videoFixture("theora_sound.ogv")), VF_RGBX);
    EXPECT_EQ(factory.made, 1);
    first.closeClip(clip);
}
