#pragma once
// One of the stone face's 28 eye discs: its eye side with an open eye that
// blinks, its numbered side, the turn between them (the first picture
// narrows to the centre line, the second widens from it), and the lights
// and flashes over it. A disc may lie hidden under another until the pair
// above it is matched.
//
// Disc states: 0 eye side, 1 and 2 turning to the number (2 ends matched),
// 3 number side, 5 matched for one update, 6 turning into an eye, 7 eye.
#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace Game {

class Minigame14EyesDisc {
public:
    enum State { kEye = 0, kTurning = 1, kTurningSolved = 2, kNumber = 3, kMatched = 5, kBecomingEye = 6, kDone = 7 };
    static constexpr int kTurnMs = 300;

    Minigame14EyesDisc(int index, int number, int x, int y);
    ~Minigame14EyesDisc();
    Minigame14EyesDisc(const Minigame14EyesDisc &) = delete;
    Minigame14EyesDisc &operator=(const Minigame14EyesDisc &) = delete;

    // The eye opens after a random delay of up to 400 ms past the base.
    void WakeUp(int baseDelay);
    void Update(int ms);
    void StartTurn(int delay);
    void Solve();
    void ShowRight();
    void ShowWrong();
    // The finale: the eye stays open and glows.
    void Finish();
    bool HitTest(int x, int y) const;
    void Draw(QVCommon::Graphics *g, float alpha);
    void DrawFlip(QVCommon::Graphics *g, QVCommon::CSpriteImage *first, QVCommon::CSpriteImage *second);
    // Sets the disc state with its timer.
    void SetState(int disc, int ms);
    int EyeWidth() const;
    int EyeHeight() const;

    int state = kEye;
    int timer = 0;
    int startDelay = 0;
    int timerFull = 0;
    int index;
    int blinkCountdown = -1;
    QVCommon::CSpriteImage *numberImage;
    QVCommon::CSpriteImage *eyeImage;
    std::unique_ptr<QVCommon::CFxSprite> hoverLight;
    std::unique_ptr<QVCommon::CFxSprite> activeLight;
    std::unique_ptr<QVCommon::CFxSprite> wrongFlash;
    std::unique_ptr<QVCommon::CFxSprite> finalGlow;
    std::unique_ptr<QVCommon::CFxSprite> rightFlash;
    std::unique_ptr<QVCommon::CFxSprite> openEye;
    std::unique_ptr<QVCommon::CFxSprite> closedEye;
    bool visible = true;
    bool hidden = false;
    bool active = false;
    int x;
    int y;
    bool hover = false;
    Minigame14EyesDisc *partner = nullptr;

private:
    std::wstring m_numberId;
    std::wstring m_eyeId;
};

} // namespace Game
