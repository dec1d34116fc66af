// The coin safe in play: the lever's run along the places with its checks
// and its way back, and the player's hovers and clicks on coins, places and
// the lever.
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "game/minigames/ce6_safe/MinigameCE6Safe.h"
#include "game/minigames/ce6_safe/safe_tables.h"
#include "game/minigames/common/minigame_sprites.h"

#include <algorithm>

namespace Game {

namespace {

// Two whole turns over one run; RewindLever uses the same figure to weigh the way back.
constexpr float kLeverTurns = 720.0f;
// Tested against the time left, so the sound needs steps that land exactly on multiples of 250 ms.
constexpr int kLeverSoundEveryMs = 250;
constexpr int kLeverBackSoundEveryMs = 200;
constexpr int kLeverRewindMsPerPlace = 200;
// From this place on the lever has turned past a whole turn when it stops,
// from the last one past two.
constexpr int kLeverPlaceAfterOneTurn = 3;
constexpr int kLeverPlaceAfterTwoTurns = 6;
constexpr int kLeverRewindSettleMs = 10;
constexpr float kLeverGlowLit = 1.0f;
// At or below this the glow counts as having been off, so the toggle sound may play.
constexpr float kLeverGlowWasLit = 0.1f;

// Queues one sprite's way back: to 0 in t1, then a further backward turn of t2 from k 3 on and a
// second one at k 6. The last short step closes the degree or two those turns leave.
void TurnLeverBack(QVCommon::CFxSprite &sprite, int k, int t1, int t2)
{
    auto *back = new QVCommon::FxSpriteActionSequence();
    back->AddAction(new QVCommon::FxSpriteActionRotateTo(0.0f, false, t1));
    // A falling turn to a larger angle goes backwards through almost a
    // whole turn: these unwind the lever.
    if (k >= kLeverPlaceAfterOneTurn)
        back->AddAction(new QVCommon::FxSpriteActionRotateTo(1.0f, false, t2));
    if (k >= kLeverPlaceAfterTwoTurns)
        back->AddAction(new QVCommon::FxSpriteActionRotateTo(2.0f, false, t2));
    back->AddAction(new QVCommon::FxSpriteActionRotateTo(0.0f, false, kLeverRewindSettleMs));
    sprite.RunAction(back);
}

} // namespace

// The first hit in the order of coins wins. A held coin is passed as leftOut, since it follows the
// pointer and could hide the coin beneath; null leaves none out.
CSafeCoin *MinigameCE6Safe::CoinAt(int x, int y, const CSafeCoin *leftOut) const
{
    for (const auto &coin : coins)
        if (coin.get() != leftOut && coin->HitTest(x, y))
            return coin.get();
    return nullptr;
}

CSafePlace *MinigameCE6Safe::OfferedPlaceAt(int x, int y) const
{
    for (const auto &place : places)
        if (place->state == CSafePlace::kOffered && place->HitTest(x, y))
            return place.get();
    return nullptr;
}

// HoverInPlay uses the result as an index without checking for -1, so the place it passes must
// come from places.
int MinigameCE6Safe::PlaceIndex(const CSafePlace *place) const
{
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i].get() == place)
            return static_cast<int>(i);
    return -1;
}

// A push alone is not enough, the coin must also report RaisedAtRest. RewindLever clears the
// pushes when a check fails.
bool MinigameCE6Safe::AllCoinsPushed() const
{
    return std::all_of(coins.begin(), coins.end(),
                       [](const auto &coin) { return coin->pushed && coin->RaisedAtRest(); });
}

// Handle, shadow and arrow all take the kLeverRunMs that leverRun counts down, which keeps the
// picture in step with UpdateLever's checks.
void MinigameCE6Safe::PullLever()
{
    for (const int index : {kHandle, kHandleShadow})
        Sprite(index)->RunAction(new QVCommon::FxSpriteActionRotateTo(kLeverTurns, true, kLeverRunMs));
    Sprite(kArrow)->RunAction(new QVCommon::FxSpriteActionMoveTo(kArrowEndX, kArrowY, kLeverRunMs, false));
    leverRun = kLeverRunMs;
}

