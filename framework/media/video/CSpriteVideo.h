#pragma once
// The sprite that shows a video clip. It finds the clip's file (the platform
// folder first; without an extension ".ogv", ".webm" and ".mp4" are tried),
// opens it through the video manager, takes each frame the clip's clock makes
// due, composes alpha from the clip's mask half, uploads the frame into its
// image and draws it. The clip's sound event starts and stops with the clip;
// the listener hears when the clip has started, looped and completed.
//
// Loaded, a clip waits paused on its first frame until Start or Play; a clip
// that was running when it unloaded runs again on its next load. A clip that
// cannot be opened is logged once and never opened again by this sprite: it
// draws nothing, and a run asked of it completes at once.
#include "framework/common/resources/ResourceManager.h"
#include "framework/common/sprites/CSpriteVideoBase.h"
#include "framework/media/video/ISpriteVideoListener.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QVCommon {

class CImageBase;
class Graphics;
class QvTransform;
class VideoClip;
class VideoClipManager;
class VideoFrame;

class CSpriteVideo : public CSpriteVideoBase {
public:
    CSpriteVideo(bool highQuality, const std::wstring &name, const std::wstring &clipName, bool looped);
    ~CSpriteVideo() override;

    void Unload() override;
    void Load() override;
    // Drops the texture only: the clip goes on and the next frame fills a new image.
    void Purge() override;
    // The per-frame step (and, with 100 ms or more, the idle accounting).
    void AddIdleTime(int ms) override;
    int GetMemorySize() override { return 0; }
    bool IsLoaded() override { return m_image && m_clip; }
    std::wstring GetName() override { return m_name; }
    // Whether the clip's file exists (looked for again, quietly, while it
    // does not).
    bool IsReady() override;
    void SetListener(ISpriteVideoListener *listener) override { m_listener = listener; }

    void Start();
    void Play();
    void Pause();
    void Restart();
    void Replay();
    // Blocks at most about 0.6 s until the first frame is in the image.
    void WaitForFirstFrame();

    // Into the rectangle; a 0 size means the frame's.
    void Draw(Graphics *g, int x, int y, int width, int height);
    // The transform places the frame's centre.
    void DrawTransformed(Graphics *g, QvTransform *transform, int width, int height);
    // x, y in frame pixels. Mode 1: inside; 0: alpha of 2 or more; 2: 254 or more.
    bool HitTest(int x, int y, int mode);

    const std::wstring &GetClipId() const { return m_clipId; }
    const std::string &GetFile() const { return m_fileNarrow; }
    VideoClip *GetClip() const { return m_clip; }
    // The image the frames go into; null while unloaded.
    CImageBase *GetImage() const { return m_image.get(); }
    int GetFrameWidth() const { return m_frameWidth; }
    int GetFrameHeight() const { return m_frameHeight; }

protected:
    int IdleLimit() override;

private:
    enum Container { Ogg = 0, Mp4 = 1, WebM = 2 };

    // Looks for the file under the candidate names; false when none exists.
    bool FindFile();
    // Opens the clip through the manager; null (logged) when it cannot be.
    VideoClip *OpenClip(VideoClipManager &manager);
    // A run was asked of a clip that cannot be opened: it completes at the
    // next step.
    void EndFailedRun();
    void ClearNotifications();
    void OnWrapped();
    void UploadFrame(const VideoFrame &frame);
    void StartSoundOnce(int screenX);
    void PlayEventSound(int screenX);
    void StopEventSound();
    std::unique_ptr<CImageBase> NewImage() const;

    MovieResourceInfo m_movie;
    bool m_alpha = false;
    bool m_stacked = false;
    bool m_looped = false;
    bool m_highQuality = true;
    VideoClip *m_clip = nullptr;
    std::vector<uint32_t> m_pixels; // composition
    bool m_composed = false;        // the image shows m_pixels
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    std::unique_ptr<CImageBase> m_image;
    bool m_hasFrame = false;
    bool m_drawn = false;
    std::wstring m_name;
    std::wstring m_path;
    std::wstring m_file;
    std::string m_fileNarrow;
    bool m_fileFound = false;
    bool m_openFailed = false;   // never opened again
    bool m_failedRunDue = false; // a run of the failed clip is to complete
    std::wstring m_clipId;
    Container m_container = Ogg;
    std::wstring m_sound;
    bool m_soundFree = false;
    int m_clipWidth = 0;
    int m_clipHeight = 0;
    int m_lastFrameNumber = -1;
    ISpriteVideoListener *m_listener = nullptr;
    bool m_completedNotified = false;
    bool m_startedNotified = false;
    bool m_loopedNotified = false;
    bool m_soundStarted = false;
    bool m_wasPlaying = false;
    bool m_edgePadding = false;
};

} // namespace QVCommon
