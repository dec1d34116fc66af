/*
 * Moves a bottle between rack slots by fading and shrinking it out, jumping it to the target at
 * half time and growing it back there. SetTarget claims a slot through its incoming pointer,
 * StartMove frees the old slot, and Arrive makes the bottle the occupant of the new one. Update
 * drives the timing, while Land finishes a move at once.
 */
#include "game/minigames/mg17_bottles/CRackBottle.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/mg17_bottles/CRackSlot.h"

#include <algorithm>

namespace Game {

namespace {

// Fade and scale to the value together.
QVCommon::FxSpriteActionParallel *FadeAndScale(float value)
{
    auto *both = new QVCommon::FxSpriteActionParallel();
    both->AddAction(new QVCommon::FxSpriteActionFadeTo(value, CRackBottle::kFadeMs));
    both->AddAction(new QVCommon::FxSpriteActionScaleTo(value, value, CRackBottle::kFadeMs));
    return both;
}

} // namespace

CRackBottle::CRackBottle(CRackSlot *restingIn, const std::wstring &image, int glowX, int glowY, int pivotX,
                         int pivotY)
    : sprite(std::make_unique<QVCommon::CFxSprite>(image, false)), slot(restingIn)
{
    // The pivot becomes the sprite's centre, so the glow's place is given relative to it: a glow
    // at 12 with a pivot at 30 goes to -18.
    sprite->SetCenter(pivotX, pivotY);
    sprite->SetPosition(slot->centreX, slot->centreY);
    glow = new QVCommon::CFxSprite(image + L"_ADD", true);
    glow->SetPosition(glowX - pivotX, glowY - pivotY);
    sprite->AddChild(glow);
    slot->occupant = this;
}

CRackBottle::~CRackBottle() = default;

void CRackBottle::PlayAtSprite(const wchar_t *sound) const
{
    float x = 0.0f, y = 0.0f;
    sprite->GetPosition(&x, &y);
    QVGame::PlaySceneSound(sound, QVCommon::TruncateToInt(x));
}

// Withdraws the old claim only if it is still this bottle's, so another bottle's claim on that
// slot survives. Null just drops the target.
void CRackBottle::SetTarget(CRackSlot *next)
{
    if (target && target->incoming == this)
        target->incoming = nullptr;
    target = next;
    if (target)
        target->incoming = this;
}

void CRackBottle::PlaceAt(CRackSlot *next)
{
    SetTarget(next);
    if (!target)
        return;
    PlaceQuickly(kMoveMs);
}

void CRackBottle::PlaceQuick()
{
    if (target)
        PlaceQuickly(kQuickMs);
}

// Needs a target; both callers check for one first.
void CRackBottle::PlaceQuickly(int ms)
{
    target->highlighted = false;
    if (selected)
        PlayAtSprite(L"s_17_mg_unselect");
    hovered = selected = false;
    StartMove(ms);
}

// A bottle already under way keeps its running timer and is not started again.
void CRackBottle::StartMove(int ms)
{
    if (Moving())
        return;
    moveState = kMoving;
    remaining = total = ms;
    halfwayPending = true;
    sprite->RunAction(FadeAndScale(0.0f));
    PlayAtSprite(L"s_17_mg_out");
    // The slot may already have another occupant, which must not be cleared.
    if (slot && slot->occupant == this)
        slot->occupant = nullptr;
}

void CRackBottle::JumpToTarget()
{
    halfwayPending = false;
    sprite->SetPosition(target->centreX, target->centreY);
    sprite->RunAction(FadeAndScale(1.0f));
    PlayAtSprite(L"s_17_mg_in");
}

void CRackBottle::Arrive()
{
    moveState = kResting;
    remaining = total = 0;
    if (target->incoming == this)
        target->incoming = nullptr;
    slot = target;
    slot->occupant = this;
}

// With a total of 400 and steps of 150, remaining goes 250, 100, 0: the jump comes at 100, the
// first value not above 200, and the arrival at 0.
void CRackBottle::Update(int ms)
{
    if (remaining > 0)
        remaining = std::max(0, remaining - ms);
    if (Moving() && target) {
        if (remaining == 0) {
            // A move shorter than one update still shows the bottle in its new slot.
            if (halfwayPending)
                JumpToTarget();
            Arrive();
        } else if (halfwayPending && remaining <= total / 2) {
            JumpToTarget();
        }
    }
    sprite->Update(ms);
}

void CRackBottle::Land()
{
    if (!Moving() || !target)
        return;
    halfwayPending = false;
    // Stopped first, or the running fade would overwrite the full alpha and scale set below.
    sprite->StopAction();
    sprite->SetPosition(target->centreX, target->centreY);
    sprite->SetAlpha(1.0f);
    sprite->SetScale(1.0f, 1.0f);
    Arrive();
}

void CRackBottle::SetHover(bool on)
{
    if (on && !hovered)
        PlayAtSprite(L"s_17_mg_toggle");
    hovered = on;
}

void CRackBottle::SetSelected(bool on)
{
    if (on != selected)
        PlayAtSprite(on ? L"s_17_mg_select" : L"s_17_mg_unselect");
    selected = on;
}

void CRackBottle::Draw(QVCommon::Graphics *g, float m)
{
    sprite->DrawWithAlpha(g, false, m);
    if (hovered || selected)
        glow->DrawWithAlpha(g, true, m);
}

bool CRackBottle::Hit(int x, int y) const
{
    return sprite->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha);
}

} // namespace Game
