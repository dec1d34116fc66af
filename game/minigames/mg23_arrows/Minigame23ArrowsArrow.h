#pragma once
// One arrow of the gold house. It waits pulled back until play starts, moves
// into its own slot (300 ms) and rests there; a raised arrow stands 50 px
// out, and a swap (1000 ms) pulls it out, lets it reappear pulled out at the
// other slot with that slot's angle and slides it in. Every move runs along
// the line from the disc's centre through the arrow. The fixed arrow only
// nudges when clicked.
//
// States: 0 waiting, 1 setting, 2 resting, 3 swapping.
#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
class Graphics;
struct Rect;
} // namespace QVCommon

namespace Game {

class Minigame23Arrows;

class Minigame23ArrowsArrow {
public:
    enum ArrowState { kWaiting = 0, kSetting = 1, kResting = 2, kSwapping = 3 };
    static constexpr int kSetMs = 300;
    static constexpr int kSwapMs = 1000;
    static constexpr int kRaiseMs = 300;
    static constexpr int kNudgeMs = 500;
    static constexpr float kSwapPull = 150.0f;
    static constexpr float kSwapPullRaised = 100.0f;
    static constexpr float kRaise = 50.0f;
    static constexpr float kNudge = 20.0f;

    // Takes the sprite, whose children are the shadow, the arrow and the
    // highlight; it rests where the sprite stands.
    Minigame23ArrowsArrow(Minigame23Arrows *owner, std::unique_ptr<QVCommon::CFxSprite> sprite, int id,
                          float solvedAngle, int setX, int setY, int anchorX, int anchorY, int solvedX, int solvedY);
    ~Minigame23ArrowsArrow();
    Minigame23ArrowsArrow(const Minigame23ArrowsArrow &) = delete;
    Minigame23ArrowsArrow &operator=(const Minigame23ArrowsArrow &) = delete;

    // Acts only on the pairs of the arrow's table.
    void SetState(int next, int ms);
    void Update(int ms);
    // Within the arrows' frame only.
    void Draw(QVCommon::Graphics *g, float alpha);
    void MoveToSetPosition();
    // Nothing while the sprite still moves.
    void SetRaised(bool on);
    void SetHover(bool on);
    void Nudge();
    // A setting or swapping arrow stops on the slot it was heading for, at
    // that slot's angle, and rests there.
    void ComeToRest();
    // Its sprite runs no move.
    bool IsIdle() const;
    // Resting, drawn and idle: a click may take it.
    bool IsClickable() const { return arrowState == kResting && active && IsIdle(); }
    // The arrow picture's rectangle, turned with it.
    bool HitBounds(int x, int y) const;
    int SpriteX() const;

    std::unique_ptr<QVCommon::CFxSprite> sprite;
    QVCommon::CFxSprite *highlight = nullptr;
    int id;
    int arrowState = kWaiting;
    int arrowTimer = 0;
    int arrowTimerFull = 0;
    float angle;
    int homeX, homeY;
    float targetAngle = 0.0f;
    int targetX = 0, targetY = 0;
    int setX, setY;
    bool active = true;
    bool hovered = false;
    bool raised = false;
    bool fixed = false;
    bool jumpPending = false;
    bool secondOfSwap = false;
    int anchorX, anchorY;
    int solvedX, solvedY;
    float solvedAngle;

private:
    // Along the line from the anchor through the sprite.
    void OutwardFromAnchor(float &ux, float &uy) const;
    // The sprite moved by distance along that line over ms.
    void MoveOut(float distance, int ms);
    void PlayInWindow(const wchar_t *sound);

    Minigame23Arrows *owner;
};

} // namespace Game
