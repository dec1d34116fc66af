/*
 * Drives one skull through its cycle of hiding, flying in, hovering, lighting up or attacking. The
 * front sprite runs the movement actions and carries the eyes; the back sprite carries four tails
 * and copies the front's place, scale and alpha on each Update. Update also polls the running
 * sprite actions, and the end of one starts the next step. Reset begins a cycle by starting the
 * delay clock, so a newly built skull stays hidden until Reset is called or its state is set from
 * outside.
 */
#include "game/minigames/mg18_skulls/Minigame18Skull.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/util/random_and_platform.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg18_skulls/Minigame18Level.h"
#include "game/minigames/mg18_skulls/skull_tables.h"

#include <cmath>
#include <cstdlib>

namespace Game {

namespace {

constexpr float kSkullScale = 0.6f;
constexpr float kSkullHiddenScale = 0.1f;
constexpr float kSkullAlmostNoAngle = 0.001f;
constexpr float kSkullTwoPi = 6.28f;
constexpr float kSkullHoverStep = 0.05f;
constexpr float kSkullHoverReach = 2.0f;
constexpr int kSkullFadeInMs = 200;
constexpr float kSkullFadeInAlpha = 0.1f;
constexpr int kSkullTailClockFrames = 90;
constexpr int kSkullTailStopLeadMs = 30;
constexpr int kSkullEyesMs = 300;
constexpr int kSkullAttackMs = 400;
constexpr float kSkullAttackScale = 3.0f;
constexpr float kSkullAttackAlpha = 0.1f;
constexpr int kSkullTailTurnMs = 60;
constexpr float kSkullTailTurn = 10.0f;
constexpr int kSkullFarTurn = 200;
constexpr int kSkullNearTurn = 20;
constexpr int kSkullIdleTailPivotX = 66;
constexpr int kSkullTailPivotX = 50;
constexpr int kSkullTailPivotY = -30;
constexpr int kSkullHitHalfWidth = 60;
constexpr int kSkullHitHalfHeight = 110;

// The picture number is the index plus one: index 0 with the suffix SKULL gives
// IMAGE_18_MG_SKULL1.
std::wstring SkullPicture(int imageIndex, const wchar_t *suffix)
{
    return std::wstring(L"IMAGE_18_MG_") + suffix + std::to_wstring(imageIndex + 1);
}

QVCommon::CFxSprite *MakeSkullTail(const wchar_t *image, int pivotX, const QVCommon::Point &offset)
{
    auto *tail = new QVCommon::CFxSprite(image, true);
    tail->SetCenter(pivotX + offset.x, offset.y + kSkullTailPivotY);
    return tail;
}

// Movement works with centres while the tables give corners: a corner at x 100 of a picture 80
// wide becomes 140.
QVCommon::Point CornerToCentre(const QVCommon::Point &corner, int width, int height)
{
    return {corner.x + width / 2, corner.y + height / 2};
}

} // namespace

Minigame18Skull::Minigame18Skull(int index, int delayMs, float speed, QVCommon::Point startCorner,
                                 QVCommon::Point perchCorner, QVCommon::Point attackCorner)
    : delay(delayMs), imageIndex(index)
{
    const std::wstring picture = SkullPicture(index, L"SKULL") + L"_ADD";
    front = new QVCommon::CFxSprite(picture, false);
    const int width = front->GetWidth(), height = front->GetHeight();
    front->SetAlpha(0.0f);
    front->SetPosition(startCorner.x, startCorner.y);
    front->SetAngle(kSkullAlmostNoAngle);
    front->SetCenter(width / 2, height / 2);

    back = new QVCommon::CFxSprite(picture, false);
    back->SetAngle(kSkullAlmostNoAngle);
    back->SetCenter(width / 2, height / 2);
    start = CornerToCentre(startCorner, width, height);
    perch = CornerToCentre(perchCorner, width, height);
    attack = CornerToCentre(attackCorner, width, height);
    // A box of 120 by 220 around the perch. For a perch at (400, 300) it starts at (340, 190). It
    // stays put while the skull hovers.
    hitRect = {perch.x - kSkullHitHalfWidth, perch.y - kSkullHitHalfHeight, 2 * kSkullHitHalfWidth, 2 * kSkullHitHalfHeight};

    // The offsets count from the picture's corner but the children hang from its centre, hence the
    // half size taken off: eyes at 50 in a picture 120 wide end up at -10.
    const SkullImageOffsets &offsets = kSkullImageOffsets[index];
    eyes = MakeMinigameSprite(SkullPicture(index, L"EYES"), offsets.eyesX - width / 2, offsets.eyesY - height / 2,
                              0.0f, true);
    redEyes = MakeMinigameSprite(SkullPicture(index, L"EYES") + L"_RED", offsets.redEyesX - width / 2,
                                 offsets.redEyesY - height / 2, 0.0f, true);
    // The eyes hang on the front and the tails on the back; the destructor deletes those two
    // sprites alone.
    front->AddChild(eyes);
    front->AddChild(redEyes);

    tailOffset = {offsets.tailX, offsets.tailY};
    idleTail = MakeSkullTail(L"IMAGE_18_MG_TAIL_IDLE", kSkullIdleTailPivotX, tailOffset);
    startTail = MakeSkullTail(L"IMAGE_18_MG_TAIL_START", kSkullTailPivotX, tailOffset);
    flyTail = MakeSkullTail(L"IMAGE_18_MG_TAIL_FLY", kSkullTailPivotX, tailOffset);
    stopTail = MakeSkullTail(L"IMAGE_18_MG_TAIL_STOP", kSkullTailPivotX, tailOffset);
    // Their clocks are driven by their animation actions alone.
    startTail->animationRunning = false;
    stopTail->animationRunning = false;
    for (QVCommon::CFxSprite *tail : {idleTail, startTail, flyTail, stopTail})
        back->AddChild(tail);

    front->SetScale(kSkullScale, kSkullScale);
    back->SetScale(kSkullScale, kSkullScale);
    // A random phase keeps the skulls from hovering in step with each other.
    hoverPhase = QVCommon::RandomFloat(kSkullTwoPi);
    const int dx = perch.x - start.x, dy = perch.y - start.y;
    // The squares are taken as doubles, so a long way cannot overflow an int. An offset of (300,
    // 400) is a distance of 500, which at a speed of 0.5 per millisecond takes 1000 ms.
    const int distance = static_cast<int>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    travelTime = static_cast<int>(static_cast<float>(distance) / speed);
}

Minigame18Skull::~Minigame18Skull()
{
    delete back;
    delete front;
}

float Minigame18Skull::FrontX() const
{
    float x = 0.0f, y = 0.0f;
    front->GetPosition(&x, &y);
    return x;
}

// Moves the skull along a small arc, as x turns twice as fast as y: phase 0 gives an offset of (2,
// 2), a quarter turn about (-2, 0), a half turn about (2, -2). The phase grows per call and not
// per millisecond, so the pace follows the rate of updates.
void Minigame18Skull::Hover()
{
    hoverPhase += kSkullHoverStep;
    if (hoverPhase > kSkullTwoPi)
        hoverPhase -= kSkullTwoPi;
    front->SetPositionF(static_cast<float>(perch.x) + kSkullHoverReach * std::cos(2.0f * hoverPhase),
                        static_cast<float>(perch.y) + kSkullHoverReach * std::cos(hoverPhase));
}

void Minigame18Skull::RunTailClock(QVCommon::CFxSprite *tail)
{
    // Rewound first, because the same tail plays again on every flight. Update watches for the end
    // of this action to change tailState.
    tail->animationTime = 0;
    tail->RunAction(new QVCommon::FxSpriteActionAnimTo(0, kSkullTailClockFrames));
}

void Minigame18Skull::FlyToPerch()
{
    state = kFlying;
    if (level)
        level->PlayCentred(startSound);
    // Move, growth and fade share travelTime, so the end of the front's action means the skull has
    // arrived whole.
    auto *flight = new QVCommon::FxSpriteActionParallel();
    flight->AddAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(perch.x), static_cast<float>(perch.y),
                                                         travelTime, false));
    flight->AddAction(new QVCommon::FxSpriteActionScaleTo(kSkullScale, kSkullScale, travelTime));
    flight->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, travelTime));
    // The moving tails are mirrored when the perch lies to the right of the skull.
    const float direction = static_cast<float>(perch.x) > FrontX() ? -1.0f : 1.0f;
    front->RunAction(flight);
    tailStopTimer = travelTime;
    RunTailClock(startTail);
    for (QVCommon::CFxSprite *tail : {startTail, flyTail, stopTail})
        tail->SetScale(direction, 1.0f);
    tailState = kTailStarting;
}

