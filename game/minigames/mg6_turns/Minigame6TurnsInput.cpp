// The turns' pointer: in play a press picks a number up (or swaps it for the
// one carried), a release drops the carried number into the nearest empty
// slot, unless it comes so soon after the pick-up that it is the same click;
// a drag carries the number under the pointer. Before play every click
// sweeps moss or tries the item held.
#include "framework/common/fx/CFxSprite.h"
#include "game/minigames/mg6_turns/Minigame6Turns.h"
#include "game/minigames/mg6_turns/Minigame6TurnsFigure.h"
#include "game/minigames/mg6_turns/Minigame6TurnsParts.h"

namespace Game {

namespace {

constexpr int kTurns6LeftButton = 0;
// Only slots nearer than this are found.
constexpr long long kTurns6FarDistance = 9999;

// Squared distances order the slots just as real ones do, without a root: 3 across and 4 down
// gives 25. The limit is squared to match.
long long Turns6DistanceSquared(const Minigame6TurnsSlot &slot, int x, int y)
{
    const long long dx = static_cast<long long>(slot.x) - x;
    const long long dy = static_cast<long long>(slot.y) - y;
    return dx * dx + dy * dy;
}

} // namespace

// The carried number is skipped because it sits under the pointer and could hide the one beneath
// it. Where numbers overlap, the earlier in Numbers wins.
Minigame6TurnsNumber *Minigame6Turns::FindNumberAt(int x, int y) const
{
    for (const auto &number : Numbers) {
        if (!number->visible || number.get() == Held)
            continue;
        const QVCommon::Rect bounds = number->Bounds();
        if (x >= bounds.x && x < bounds.x + bounds.width && y >= bounds.y && y < bounds.y + bounds.height)
            return number.get();
    }
    return nullptr;
}

// Counts occupied slots as well, and on equal distance keeps the earlier one. Null if no slot is
// within the limit.
Minigame6TurnsSlot *Minigame6Turns::FindNearestSlot(int x, int y) const
{
    Minigame6TurnsSlot *nearest = nullptr;
    long long best = kTurns6FarDistance * kTurns6FarDistance;
    for (const auto &slot : Slots) {
        const long long distance = Turns6DistanceSquared(*slot, x, y);
        if (distance < best) {
            best = distance;
            nearest = slot.get();
        }
    }
    return nearest;
}

// The occupancy test is part of the comparison, so a nearer full slot does not shut out a farther
// empty one. Null when all are full.
Minigame6TurnsSlot *Minigame6Turns::FindNearestFreeSlot(int x, int y) const
{
    Minigame6TurnsSlot *nearest = nullptr;
    long long best = kTurns6FarDistance * kTurns6FarDistance;
    for (const auto &slot : Slots) {
        const long long distance = Turns6DistanceSquared(*slot, x, y);
        if (!slot->number && distance < best) {
            best = distance;
            nearest = slot.get();
        }
    }
    return nearest;
}

void Minigame6Turns::PlaySetSound(const Minigame6TurnsSlot &slot)
{
    PlaySoundAt(slot.kind == Minigame6TurnsSlot::kProgramme ? L"s_6_mg_set_panel" : L"s_6_mg_set_slot", slot.x);
}

// The number must be in a slot, which the callers check first. With a number in hand the two trade
// places: Place detaches the old occupant and seats the carried one, and the occupant becomes
// Held.
void Minigame6Turns::PickUp(Minigame6TurnsNumber *number, int mouseX)
{
    Minigame6TurnsSlot *slot = number->slot;
    if (Held) {
        PlaySetSound(*slot);
        slot->Place(Held);
    } else {
        slot->Clear();
    }
    Held = number;
    PlaySoundAt(L"s_6_mg_pickup", mouseX);
}

int Minigame6Turns::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y) || !IsFigureIdle() || GameState != kPlay)
        return 0;
    QVCommon::UIButton *play = PlayButton();
    const bool onPlay = play && play->state != QVCommon::UIButton::kDisabled &&
                        play->state != QVCommon::UIButton::kHidden && play->HitTest(x, y);
    Sprites[kGlow]->SetAlpha(onPlay ? 1.0f : 0.0f);
    // The nearest slot may be full; SetGhost then shows nothing, so no ghost appears although an
    // empty slot lies a little farther off.
    TargetSlot = FindNearestSlot(x, y);
    for (auto &slot : Slots)
        slot->SetGhost(slot.get() == TargetSlot && Held);
    if (Held) {
        Held->x = x;
        Held->y = y;
        Held->highlighted = false;
        return 1;
    }
    Minigame6TurnsNumber *under = FindNumberAt(x, y);
    for (auto &number : Numbers) {
        if (!number->visible)
            continue;
        const bool on = number.get() == under;
        // Sounds only when the highlight comes on, not on each move within the same number.
        if (on && !number->highlighted)
            PlaySoundAt(L"s_6_mg_toggle", number->x);
        number->highlighted = on;
    }
    return 0;
}

