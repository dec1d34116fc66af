#pragma once
// One piece of the temple's fresco. It lies on the floor until the player
// lifts it (300 ms), follows the pointer while held and, let go within 35 px
// of its place on the wall, slides in (300 ms); anywhere else it flies back
// to the floor in as many ms as it is pixels away. A piece set in the wall
// stays there and frees the pieces the unlock rules name.
//
// States: 0 lying, 1 lifting, 2 held, 3 setting, 4 placed, 5 returning.
#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
class Graphics;
struct Rect;
} // namespace QVCommon

namespace Game {

class Minigame22Fresco;

class Minigame22FrescoPiece {
public:
    enum PieceState { kLying = 0, kLifting = 1, kHeld = 2, kSetting = 3, kPlaced = 4, kReturning = 5 };
    static constexpr int kLiftMs = 300;
    static constexpr int kSetMs = 300;
    static constexpr float kSnapDistance = 35.0f;

    Minigame22FrescoPiece(Minigame22Fresco *owner, int number, const std::wstring &image, int startX, int startY,
                          int targetLeft, int targetTop, int glowX, int glowY, int thicknessX, int thicknessY);
    ~Minigame22FrescoPiece();
    Minigame22FrescoPiece(const Minigame22FrescoPiece &) = delete;
    Minigame22FrescoPiece &operator=(const Minigame22FrescoPiece &) = delete;

    // Acts only on the pairs of the piece's table.
    void SetState(int next, int ms);
    void Update(int ms);
    void Draw(QVCommon::Graphics *g, float alpha);
    // The thickness under the carried picture.
    void DrawThickness(QVCommon::Graphics *g, float alpha);
    void PickUp(int x, int y);
    void DragTo(int x, int y);
    void Release();
    void SetHover(bool on);
    // In the wall at once, without a sound or the unlock rules.
    void PlaceAtTarget();
    // The carried picture with its thickness.
    QVCommon::Rect GetBounds() const;
    bool IsLiftable() const { return !locked && visible && pieceState == kLying; }
    bool HitLying(int x, int y) const;

    std::unique_ptr<QVCommon::CFxSprite> lyingSprite;
    std::unique_ptr<QVCommon::CFxSprite> carriedSprite;
    QVCommon::CFxSprite *glow = nullptr;
    QVCommon::CFxSprite *thickness = nullptr;
    int pieceState = kLying;
    int pieceTimer = 0;
    int pieceTimerFull = 0;
    int number;
    bool hovered = false;
    bool locked = true;
    bool visible = false;
    int startX, startY;
    int targetX = 0, targetY = 0;

private:
    void MoveCarriedTo(int x, int y, int ms);
    void ApplyUnlockRules();
    int LyingX() const;
    int CarriedX() const;

    Minigame22Fresco *owner;
};

} // namespace Game
