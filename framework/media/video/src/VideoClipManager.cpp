/*
 * Owns the open clips and the threads that decode them. Each worker loops: chooseClipToDecode
 * picks a clip and marks it as assigned under the manager mutex, decodeFrom seeks and decodes
 * under the clip's own mutex, and the assignment is cleared last. That mark keeps two workers off
 * one clip and makes closeClip wait before it deletes. openClip shows a clip to the workers only
 * after its first frame has been tried, and the destructor joins the workers before it deletes the
 * clips.
 */
#include "framework/media/video/src/VideoClipManager.h"

#include "framework/media/video/src/Theora/VideoClip_Theora.h"
#include "framework/media/video/src/VideoException.h"
#include "framework/media/video/src/VideoLog.h"
#include "framework/media/video/src/WebM/VideoClip_WebM.h"

#include <algorithm>
#include <theora/codec.h>
#include <vorbis/codec.h>

namespace QVCommon {

namespace {

std::atomic<VideoClipManager *> g_manager{nullptr};

constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 1;

bool endsInWebm(const std::string &name)
{
    static const std::string ending = ".webm";
    // The match is case-sensitive, and a name that is nothing but the ending does not count.
    return name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

} // namespace

VideoClipManager *getVideoClipManager()
{
    return g_manager;
}

std::string videoLibraryBanner()
{
    return "Initializing video playback library (" + std::to_string(kVersionMajor) + "." +
           std::to_string(kVersionMinor) + ")\n" + "  - libtheora version: " + th_version_string() + "\n" +
           "  - libvorbis version: " + vorbis_version_string() + "\n" + "  - using WebM library.\n" +
           "------------------------------------";
}

VideoWorkerThread::~VideoWorkerThread()
{
    // execute is overridden here and uses m_manager, so the thread must have ended before this
    // part of the object is destroyed.
    join();
}

void VideoWorkerThread::execute()
{
    while (isRunning()) {
        VideoClip *clip = m_manager->chooseClipToDecode(this);
        // Nothing to decode: the worker waits until a clip has work (the
        // manager or the clip wakes it) or, at the latest, a tenth of a
        // second has passed.
        if (!clip)
            sleepWhileRunning(std::chrono::milliseconds(100));
        else if (!decodeFrom(clip))
            sleepWhileRunning(std::chrono::milliseconds(1));
    }
}

bool VideoWorkerThread::decodeFrom(VideoClip *clip)
{
    bool decoded = false;
    VideoMutexLock lock(&clip->getClipMutex());
    try {
        // The seek comes first so that the frame decoded next is from the new position.
        if (clip->hasSeekPending())
            clip->performSeek();
        decoded = clip->decodeOneFrame();
    } catch (const _VideoGenericException &e) {
        // Errors are caught here because one that escaped would skip the unassignment below and
        // leave closeClip waiting for ever.
        videoLog(clip->getName() + ": " + e.describeError());
        clip->stopDecoding();
    } catch (const std::exception &e) {
        videoLog(clip->getName() + ": " + e.what());
        clip->stopDecoding();
    } catch (...) {
        videoLog(clip->getName() + ": unknown error while decoding");
        clip->stopDecoding();
    }
    lock.release();
    // The last touch: once unassigned the clip may be closed and deleted.
    clip->setAssignedWorker(nullptr);
    return decoded;
}

VideoClipManager::VideoClipManager(int workerCount)
{
    if (workerCount < 1)
        VIDEO_THROW("Unable to create VideoClipManager, at least one worker thread is reqired");
    // Set only after the check, so a constructor that throws there leaves the earlier manager in
    // place.
    g_manager = this;
    videoLog(videoLibraryBanner());
    startWorkerThreads(workerCount);
}

VideoClipManager::~VideoClipManager()
{
    // The workers go first and without the mutex: chooseClipToDecode takes it, so joining while
    // holding it could deadlock.
    stopWorkerThreads();
    VideoMutexLock lock(&m_mutex);
    for (VideoClip *clip : m_clips)
        delete clip;
    m_clips.clear();
    lock.release();
    // The pointer is cleared only if it still names this manager; one made later stays registered.
    VideoClipManager *self = this;
    g_manager.compare_exchange_strong(self, nullptr);
}

void VideoClipManager::startWorkerThreads(int count)
{
    for (int i = 0; i < count; ++i) {
        m_workers.push_back(std::make_unique<VideoWorkerThread>(this));
        m_workers.back()->start();
    }
}

void VideoClipManager::stopWorkerThreads()
{
    for (auto &worker : m_workers)
        worker->join();
    m_workers.clear();
}

VideoClip *VideoClipManager::openClip(VideoDataSource *source, VideoOutputMode mode, int precachedFrames,
                                      bool powerOfTwoStride)
{
    if (!source)
        return nullptr;
    VideoMutexLock lock(&m_mutex);
    if (precachedFrames == 0)
        precachedFrames = m_defaultPrecachedFrames;
    const std::string name = source->describeSource();
    videoLog("Creating video from data source! : " + name + " [" + std::to_string(precachedFrames) +
             " precached frames].");
    VideoClip *made = endsInWebm(name)
                          ? static_cast<VideoClip *>(
                                new (std::nothrow) VideoClip_WebM(source, mode, precachedFrames, powerOfTwoStride))
                          : new (std::nothrow) VideoClip_Theora(source, mode, precachedFrames, powerOfTwoStride);
    if (!made) {
        videoLog("Failed creating video clip: " + name);
        // No clip was built to take the source over, so it is deleted here.
        delete source;
        lock.release();
        return nullptr;
    }
    // If the load or the first decode throws, this deletes the clip and, with it, the source.
    std::unique_ptr<VideoClip> clip(made);
    clip->setManager(this);
    // The clip is not in m_clips yet, so no worker can claim it and it decodes here without the
    // clip mutex.
    clip->load();
    clip->decodeOneFrame();
    m_clips.push_back(clip.release());
    lock.release();
    // Woken after the unlock, since a worker's first step is to take the manager mutex.
    wakeWorkers();
    return made;
}

void VideoClipManager::wakeWorkers()
{
    for (auto &worker : m_workers)
        worker->wake();
}

void VideoClipManager::closeClip(VideoClip *clip)
{
    if (!clip)
        return;
    videoLog("Destroying video clip: " + clip->getName());
    VideoMutexLock lock(&m_mutex);
    bool waited = false;
    // Holding the manager mutex keeps the clip from being assigned again, while decodeFrom can
    // finish without it.
    while (clip->getAssignedWorker()) {
        if (!waited)
            videoLog(" - Waiting for WorkerThread to finish decoding in order to destroy");
        waited = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (waited)
        videoLog(" - WorkerThread done, destroying...");
    auto it = std::find(m_clips.begin(), m_clips.end(), clip);
    if (it != m_clips.end()) {
        m_clips.erase(it);
        delete clip;
    }
    lock.release();
}

void VideoClipManager::update(float seconds)
{
    VideoMutexLock lock(&m_mutex);
    for (VideoClip *clip : m_clips) {
        clip->update(seconds);
        clip->deliverQueuedAudio();
    }
    lock.release();
}

VideoClip *VideoClipManager::chooseClipToDecode(VideoWorkerThread *worker)
{
    VideoMutexLock lock(&m_mutex);
    ++m_choices;
    VideoClip *best = nullptr;
    int bestPriority = 100000;
    for (VideoClip *clip : m_clips) {
        // A clip at its end, or with its queue full, has nothing to decode:
        // choosing it would keep the workers busy for nothing, or from the
        // clips that do need frames.
        if (clip->isClaimed() || !clip->needsDecoding())
            continue;
        const int priority = clip->getUrgency();
        // A tie goes to the clip opened first: scores of 3, 1 and 1 pick the second.
        if (priority < bestPriority) {
            best = clip;
            bestPriority = priority;
        }
    }
    // Marked before the unlock, so the next worker to ask finds the clip claimed.
    if (best)
        best->setAssignedWorker(worker);
    lock.release();
    return best;
}

int VideoClipManager::getClipCount()
{
    VideoMutexLock lock(&m_mutex);
    const int count = static_cast<int>(m_clips.size());
    lock.release();
    return count;
}

} // namespace QVCommon
