#pragma once
// One bottle of the cellar's rack. A move shrinks and fades it out where it
// stands, shows it again in the target slot halfway through and makes it
// the slot's bottle only when the move is over; meanwhile it belongs to no
// slot, and its target counts as taken for any other bottle.
#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class CRackSlot;

class CRackBottle {
public:
    enum MoveState { kResting = 0, kMoving = 1 };
    static constexpr int kMoveMs = 800;
    static constexpr int kQuickMs = 40;
    static constexpr int kFadeMs = 300;

    // Rests in the slot as its bottle.
    CRackBottle(CRackSlot *slot, const std::wstring &image, int glowX, int glowY, int pivotX, int pivotY);
    ~CRackBottle();
    CRackBottle(const CRackBottle &) = delete;
    CRackBottle &operator=(const CRackBottle &) = delete;

    // A player's move to the slot; a selected bottle is let go first.
    void PlaceAt(CRackSlot *slot);
    // The same to the target already set, in a moment.
    void PlaceQuick();
    // A resting bottle leaves its slot; a moving one keeps its running move.
    void StartMove(int ms);
    void Update(int ms);
    // A moving bottle arrives at once, at full size in its target.
    void Land();
    void SetHover(bool on);
    void SetSelected(bool on);
    // The target changes, and with it the slot that waits for this bottle.
    void SetTarget(CRackSlot *slot);
    void Draw(QVCommon::Graphics *g, float m);
    bool Hit(int x, int y) const;
    bool Moving() const { return moveState == kMoving; }

    std::unique_ptr<QVCommon::CFxSprite> sprite;
    QVCommon::CFxSprite *glow = nullptr;
    int moveState = kResting;
    int remaining = 0;
    int total = 0;
    CRackSlot *slot;
    CRackSlot *target = nullptr;
    bool hovered = false;
    bool selected = false;
    bool halfwayPending = false;

private:
    void PlaceQuickly(int ms);
    void JumpToTarget();
    void Arrive();
    void PlayAtSprite(const wchar_t *sound) const;
};

} // namespace Game
