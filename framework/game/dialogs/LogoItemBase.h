#pragma once
// One item of the splash sequence: a picture, a centred text or a video over
// a black screen. It fades in, stays, and fades out; a fade-out asked for
// during the fade-in continues from the opacity reached. Each kind has its
// own timings and answers clicks in its own way.
#include "framework/common/ui/WidgetInterfaces.h"

namespace QVCommon {
class Graphics;
}

namespace QVGame {

class LogoItemBase : public QVCommon::IUpdateable, public QVCommon::IMouseTarget {
public:
    enum Kind { kPicture = 0, kText = 1, kVideo = 2 };
    enum State { kNotStarted = 0, kFadingIn = 1, kShown = 2, kFadingOut = 3, kFinished = 4 };

    virtual ~LogoItemBase() = default;

    // Counts the phase down and moves on when it ends.
    void Update(int ms) override;
    virtual int GetKind() = 0;
    // Begins the fade-in.
    virtual void Start() = 0;
    // Begins the fade-out.
    virtual void Skip() = 0;
    virtual bool IsStarted() { return m_state > kNotStarted; }
    virtual bool IsFinished() { return m_state == kFinished; }
    // Over the screen area given; nothing before the start and after the end.
    virtual void Draw(QVCommon::Graphics *g, int width, int height) = 0;
    // Pairs of the state table only; any other request is ignored.
    virtual void SetState(int state, int ms);

    void MouseMove(int, int) override {}
    void MouseDown(int, int, int, int) override {}
    void MouseUp(int, int, int, int) override {}
    void MouseDrag(int, int) override {}

    int GetState() const { return m_state; }
    int GetTimeLeft() const { return m_timeLeft; }
    int GetTimeTotal() const { return m_timeTotal; }
    // 0..255 by the phase: rising while fading in, falling while fading out.
    int GetOpacity() const;

protected:
    // The running phase ended (its time left reached 0).
    virtual void OnPhaseEnded() = 0;
    // The timed course of pictures and texts: shown for shownMs after the
    // fade-in, then a fade-out of fadeOutMs, then finished.
    void AdvancePhase(int shownMs, int fadeOutMs);
    // Fills the area with black and answers the opacity; -1 when nothing is drawn.
    int BeginDraw(QVCommon::Graphics *g, int width, int height) const;

    int m_state = kNotStarted;
    int m_timeLeft = 0;
    int m_timeTotal = 0;
};

} // namespace QVGame
