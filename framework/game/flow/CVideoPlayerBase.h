#pragma once
// Plays one video clip in a rectangle of the screen through its video sprite
// (from the sprite manager; null while no video layer is installed), with a
// skip button at the top-right corner of the game area, the clip's subtitle
// track over a backdrop, and the rules that decide when the clip may be
// skipped. The splash sequence, the video dialog and the video states of
// scene objects play their clips through it.
//
// Skipping: a clip whose movie resource has the skip mode "complete" or
// "skip" offers the button, which shows by itself after its delay (2000 ms
// unless the settings say otherwise) and at once on a click; it finishes the
// clip only 100 ms after the first frame was shown. With click-to-skip, any
// release finishes the clip once the click delay has run out.
#include "framework/common/graphics/geometry.h"
#include "framework/common/ui/UIButton.h"
#include "framework/common/ui/WidgetInterfaces.h"
#include "framework/media/video/ISpriteVideoListener.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class CSpriteVideo;
class CSpriteVideoBase;
class CSubtitles;
class Graphics;
class QvTransform;
class UILabel;
} // namespace QVCommon

namespace QVGame {

struct CVideoPlayerSettings;

class CVideoPlayerBase : public QVCommon::IUpdateable,
                         public QVCommon::ISpriteVideoListener,
                         public QVCommon::IUIButtonListener,
                         public QVCommon::IMouseTarget {
public:
    static constexpr int kDefaultSkipDelay = 2000;
    static constexpr int kStartGuard = 100;

    // name: the sprite's name; clip: a movie resource id or a file; option is
    // handed to the sprite manager unchanged; a 0 x 0 rectangle means the
    // whole screen; the listener may be null.
    CVideoPlayerBase(const std::wstring &name, const std::wstring &clip, bool option, const QVCommon::Rect &rect,
                     QVCommon::ISpriteVideoListener *listener);
    ~CVideoPlayerBase() override;
    CVideoPlayerBase(const CVideoPlayerBase &) = delete;
    CVideoPlayerBase &operator=(const CVideoPlayerBase &) = delete;

    // Subtitle clock, skip and click delays, the skip button.
    void Update(int ms) override;
    // Shows the skip button once its delay ran out (or when forced) and fades it in.
    virtual void UpdateSkipButton(bool force, int ms);
    virtual bool CanClickToSkip();
    // Builds the subtitle backdrop and line once.
    virtual void Prepare();
    virtual void DrawSubtitles(QVCommon::Graphics *g, float alpha);
    virtual void DrawButtons(QVCommon::Graphics *g, float alpha);
    // The sprite's name (the name given at construction without a sprite).
    virtual std::wstring GetClipName();
    // The clip's file as the sprite found it; empty without a sprite.
    virtual std::wstring GetClipSource();
    // Takes the record over and frees it; null is ignored.
    virtual void ApplySettings(CVideoPlayerSettings *settings);
    virtual QVCommon::CSpriteVideoBase *GetSprite() { return m_sprite; }
    // Whether the clip's file was found.
    virtual bool IsClipAvailable();
    virtual void Draw(QVCommon::Graphics *g, float alpha, bool withOverlay);
    // The transform places the frame's centre; the overlay takes the current colour's opacity.
    virtual void DrawTransformed(QVCommon::Graphics *g, QVCommon::QvTransform *transform, bool withOverlay);
    // Subtitles, then the skip button.
    virtual void DrawOverlay(QVCommon::Graphics *g, float alpha);
    virtual bool HasOverlay() { return m_skipEnabled || m_hasSubtitles; }
    // Starts the clip from its beginning.
    virtual void Play();
    virtual void Pause(bool stopSoundAlways);
    // Stops the clip's sound event (a "free" sound only when forced).
    virtual void StopSound(bool force);
    virtual void PauseVideoSprite();
    // Pauses and tells the listener OnVideoStopped, once per play.
    virtual void Finish();
    virtual void SetSkipText(const std::wstring &text);
    // The skip button's right edge at x and its top at y.
    virtual void SetSkipPosition(const QVCommon::Point &position);
    virtual void SetSkipVisible(bool visible);
    virtual bool IsEnded() { return m_ended; }
    virtual bool IsStarted() { return m_started; }
    virtual bool IsPlaying() { return m_playing; }

    // The clip's frame size; 0 by 0 without a loaded clip.
    void GetFrameSize(int &width, int &height);
    // The frame's pixel test (0 alpha of at least 2, 1 inside, 2 opaque); false without a clip.
    bool HitTest(int x, int y, int mode);

    // The sprite's notices: the player keeps its flags and passes them on.
    void OnVideoCompleted(const std::wstring &clip) override;
    void OnVideoStarted(const std::wstring &clip) override;
    void OnVideoLooped(const std::wstring &clip) override;
    void OnVideoStopped(const std::wstring &) override {}

    // Button 0 finishes the clip once it has shown a frame and the start guard ran out.
    void OnButtonPressed(int id) override;

    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    // Buttons first, then click-to-skip, then the skip button shows (fade +0.5).
    void MouseUp(int x, int y, int button, int clicks) override;
    void MouseDrag(int, int) override {}

    const QVCommon::Rect &GetRect() const { return m_rect; }
    QVCommon::UIButton *GetSkipButton() const { return m_buttons.empty() ? nullptr : m_buttons.front().get(); }
    bool IsSkipEnabled() const { return m_skipEnabled; }
    int GetSkipDelay() const { return m_skipDelay; }
    int GetClickDelay() const { return m_clickDelay; }
    QVCommon::CSubtitles *GetSubtitles() const { return m_subtitles.get(); }
    const QVCommon::Rect &GetBackdropRect() const { return m_backdropRect; }
    const QVCommon::Rect &GetTextRect() const { return m_textRect; }
    QVCommon::UILabel *GetLabel() const { return m_label.get(); }
    QVCommon::CFxSprite *GetBackdrop() const { return m_backdrop.get(); }

protected:
    // The sprite as the video layer's sprite; null without one.
    QVCommon::CSpriteVideo *Video() const;

private:
    void MakeSkipButton();
    void MakeLabel();

    QVCommon::CSpriteVideoBase *m_sprite = nullptr;
    std::unique_ptr<QVCommon::CFxSprite> m_backdrop;
    std::unique_ptr<QVCommon::UILabel> m_label;
    std::unique_ptr<QVCommon::CSubtitles> m_subtitles;
    std::wstring m_name;
    std::wstring m_clip;
    QVCommon::Rect m_rect;
    QVCommon::Rect m_backdropRect;
    QVCommon::Rect m_textRect;
    QVCommon::Color m_backdropColor{0, 0, 0, 255};
    bool m_defaultBackdrop = true;
    bool m_hasSubtitles = false;
    bool m_prepared = false;
    bool m_ended = false;
    bool m_started = false;
    bool m_playing = false;
    bool m_stopReported = false;
    std::vector<std::unique_ptr<QVCommon::UIButton>> m_buttons;
    QVCommon::ISpriteVideoListener *m_listener;
    bool m_skipEnabled = false;
    int m_skipDelay = 0;
    int m_startGuard = 0;
    bool m_clickToSkip = false;
    int m_clickDelay = 0;
};

} // namespace QVGame
