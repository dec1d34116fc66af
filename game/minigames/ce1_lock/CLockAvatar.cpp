/*
 * Moves one token between places and plays its sounds, highlight and glow. MoveTo and PlaceAt both
 * claim the target through TakeTarget and start the timer through StartMoving; Update later makes
 * the arrival, when currentNode catches up with targetNode. Between the two, occupant already
 * points to the new place while currentNode still names the old one, and code that looks for free
 * places or a solved board depends on that difference.
 */
#include "game/minigames/ce1_lock/CLockAvatar.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteActionMoveByTrajectory.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/ce1_lock/CLockNode.h"
#include "game/minigames/ce1_lock/lock_tables.h"

#include <algorithm>

namespace Game {

namespace {

using Trajectory = QVCommon::FxSpriteActionMoveByTrajectory;

// Both curves get a key at the same time, so that x and y pass through the point together.
void AddPointKey(Trajectory &trajectory, int ms, int x, int y)
{
    trajectory.AddKey(Trajectory::CurveX, ms, static_cast<float>(x));
    trajectory.AddKey(Trajectory::CurveY, ms, static_cast<float>(y));
}

} // namespace

CLockAvatar::CLockAvatar(int id, CLockNode *node, const std::wstring &image, int highlightX, int highlightY,
                         int glowX, int glowY)
    : sprite(std::make_unique<QVCommon::CFxSprite>(image, false)), id(id), currentNode(node), targetNode(node)
{
    const int width = sprite->GetWidth();
    const int height = sprite->GetHeight();
    // With the centre in the middle, the sprite's position is the token's centre. The children's
    // offsets count from the top-left and so lose half the size: on a picture 100 wide, an offset
    // of 20 becomes -30.
    sprite->SetCenter(width / 2, height / 2);
    sprite->SetPosition(node->x, node->y);
    node->occupant = this;
    highlight = new QVCommon::CFxSprite(L"IMAGE_CE_1_HALL_MG_AVATAR_SELECTED", true);
    highlight->SetPosition(highlightX - width / 2, highlightY - height / 2);
    sprite->AddChild(highlight);
    glow = new QVCommon::CFxSprite(image + L"_ADD", true);
    glow->SetPosition(glowX - width / 2, glowY - height / 2);
    glow->SetAlpha(0.0f);
    sprite->AddChild(glow);
}

CLockAvatar::~CLockAvatar() = default;

int CLockAvatar::SpriteX() const
{
    float x = 0.0f, y = 0.0f;
    sprite->GetPosition(&x, &y);
    return QVCommon::TruncateToInt(x);
}

void CLockAvatar::TakeTarget(CLockNode *target)
{
    targetNode = target;
    hover = false;
    // The old place is freed before the target is taken. When both are the same place, as for a
    // token already at home, the other order would leave it marked empty.
    if (currentNode)
        currentNode->occupant = nullptr;
    target->occupant = this;
}

void CLockAvatar::StartMoving(int ms)
{
    // A move under way keeps its timer, so a new target given meanwhile is reached when that timer
    // runs out.
    if (moving)
        return;
    moving = 1;
    timer = timerFull = ms;
    QVGame::PlaySceneSound(L"ce_1_mg_move_start", SpriteX());
}

void CLockAvatar::MoveTo(CLockNode *target)
{
    if (!target || !currentNode)
        return;
    TakeTarget(target);
    auto *trajectory = new Trajectory(false);
    AddPointKey(*trajectory, 0, currentNode->x, currentNode->y);
    // A pair of places without a bend row gets a straight slide from its two end keys.
    if (const LockBendRow *bend = FindLockBend(currentNode->id, target->id))
        AddPointKey(*trajectory, kBendMs, bend->x, bend->y);
    AddPointKey(*trajectory, kTrajectoryMs, target->x, target->y);
    trajectory->BuildCurves();
    sprite->RunAction(trajectory);
    // The timer runs 700 ms and the path 600, so the picture rests for 100 ms before the move
    // counts as ended.
    StartMoving(kMoveMs);
}

void CLockAvatar::PlaceAt(CLockNode *target)
{
    if (!target)
        return;
    TakeTarget(target);
    // A move under way would otherwise carry the token on to its old target.
    sprite->StopAction();
    sprite->SetPosition(target->x, target->y);
    StartMoving(0);
}

void CLockAvatar::Update(int ms)
{
    if (timer > 0)
        timer = std::max(0, timer - ms);
    // The test on moving makes the arrival happen once, and covers PlaceAt, whose timer starts at
    // 0.
    if (timer == 0 && moving == 1) {
        moving = 0;
        timer = timerFull = 0;
        currentNode = targetNode;
        QVGame::PlaySceneSound(L"ce_1_mg_move_stop", SpriteX());
    }
    sprite->Update(ms);
}

void CLockAvatar::SetHover(bool on)
{
    // The sound plays on the change from off to on, not again for each pointer move over the
    // token.
    if (on && !hover)
        QVGame::PlaySceneSound(L"ce_1_mg_toggle", SpriteX());
    hover = on;
}

void CLockAvatar::Draw(QVCommon::Graphics *g, float alpha)
{
    if (!visible)
        return;
    sprite->DrawWithAlpha(g, false, alpha);
    if (hover)
        highlight->DrawWithAlpha(g, false, alpha);
    glow->DrawWithAlpha(g, false, alpha);
}

void CLockAvatar::Glow(int ms)
{
    // Whole milliseconds: 1000 gives three steps of 333.
    const int third = ms / 3;
    auto *sequence = new QVCommon::FxSpriteActionSequence();
    sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, third));
    sequence->AddAction(new QVCommon::FxSpriteActionWait(third));
    sequence->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, third));
    glow->RunAction(sequence);
}

} // namespace Game
