#pragma once
// Plays one video clip in a rectangle through its video sprite (from the
// sprite manager, null while no video layer is installed), and passes the
// sprite's notices on to a listener. This form has no skip button and no
// subtitles: its overlay is empty.
#include "framework/common/graphics/geometry.h"
#include "framework/media/video/ISpriteVideoListener.h"

#include <memory>
#include <string>

namespace QVCommon {
class CSpriteVideo;
class CSpriteVideoBase;
class Graphics;
class QvTransform;
} // namespace QVCommon

namespace QVGame {

struct CVideoPlayerSettings;

class CVideoPlayerBase : public QVCommon::ISpriteVideoListener {
public:
    // name: the sprite's name; clip: the video file; the listener may be null.
    CVideoPlayerBase(const std::wstring &name, const std::wstring &clip, bool looped, const QVCommon::Rect &rect,
                     QVCommon::ISpriteVideoListener *listener);
    ~CVideoPlayerBase() override;
    CVideoPlayerBase(const CVideoPlayerBase &) = delete;
    CVideoPlayerBase &operator=(const CVideoPlayerBase &) = delete;

    virtual void Update(int ms);
    // The sprite's name (the name given at construction).
    virtual std::wstring GetClipName();
    // Takes the record over.
    virtual void ApplySettings(CVideoPlayerSettings *settings);
    // Null while the video layer offers no sprite for the clip.
    virtual QVCommon::CSpriteVideoBase *GetSprite() { return m_sprite; }
    // Whether the clip's file was found.
    virtual bool IsClipAvailable();
    // The clip's frame size; 0 by 0 without a sprite.
    virtual void GetFrameSize(int &width, int &height);
    virtual void Draw(QVCommon::Graphics *g, float alpha, bool withOverlay);
    virtual void DrawTransformed(QVCommon::Graphics *g, QVCommon::QvTransform *transform, bool withOverlay);
    virtual void DrawOverlay(QVCommon::Graphics *g, float alpha);
    virtual bool HasOverlay() { return false; }
    virtual void Play();
    virtual void Pause(bool stopSoundAlways);
    virtual void PauseVideoSprite();
    virtual void Finish();
    // The sprite's notices: the player keeps its flags and passes them on.
    void OnVideoCompleted(const std::wstring &clip) override;
    void OnVideoStarted(const std::wstring &clip) override;
    void OnVideoLooped(const std::wstring &clip) override;
    // The frame's pixel test (0 alpha of at least 2, 1 inside, 2 opaque); false without a clip.
    bool HitTest(int x, int y, int mode);
    virtual void MouseMove(int x, int y);
    virtual void MouseDown(int x, int y, int button, int clicks);
    virtual void MouseUp(int x, int y, int button, int clicks);
    virtual void MouseDrag(int x, int y);

    bool IsEnded() const { return m_ended; }
    bool IsStarted() const { return m_started; }
    bool IsPlaying() const { return m_playing; }
    const QVCommon::Rect &GetRect() const { return m_rect; }
    const CVideoPlayerSettings *GetSettings() const { return m_settings.get(); }

protected:
    // The sprite as the video layer's sprite; null without one.
    QVCommon::CSpriteVideo *Video() const;

    QVCommon::CSpriteVideoBase *m_sprite = nullptr;
    QVCommon::ISpriteVideoListener *m_listener;
    std::wstring m_name;
    std::wstring m_clip;
    QVCommon::Rect m_rect;
    std::unique_ptr<CVideoPlayerSettings> m_settings;
    bool m_ended = false;
    bool m_started = false;
    bool m_playing = false;
    bool m_stopReported = false;
};

} // namespace QVGame