void MinigameCE6Safe::RewindLever(int k)
{
    // Stopped before the angle is read, so that the way back is reckoned from where the lever
    // really stands.
    for (const int index : {kHandle, kHandleShadow, kArrow})
        Sprite(index)->StopAction();
    const float angle = Sprite(kHandle)->GetAngle();
    // Place 0 would give no time at all, so it gets one place's worth.
    int t1 = k == 0 ? kLeverRewindMsPerPlace : kLeverRewindMsPerPlace * k;
    int t2 = 0;
    if (k >= kLeverPlaceAfterOneTurn) {
        // Shares the time between the part turn and the whole ones by their degrees. With k 4 and
        // an angle of 90, t1 starts at 800, s is 800 * 90 / 810 = 88 and t2 is 712.
        const int s = static_cast<int>(static_cast<float>(t1) * angle / (angle + kLeverTurns));
        t2 = t1 - s;
        t1 = s;
        if (k >= kLeverPlaceAfterTwoTurns)
            t2 /= 2;
    }
    leverBack = t1 + t2;
    TurnLeverBack(*Sprite(kHandle), k, t1, t2);
    TurnLeverBack(*Sprite(kHandleShadow), k, t1, t2);
    // Each coin loses its push, but only those standing in a place are thrown out.
    for (auto &coin : coins) {
        coin->pushed = false;
        if (coin->place)
            coin->MoveTo(nullptr, CSafeCoin::kThrowOut);
    }
    Sprite(kArrow)->RunAction(new QVCommon::FxSpriteActionMoveTo(kArrowStartX, kArrowY, t1, false));
}

// Passes only if the coin in place k has the value k, so an empty place fails just as a wrong coin
// does. The first coin of the table, with value 1, passes only in the second place.
void MinigameCE6Safe::CheckPlace(int k)
{
    const CSafePlace *place = places[static_cast<size_t>(k)].get();
    for (auto &coin : coins) {
        if (coin->place == place && coin->value == k) {
            coin->Push();
            return;
        }
    }
    RewindLever(k);
    // Tells UpdateLever's loop to drop the checks that remain in this step.
    leverRun = kLeverFailed;
}

void MinigameCE6Safe::UpdateLever(int ms)
{
    if (leverBack > 0) {
        leverBack -= ms;
        // The handle may finish before the count does; zero then ends the way back.
        if (SpriteActionOver(*Sprite(kHandle)))
            leverBack = 0;
        if (leverBack % kLeverBackSoundEveryMs == 0)
            PlaySoundAt(L"ce_6_mg_lever_turn_back", ScreenCentreX());
    }
    if (leverRun <= 0)
        return;
    const int before = leverRun;
    leverRun -= ms;
    if (leverRun % kLeverSoundEveryMs == 0)
        PlaySoundAt(L"ce_6_mg_lever_turn", ScreenCentreX());
    // Each whole second the step reached is a check (the play screen's
    // steps divide a second, so they meet every one; a longer step still
    // checks the places it passed, in order).
    for (int mark = (before - 1) / kLeverCheckMs * kLeverCheckMs; mark >= 0 && mark >= leverRun;
         mark -= kLeverCheckMs) {
        // Time left falls as places rise, hence the subtraction. A step from 6020 to 6000 checks
        // place 0, and mark 0 checks place 6. The next step starts at (6000 - 1) / 1000 * 1000 =
        // 5000, so no mark is met twice.
        CheckPlace(kSafePlaces - 1 - mark / kLeverCheckMs);
        if (leverRun == kLeverFailed)
            return;
    }
    if (leverRun > kLeverFailed && leverRun <= 0)
        leverRun = 0;
}

