#pragma once
// One of the skull fight's two aim bars: its slide swings along the bar
// while the bar moves, glowing as it passes the middle and sounding at both
// ends of the swing, and stays where a click stopped it.
#include <memory>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class CAimBar {
public:
    enum Kind { kVertical = 0, kHorizontal = 1 };
    enum State { kIdle = 0, kMoving = 1, kStopped = 2 };
    static constexpr float kPhaseStep = 0.05f;
    static constexpr int kAmplitude = 280;
    // The swing in the aim's own measure, and how near the middle a stop
    // counts as centred.
    static constexpr float kAimReach = 30.0f;
    static constexpr float kCentredWithin = 4.0f;

    CAimBar(int kind, int x, int y);
    ~CAimBar();
    CAimBar(const CAimBar &) = delete;
    CAimBar &operator=(const CAimBar &) = delete;

    void Update(int ms);
    bool IsCentred() const;
    // 30 sin of the phase; 0 while idle.
    float Aim() const;
    // The bar with its slide and glow.
    void Draw(QVCommon::Graphics *g, float alpha);

    QVCommon::CFxSprite *Slide() const { return slide; }
    QVCommon::CFxSprite *Glow() const { return glow; }

    int kind;
    std::unique_ptr<QVCommon::CFxSprite> bar;
    int state = kIdle;
    float phase = 0.0f;
    int slideX, slideY;

private:
    QVCommon::CFxSprite *slide = nullptr;
    QVCommon::CFxSprite *glow = nullptr;
};

} // namespace Game
