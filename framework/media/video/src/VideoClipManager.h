#pragma once
// The one owner of every open clip and of a fixed pool of decoding workers.
// Each worker repeatedly takes the clip with the fewest frames in stock,
// decodes one frame of it and asks again; the main thread opens and closes
// clips, and advances their clocks once per frame.
//
// Lock order: the manager mutex may be held while a clip's queue or audio
// mutex is taken; nothing takes the manager mutex while holding a clip's.
#include "framework/media/video/src/VideoClip.h"
#include "framework/media/video/src/VideoThread.h"

#include <memory>
#include <vector>

namespace QVCommon {

class VideoClipManager;

class VideoWorkerThread : public VideoThread {
public:
    explicit VideoWorkerThread(VideoClipManager *manager) : m_manager(manager) {}
    ~VideoWorkerThread() override;

protected:
    void execute() override;

private:
    // Seeks and decodes one frame of the clip under its mutex, then gives the
    // clip back; an error stops the clip's decoding, never the worker. False
    // when nothing was decoded.
    bool decodeFrom(VideoClip *clip);

    VideoClipManager *m_manager;
};

class VideoClipManager {
public:
    static constexpr int kDefaultPrecachedFrames = 8;

    // Throws _VideoGenericException for fewer than one worker.
    explicit VideoClipManager(int workerCount);
    virtual ~VideoClipManager();
    VideoClipManager(const VideoClipManager &) = delete;
    VideoClipManager &operator=(const VideoClipManager &) = delete;

    // Opens a clip on the source (owned from here on; deleted when no clip
    // comes of it): the WebM backend for descriptions ending in ".webm", the
    // Theora one otherwise. The first frame is decoded before it returns.
    // Load errors are thrown on; 0 precached frames means 8.
    VideoClip *openClip(VideoDataSource *source, VideoOutputMode mode, int precachedFrames = 0,
                        bool powerOfTwoStride = false);
    // Waits until no worker holds the clip, then deletes it. Null does nothing.
    void closeClip(VideoClip *clip);
    // Advances every clock and hands queued sound to the outputs.
    void update(float seconds);
    // The clip that most needs a frame, now assigned to the worker; null when
    // every clip is busy or has nothing to decode.
    VideoClip *chooseClipToDecode(VideoWorkerThread *worker);
    // How often the workers have asked for work: idle workers ask rarely.
    long getChoiceCount() const { return m_choices; }

    // Idle workers look for work at once (a clip was opened, restarted or
    // sent to another frame).
    void wakeWorkers();
    int getWorkerCount() const { return static_cast<int>(m_workers.size()); }
    int getClipCount();
    // Not owned; null (the default) decodes no sound.
    void setAudioInterfaceFactory(VideoAudioInterfaceFactory *factory) { m_audioFactory = factory; }
    VideoAudioInterfaceFactory *getAudioInterfaceFactory() const { return m_audioFactory; }

private:
    void startWorkerThreads(int count);
    void stopWorkerThreads();

    std::vector<std::unique_ptr<VideoWorkerThread>> m_workers;
    std::vector<VideoClip *> m_clips;
    int m_defaultPrecachedFrames = kDefaultPrecachedFrames;
    VideoMutex m_mutex;
    VideoAudioInterfaceFactory *m_audioFactory = nullptr;
    std::atomic<long> m_choices{0};
};

// The manager made last, null when none exists. Clips reach the manager that
// opened them through their own link, not through this.
VideoClipManager *getVideoClipManager();

// The layer's version and the libraries' version texts, as logged at start.
std::string videoLibraryBanner();

} // namespace QVCommon