void Minigame18Skull::StartAttack()
{
    state = kAttacking;
    // A third of the arrival delay staggers the rushes: a delay of 900 ms waits 300 ms before its
    // rush. The tail waits as long, so both start together.
    const int wait = delay / 3;
    auto *rush = new QVCommon::FxSpriteActionParallel();
    rush->AddAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(attack.x), static_cast<float>(attack.y),
                                                       kSkullAttackMs, false));
    rush->AddAction(new QVCommon::FxSpriteActionScaleTo(kSkullAttackScale, kSkullAttackScale, kSkullAttackMs));
    rush->AddAction(new QVCommon::FxSpriteActionFadeTo(kSkullAttackAlpha, kSkullAttackMs));
    auto *attackRun = new QVCommon::FxSpriteActionSequence();
    attackRun->AddAction(new QVCommon::FxSpriteActionWait(wait));
    attackRun->AddAction(rush);
    front->RunAction(attackRun);

    const float x = FrontX();
    float turn = static_cast<float>(attack.x) > x ? -kSkullTailTurn : kSkullTailTurn;
    // The tail turns further for a longer sideways rush: 250 across gives 20, 100 gives 10 and 10
    // gives 5, negative when the target is to the right.
    const float reach = std::fabs(static_cast<float>(attack.x) - x);
    if (reach > kSkullFarTurn)
        turn *= 2.0f;
    else if (reach < kSkullNearTurn)
        turn *= 0.5f;
    auto *tailTurn = new QVCommon::FxSpriteActionSequence();
    tailTurn->AddAction(new QVCommon::FxSpriteActionWait(wait));
    tailTurn->AddAction(new QVCommon::FxSpriteActionRotateTo(turn, turn > 0.0f, kSkullTailTurnMs));
    idleTail->RunAction(tailTurn);
}

