/*
 * Places one stretch of the river on the screen and draws what stands on it: an obstacle, a pair
 * of canes on the banks, or both. SetObstacle and SetCanes equip the segment beforehand. Draw then
 * calls Project, which fills the depth, the obstacle's offset and the corners from the track's
 * camera; the scale and both drawing methods work from these, so Project has to run first. The
 * scale decides whether anything is drawn and how strongly it is faded.
 */
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "game/minigames/mg8_boat/Minigame8BoatTrack.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game {

namespace {

// The point of the picture, in its own pixels, that is set on the projected spot on the water.
// Rows are found by kind - 1, so their order is fixed.
struct Boat8ObstacleRow {
    int centreX;
    int centreY;
};

// Kinds 1 to 9: the blocks, the island, the fog patch.
const Boat8ObstacleRow kBoat8Obstacles[] = {
    {228, 283}, {230, 435}, {155, 310}, {268, 430}, {353, 362}, {365, 390}, {258, 445}, {910, 380}, {300, 417},
};
constexpr int kBoat8RippleCentreX = 243;
constexpr int kBoat8RippleCentreY = -40;
constexpr int kBoat8BlockRippleLoops = 99999;
constexpr int kBoat8RippleMs = 800;
constexpr int kBoat8RippleDrop = 70;
constexpr int kBoat8RippleReturnMs = 100;
// Half of one pass of 800 + 100 ms, so the two ripples of a block take turns.
constexpr int kBoat8SecondRippleDelay = 450;
constexpr int kBoat8CaneCentreY = 280;
// Depth-scale windows: blocks and canes are drawn within (0.2, 7], fog
// patches above 0.05, fading in below v and out when very close.
constexpr float kBoat8BlockMin = 0.2f;
constexpr float kBoat8BlockMax = 7.0f;
constexpr float kBoat8FogMin = 0.05f;
constexpr float kBoat8FogFull = 0.3f;
constexpr float kBoat8BlockFull = 0.75f;
constexpr float kBoat8FadeOutFrom = 1.1f;
constexpr float kBoat8FadeOutEnd = 6.2f;
constexpr float kBoat8FogGrow = 0.2f;
constexpr float kBoat8CaneFull = 0.6f;
constexpr float kBoat8CaneGrow = 0.3f;

QVCommon::IFxSpriteActionBase *Boat8RippleLoop()
{
    auto *loop = new QVCommon::FxSpriteActionLoop(kBoat8BlockRippleLoops);
    auto *together = new QVCommon::FxSpriteActionParallel;
    together->AddAction(new QVCommon::FxSpriteActionFadeTo(0.1f, kBoat8RippleMs));
    together->AddAction(new QVCommon::FxSpriteActionMoveTo(0.0f, kBoat8RippleDrop, kBoat8RippleMs, true));
    loop->AddAction(together);
    // The moves are relative, so this jump has to undo the drop exactly; otherwise the ripple
    // would wander further off with every pass.
    loop->AddAction(new QVCommon::FxSpriteActionMoveTo(0.0f, -kBoat8RippleDrop, 0, true));
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kBoat8RippleReturnMs));
    return loop;
}

QVCommon::CFxSprite *Boat8Ripple(int kind, bool delayed)
{
    auto *ripple = new QVCommon::CFxSprite(L"IMAGE_8_BOAT_MG_RIPPLES2", false);
    ripple->SetCenter(kBoat8RippleCentreX, kBoat8RippleCentreY);
    if (kind == 5)
        ripple->SetPosition(0, 70);
    else if (kind == 2)
        ripple->SetPosition(0, 40);
    else if (kind == 3)
        ripple->SetScale(0.7f, 1.0f);
    if (delayed) {
        auto *sequence = new QVCommon::FxSpriteActionSequence;
        sequence->AddAction(new QVCommon::FxSpriteActionWait(kBoat8SecondRippleDelay));
        sequence->AddAction(Boat8RippleLoop());
        ripple->RunAction(sequence);
    } else {
        ripple->RunAction(Boat8RippleLoop());
    }
    return ripple;
}