int Minigame6Turns::GameMouseDown(int x, int y, int, int)
{
    if (IsOutside(x, y) || !IsFigureIdle() || GameState != kPlay)
        return 0;
    // Cleared on each press in play, so the release can tell whether this very press picked
    // something up.
    PressedOnNumber = false;
    Minigame6TurnsNumber *number = FindNumberAt(x, y);
    if (!number)
        return Held ? 1 : 0;
    if (!number->slot)
        return 1;
    PickUp(number, x);
    PressedOnNumber = true;
    MsSincePress = 0;
    // PickUp leaves the new number at its slot's position; this brings it under the pointer and
    // refreshes the ghost.
    GameMouseMove(x, y);
    return 1;
}

// Unlike the other handlers it does not ask IsOutside, so a carried number keeps following the
// pointer beyond the game's area.
int Minigame6Turns::GameMouseDrag(int x, int y)
{
    if (!IsFigureIdle() || GameState != kPlay)
        return 0;
    Dragged = true;
    if (Held) {
        Held->x = x;
        Held->y = y;
    }
    TargetSlot = FindNearestSlot(x, y);
    for (auto &slot : Slots)
        slot->SetGhost(slot.get() == TargetSlot && Held);
    return 0;
}

int Minigame6Turns::GameMouseUp(int x, int y, int button, int)
{
    if (IsOutside(x, y) || !IsFigureIdle())
        return 0;
    if (GameState == kMoss1 || GameState == kMoss2) {
        // Relies on the state values being consecutive: 0 asks for 1, and 1 asks for 2, the wait
        // for the digit.
        SetState(GameState + 1, kMossMs);
        return 0;
    }
    if (GameState == kWaitDigit) {
        TakeStartItem(ScreenCentreX());
        return 0;
    }
    if (GameState != kPlay)
        return 0;
    // A release 200 ms after the pick-up ends here with the number still in hand; a later click on
    // an empty spot can then set it down.
    if (MsSincePress < kKeepCarryingMs)
        return 1;
    if (button != kTurns6LeftButton)
        return Held ? 1 : 0;
    // Dropping onto another number swaps them, so the hand is not empty afterwards. This has to
    // come before the search for an empty slot, which would put the carried number down nearby
    // instead.
    if (Dragged && Held) {
        Minigame6TurnsNumber *under = FindNumberAt(x, y);
        if (under && under->slot) {
            PickUp(under, x);
            return 1;
        }
    }
    Minigame6TurnsSlot *free = FindNearestFreeSlot(x, y);
    if (!Held)
        return 0;
    // A long press without a drag still only picks up. The next press off the numbers clears
    // PressedOnNumber, and its release gets past this test.
    if (!Dragged && PressedOnNumber)
        return 1;
    // Without an empty slot in reach the number simply stays in hand.
    if (free) {
        PlaySetSound(*free);
        free->Place(Held);
        Held = nullptr;
    }
    return 1;
}

} // namespace Game