// Advances the sprites first and then reads the results. The back has to copy the front after
// Hover has moved it, or the tails would trail one update behind.
void Minigame18Skull::Update(int ms)
{
    for (QVCommon::CFxSprite *tail : {idleTail, startTail, flyTail, stopTail})
        tail->SetAlpha(0.0f);
    front->Update(ms);
    back->Update(ms);
    if (state == kPerched || state == kLit)
        Hover();
    float x = 0.0f, y = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
    front->GetPosition(&x, &y);
    front->GetScale(&scaleX, &scaleY);
    back->SetPositionF(x, y);
    back->SetAlpha(front->GetAlpha());
    back->SetScale(scaleX, scaleY);
    // Zero means the clock is off. Reset sets it to 1, so with a delay of 500 the skull starts to
    // appear once 500 ms have been counted.
    if (delayTimer > 0)
        delayTimer += ms;

    if (state == kHidden && delayTimer > delay) {
        delayTimer = 0;
        state = kFadingIn;
        FadeSprite(front, kSkullFadeInAlpha, kSkullFadeInMs);
    }
    if (state == kFadingIn && SpriteActionOver(*front))
        FlyToPerch();
    if (state == kFlying && SpriteActionOver(*front))
        state = kPerched;
    if (state == kLighting && SpriteActionOver(*eyes))
        state = kLit;
    if (state == kFlaring && SpriteActionOver(*redEyes))
        StartAttack();
    if (state == kAttacking && SpriteActionOver(*front)) {
        // The flash goes off as the rush ends, and Reset sends the skull round again without the
        // level's help.
        if (level)
            level->Flash();
        Reset();
    }

    if (tailState == kTailStarting && SpriteActionOver(*startTail))
        tailState = kTailFlying;
    else if (tailState == kTailStopping && SpriteActionOver(*stopTail))
        tailState = kTailIdle;
    if (state == kFlying) {
        tailStopTimer -= ms;
        // The stop tail starts in the last 30 ms of the flight and only from kTailFlying; leaving
        // that state keeps it from starting twice.
        if (tailStopTimer < kSkullTailStopLeadMs && tailState == kTailFlying) {
            tailStopTimer = -1;
            tailState = kTailStopping;
            RunTailClock(stopTail);
        }
    }
    // The order has to match TailState, which indexes it. All four tails were made invisible at
    // the top, so just one shows.
    QVCommon::CFxSprite *const shown[] = {idleTail, startTail, flyTail, stopTail};
    shown[tailState]->SetAlpha(1.0f);
}

// Starts the answer to a click without looking at the present state. The right answer takes 600
// ms, half fade and half wait, before Update calls the skull lit; the wrong one leads to
// StartAttack when the red fade ends.
void Minigame18Skull::Light(bool right)
{
    if (right) {
        auto *lighting = new QVCommon::FxSpriteActionSequence();
        lighting->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kSkullEyesMs));
        lighting->AddAction(new QVCommon::FxSpriteActionWait(kSkullEyesMs));
        eyes->RunAction(lighting);
        state = kLighting;
    } else {
        FadeSprite(redEyes, 1.0f, kSkullEyesMs);
        state = kFlaring;
    }
}

void Minigame18Skull::Reset()
{
    state = kHidden;
    // Starts the delay clock, which Update counts from 1.
    delayTimer = 1;
    redEyes->SetAlpha(0.0f);
    eyes->SetAlpha(0.0f);
    front->SetAlpha(0.0f);
    front->SetPosition(start.x, start.y);
    front->SetScale(kSkullHiddenScale, kSkullHiddenScale);
    idleTail->SetAlpha(1.0f);
    // Takes back the turn that StartAttack gave the tail.
    idleTail->SetAngle(0.0f);
    tailState = kTailIdle;
    tailStopTimer = -1;
}

void Minigame18Skull::Draw(QVCommon::Graphics *g, float alpha)
{
    back->DrawWithAlpha(g, true, alpha);
    front->DrawWithAlpha(g, true, alpha);
}

} // namespace Game