void MinigameCE6Safe::HoverInPlay(int x, int y)
{
    if (heldCoin)
        heldCoin->raisedImage->SetPosition(x, y);
    // Saved before the flags are cleared, so the sound plays on entering a coin and not on every
    // move over it. A coin's index must match its position in coins.
    std::vector<bool> wasHovered;
    for (auto &coin : coins) {
        wasHovered.push_back(coin->hover);
        coin->SetHover(false);
    }
    CSafeCoin *hovered = CoinAt(x, y, heldCoin);
    if (hovered) {
        hovered->SetHover(true);
        if (!wasHovered[static_cast<size_t>(hovered->index)])
            PlaySoundAt(L"ce_6_mg_toggle", x);
    }
    std::vector<bool> wasLit;
    for (auto &place : places) {
        wasLit.push_back(place->lit);
        place->lit = false;
    }
    // A coin under the pointer goes first, as it does in ClickWithCoinHeld, so no place lights up
    // beneath it.
    if (!hovered && heldCoin) {
        if (CSafePlace *place = OfferedPlaceAt(x, y)) {
            place->lit = true;
            if (!wasLit[static_cast<size_t>(PlaceIndex(place))])
                PlaySoundAt(L"ce_6_mg_toggle", x);
        }
    }
    const float glowWas = handleGlow->GetAlpha();
    handleGlow->SetAlpha(0.0f);
    if (!heldCoin && Sprite(kHandle)->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha)) {
        handleGlow->SetAlpha(kLeverGlowLit);
        if (glowWas <= kLeverGlowWasLit)
            PlaySoundAt(L"ce_6_mg_lever_toggle", x);
    }
}

void MinigameCE6Safe::ClickInPlay(int x, int y, int button)
{
    // Another button with no coin held also goes this way and ends there without effect.
    if (heldCoin || button != 0) {
        ClickWithCoinHeld(x, y, button);
        return;
    }
    if (CSafeCoin *coin = CoinAt(x, y, nullptr)) {
        heldCoin = coin;
        coin->SetPicked();
        for (auto &place : places)
            if (place->state == CSafePlace::kFree)
                place->state = CSafePlace::kOffered;
    }
    // The handle must have finished turning, forward or back, before it can be pulled again.
    if (Sprite(kHandle)->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha) && SpriteActionOver(*Sprite(kHandle)))
        PullLever();
}

// Needs a held coin; both callers have checked for one.
void MinigameCE6Safe::ReturnHeldCoin()
{
    heldCoin->MoveTo(nullptr, CSafeCoin::kReturnHome);
    heldCoin = nullptr;
}

void MinigameCE6Safe::ClickWithCoinHeld(int x, int y, int button)
{
    const bool left = button == 0;
    CSafeCoin *other = CoinAt(x, y, heldCoin);
    if (other && left && heldCoin) {
        if (other->state == CSafeCoin::kUp && heldCoin->state == CSafeCoin::kUp) {
            // Both places are read before either coin moves. A coin held from place 2 and clicked
            // on one in place 5 goes into 5, and the other jumps into 2; if the held coin had no
            // place, the other returns home.
            CSafePlace *otherPlace = other->place;
            CSafePlace *heldPlace = heldCoin->place;
            heldCoin->MoveTo(otherPlace, CSafeCoin::kSetInto);
            PlaySoundAt(L"ce_6_mg_set", x);
            if (heldPlace)
                other->MoveTo(heldPlace, CSafeCoin::kJumpInto);
            else
                other->MoveTo(nullptr, CSafeCoin::kReturnHome);
            heldCoin = nullptr;
            return;
        }
        // When either coin is not up there is no swap: the held one goes home and the clicked one
        // is picked instead.
        ReturnHeldCoin();
        other->SetPicked();
        heldCoin = other;
        return;
    }
    if (!heldCoin)
        return;
    if (left) {
        if (CSafePlace *place = OfferedPlaceAt(x, y)) {
            CSafePlace *from = heldCoin->place;
            heldCoin->MoveTo(place, CSafeCoin::kSetInto);
            PlaySoundAt(L"ce_6_mg_set", x);
            // A coin set back where it came from must not free the place it now fills.
            if (from && from != place)
                from->state = CSafePlace::kFree;
            heldCoin = nullptr;
            return;
        }
    }
    ReturnHeldCoin();
    PlaySoundAt(L"ce_6_mg_cancel", x);
}

} // namespace Game