std::unique_ptr<QVCommon::CFxSprite> Boat8Cane(int number)
{
    auto cane = std::make_unique<QVCommon::CFxSprite>(L"IMAGE_8_BOAT_MG_CANE_" + std::to_wstring(number), false);
    // Centring on the picture's right edge lets a cane stand outwards from the left bank.
    // DrawCanes mirrors the right one with a negative scale, so it stands outwards too.
    cane->SetCenter(cane->GetWidth(), kBoat8CaneCentreY);
    return cane;
}

} // namespace

Minigame8BoatSegment::Minigame8BoatSegment(const Minigame8BoatTrack *owner, const Boat8Vector3 &nearEdgePoint,
                                           const Boat8Vector3 &farEdgePoint, float segmentWidth)
    : track(owner), nearEdge(nearEdgePoint), farEdge(farEdgePoint), width(segmentWidth)
{
}

Minigame8BoatSegment::~Minigame8BoatSegment() = default;

// An unknown kind leaves the segment as it was. The lane gives the sideways place, with lane 0 in
// the middle and negative lanes to the left. Fog is not solid and gets its own drawKind; only the
// blocks get ripples.
void Minigame8BoatSegment::SetObstacle(int obstacleLane, int kind)
{
    if (kind < 1 || kind > kFog)
        return;
    const std::wstring image = kind == kIsland ? L"IMAGE_8_BOAT_MG_ISLAND"
                               : kind == kFog  ? L"IMAGE_8_BOAT_MG_FOG_2"
                                               : L"IMAGE_8_BOAT_MG_BLOCK_" + std::to_wstring(kind);
    obstacle = std::make_unique<QVCommon::CFxSprite>(image, false);
    kindOfObstacle = kind;
    island = kind == kIsland;
    if (kind == kFog) {
        solid = false;
        drawKind = kFogPatch;
    }
    const Boat8ObstacleRow &row = kBoat8Obstacles[kind - 1];
    obstacle->SetCenter(row.centreX, row.centreY);
    lane = obstacleLane;
    obstacleX = static_cast<float>(obstacleLane) * Minigame8BoatTrack::kLaneWidth;
    obstaclePosition = Boat8Vector3{obstacleX, nearEdge.y, nearEdge.z};
    if (kind < kIsland) {
        for (const bool delayed : {false, true})
            obstacle->AddChild(Boat8Ripple(kind, delayed));
    }
}

// Variant 1 puts cane 1 on the left and 2 on the right; any other takes its own number on the left
// and the one below on the right, so 3 gives 3 and 2.
void Minigame8BoatSegment::SetCanes(int variant)
{
    leftCane = Boat8Cane(variant == 1 ? 1 : variant);
    rightCane = Boat8Cane(variant == 1 ? 2 : variant - 1);
    drawKind = kWithCanes;
}

// Perspective by division: the offset from the camera times the focal length, divided by the depth
// and added to the screen centre. The depth check comes first, as it keeps the near edge's divisor
// within range. When it fails, corners and offset keep their old values, so they count only while
// visible is true.
void Minigame8BoatSegment::Project()
{
    nearDepth = nearEdge.z - track->distance;
    if (nearDepth < Minigame8BoatTrack::kNearest || nearDepth > Minigame8BoatTrack::kFarthest) {
        visible = false;
        return;
    }
    const float cx = track->centreXFraction * track->screenWidth;
    const float cy = track->centreYFraction * track->screenHeight;
    const float fx = track->focalX;
    const float fy = track->focalY;
    const float rx0 = nearEdge.x - track->cameraX;
    const float ry0 = nearEdge.y - track->cameraY;
    const float rx1 = farEdge.x - track->cameraX;
    const float ry1 = farEdge.y - track->cameraY;
    const float d1 = farEdge.z - track->distance;
    obstacleOffset = Boat8Vector3{rx0 + obstacleX, ry0, nearDepth};
    const float half = width * 0.5f;
    const float nearY = cy + fy * ry0 / nearDepth;
    const float farY = cy + fy * ry1 / d1;
    // Pairs of x and y: near left, near right, far right, far left. DrawCanes takes the first two
    // as the feet of its canes.
    const float points[8] = {(rx0 - half) * fx / nearDepth + cx, nearY, (rx0 + half) * fx / nearDepth + cx, nearY,
                             (rx1 + half) * fx / d1 + cx,        farY,  (rx1 - half) * fx / d1 + cx,        farY};
    std::copy(std::begin(points), std::end(points), corners);
    visible = nearY >= 0.0f && farY >= 0.0f;
}

