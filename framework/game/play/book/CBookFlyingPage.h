#pragma once
// A diary entry shown large in the middle of the screen as a loose page: it
// fades in, waits to be closed, then either flies into the diary button
// (shrinking, turning once and fading) or fades out in place. The entry is
// rendered into a picture of its own every frame, so that it moves as one.
#include "framework/common/graphics/QvTransform.h"
#include "framework/game/play/book/CBookPageRecord.h"

#include <memory>

namespace QVCommon {
class CSpriteRenderTarget;
}

namespace QVGame {

class CBookFlyingPage {
public:
    enum State { kIdle = 0, kAppearing = 1, kShown = 2, kFlying = 3, kFading = 4, kFinished = 5 };
    static constexpr int kFadeTime = 300;
    static constexpr int kFlightTime = 1500;
    static constexpr float kEndX = 40.0f;
    static constexpr float kEndY = 720.0f;
    static constexpr float kEndScale = 0.1f;
    static constexpr float kEndRotation = 360.0f;

    CBookFlyingPage(const CBookRecordDescription &description, bool fly);
    // Lets the picture go.
    ~CBookFlyingPage();
    CBookFlyingPage(const CBookFlyingPage &) = delete;
    CBookFlyingPage &operator=(const CBookFlyingPage &) = delete;

    // An idle page starts fading in.
    void Show();
    void Update(int ms);
    void Draw(QVCommon::Graphics *g);
    // Only a fully shown page goes: flying, with its sound, or fading.
    void Close();
    // Where the page is drawn now: at the screen's centre, or along the flight.
    QVCommon::QvTransform GetTransform() const;

    int GetState() const { return m_state; }
    int GetAlpha() const { return m_alpha; }
    int GetRemaining() const { return m_remaining; }
    bool Flies() const { return m_fly; }
    CBookPageRecord *GetRecord() const { return m_record.get(); }
    QVCommon::CSpriteRenderTarget *GetTarget() const { return m_target; }

private:
    void Enter(int state, int duration);
    // The timer of the current state has run out.
    void Finish();
    // The share of the timed state still to run: 1 at its start, 0 at its end.
    float Remaining() const;

    int m_state = kIdle;
    int m_remaining = 0;
    int m_duration = 0;
    bool m_fly;
    int m_alpha = 0;
    std::unique_ptr<CBookPageRecord> m_record;
    QVCommon::CSpriteRenderTarget *m_target = nullptr;
    float m_startX = 0.0f;
    float m_startY = 0.0f;
};

} // namespace QVGame