// The width on the screen of one unit at the obstacle's depth, as a share of cx. The sideways
// offset cancels out, so all lanes get the same scale. With fx 1000, depth 2 and cx 500 it is 500
// / 500 = 1; half the depth doubles it.
float Minigame8BoatSegment::ObstacleScale() const
{
    const float cx = track->centreXFraction * track->screenWidth;
    const float ox = obstacleOffset.x;
    const float oz = obstacleOffset.z;
    const float fx = track->focalX;
    return std::fabs(((ox - 1.0f) * fx / oz + cx) - (ox * fx / oz + cx)) / cx;
}

void Minigame8BoatSegment::Draw(QVCommon::Graphics *g, float alpha)
{
    Project();
    if (!visible)
        return;
    const float scale = ObstacleScale();
    if (scale > kBoat8BlockMin && scale <= kBoat8BlockMax && drawKind != kFogPatch) {
        DrawCanes(g, alpha);
        DrawObstacle(g, alpha, scale);
    } else if (drawKind == kFogPatch && scale > kBoat8FogMin) {
        DrawObstacle(g, alpha, scale);
    }
}

void Minigame8BoatSegment::DrawObstacle(QVCommon::Graphics *g, float alpha, float scale)
{
    if (!obstacle)
        return;
    const float cx = track->centreXFraction * track->screenWidth;
    const float cy = track->centreYFraction * track->screenHeight;
    const float x = track->focalX * obstacleOffset.x / obstacleOffset.z + cx;
    const float y = track->focalY * obstacleOffset.y / obstacleOffset.z + cy;
    const bool fog = drawKind == kFogPatch;
    const float u = fog ? kBoat8FogMin : kBoat8BlockMin;
    const float v = fog ? kBoat8FogFull : kBoat8BlockFull;
    // Fades in from u to v: a block at scale 0.475 gets 0.275 / 0.55, half its alpha. A solid
    // block not yet hit skips the fade-out below and stays at full strength, while a hit one at
    // 3.2 is down to 3 / 6.
    if (scale < v)
        alpha *= (scale - u) / (v - u);
    // Past the end of the fade a passed obstacle is simply gone.
    if (scale > kBoat8FadeOutFrom && (hit || !solid))
        alpha *= std::max(0.0f, (kBoat8FadeOutEnd - scale) / (kBoat8FadeOutEnd - u));
    const float s = fog ? scale + kBoat8FogGrow : scale;
    obstacle->SetPositionF(x, y);
    obstacle->SetScale(s, s);
    obstacle->DrawWithAlpha(g, true, alpha);
}

void Minigame8BoatSegment::DrawCanes(QVCommon::Graphics *g, float alpha)
{
    if (!leftCane)
        return;
    const float cx = track->centreXFraction * track->screenWidth;
    // Equals ObstacleScale, whose depth is nearDepth too. Draw lets nothing at or below 0.2
    // through, so the fade stays positive; at 0.4 it is 0.2 / 0.4, one half.
    const float scale = track->focalX / (nearDepth * cx);
    if (scale < kBoat8CaneFull)
        alpha *= (scale - kBoat8BlockMin) / (kBoat8CaneFull - kBoat8BlockMin);
    const float s = scale + kBoat8CaneGrow;
    leftCane->SetPositionF(corners[0], corners[1]);
    leftCane->SetScale(s, s);
    leftCane->DrawWithAlpha(g, true, alpha);
    if (rightCane) {
        rightCane->SetPositionF(corners[2], corners[3]);
        rightCane->SetScale(-s, s);
        rightCane->DrawWithAlpha(g, true, alpha);
    }
}

} // namespace Game
