/*
 * Builds a random river of segments and moves a camera down it, one of five lanes at a time. In
 * each step Update moves the camera, UpdateVisibleRange then finds the segments in view and
 * CheckCollision tests the first of them, so the calls belong in that order. A lane change lives
 * in shared turn state: SetTargetLane arms it, Update plays it out and clears it. The draw methods
 * read the range left by UpdateVisibleRange and draw nothing before it has first run.
 */
#include "game/minigames/mg8_boat/Minigame8BoatTrack.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/util/random_and_platform.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/scene_sound.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

constexpr float kBoat8Pi = 3.1415927f;
constexpr float kBoat8TurnRate = 0.002f;
// The sine's argument once a turn has passed its limit. sin(3.0) is about 0.14, so the camera
// still creeps some 0.0025 per update towards its lane; with a sine of zero it would stop short of
// it for good.
constexpr float kBoat8TurnPastLimit = 3.0f;
constexpr float kBoat8TurnSlowdown = 0.0002f;
constexpr float kBoat8KnockBackDecay = 0.003f;
constexpr float kBoat8KnockBackSpeeds = -2.0f;
constexpr int kBoat8FirstBlockSegment = 6;
constexpr int kBoat8BlockKinds = 6;
constexpr int kBoat8Lanes = 5;
constexpr int kBoat8MaxLane = 2;

// Unsigned, so that the remainders taken of it in Build cannot be negative.
unsigned Boat8Draw()
{
    return static_cast<unsigned>(QVCommon::Random());
}

int Boat8HalfScreen()
{
    return QVGame::CurrentMinigameScreen().width / 2;
}

} // namespace

// Members are initialised in the order the class declares them, so fieldOfView and centreYFraction
// must stay declared before the focal lengths that read them. Build also needs finishDistance,
// which has its default by the time the body runs.
Minigame8BoatTrack::Minigame8BoatTrack(float screenWidthValue, float screenHeightValue,
                                       Minigame8BoatTrackOwner *trackOwner, float fieldOfViewDegrees)
    : owner(trackOwner), fieldOfView(fieldOfViewDegrees * kBoat8Pi / 180.0f), screenWidth(screenWidthValue),
      screenHeight(screenHeightValue), focalX(screenWidthValue * 0.5f / std::tan(fieldOfView * 0.5f)),
      focalY(screenHeightValue * centreYFraction / std::tan(fieldOfView * 0.5f))
{
    Build();
}

Minigame8BoatTrack::~Minigame8BoatTrack() = default;

void Minigame8BoatTrack::Build()
{
    const float riverEnd = finishDistance + 7.0f;
    // Rounds to the nearest whole segment: 89 / 1.8 + 0.5 is 49.9, cut to 49. The edges are then
    // spread evenly over the 89 units, which makes a segment about 1.816 long rather than 1.8 and
    // leaves no gap at the end.
    const int n = static_cast<int>(riverEnd / kSegmentLength + 0.5f);
    segmentCount = n;
    segments.clear();
    int previousKind = -1;
    // Starting at -2 keeps the first drawn block, and the fog before it, out of lane -2.
    int previousLane = -2;
    int counter = 0;
    const auto at = [&](int i) { return static_cast<float>(i) / static_cast<float>(n) * riverEnd; };
    for (int i = 0; i < n; ++i) {
        segments.push_back(std::make_unique<Minigame8BoatSegment>(this, Boat8Vector3{0.0f, 0.0f, at(i)},
                                                                  Boat8Vector3{0.0f, 0.0f, at(i + 1)},
                                                                  kSegmentWidth));
        Minigame8BoatSegment &segment = *segments.back();
        if (i == n - 2) {
            segment.SetObstacle(0, Minigame8BoatSegment::kIsland);
        } else if (i == n - 3 || i == n - 4 || i == n - 5) {
            // The fog before the island, in lanes 1, -1 and 0 from near to far.
            segment.SetObstacle(i == n - 3 ? 0 : (i == n - 4 ? -1 : 1), Minigame8BoatSegment::kFog);
        } else if (i == n - 6) {
            // This is segment 43, and kHomeStretch (44) is the one after it, so a change of river
            // length has to move that constant too.
            segment.SetObstacle(-kBoat8MaxLane, Minigame8BoatSegment::kLastBlock);
        } else if (i < n - 6) {
            int kind = 0;
            do {
                kind = static_cast<int>(Boat8Draw() % kBoat8BlockKinds) + 1;
            } while (kind == previousKind);
            // The counter runs 1, 0, 1, 0 from segment 0, so odd segments carry fog and even ones
            // from 6 to 42 carry drawn blocks.
            counter = counter + 1 == 2 ? 0 : counter + 1;
            if (i < kBoat8FirstBlockSegment || counter == 0)
                kind = Minigame8BoatSegment::kFog;
            int lane = 0;
            do {
                lane = static_cast<int>(Boat8Draw() % kBoat8Lanes) - kBoat8MaxLane;
            } while (lane == previousLane);
            // Fog is not remembered, so two successive drawn blocks differ in both kind and lane
            // despite the fog between them.
            if (kind != Minigame8BoatSegment::kFog) {
                previousKind = kind;
                previousLane = lane;
            }
            segment.SetObstacle(lane, kind);
            if (counter > 0)
                segment.SetCanes(1 + static_cast<int>(Boat8Draw() & 1u));
        }
    }
}

void Minigame8BoatTrack::Update(int ms)
{
    const float d = static_cast<float>(ms);
    if (turnPhase != 0.0f) {
        turnPhase += d * kBoat8TurnRate;
        const float s = turnPhase > turnPhaseLimit ? kBoat8TurnPastLimit : turnPhase;
        lateralStep = std::sin(s) * lateralAmplitude;
        cameraX += lateralStep;
    }
    if (currentLane != targetLane) {
        // The starting side tells which way the camera must cross the target. Snapping to targetX
        // afterwards removes the overshoot, which would otherwise add up over many turns.
        const bool done = targetX > turnStartX ? cameraX >= targetX : cameraX <= targetX;
        if (done) {
            currentLane = targetLane;
            turnPhase = 0.0f;
            lateralStep = 0.0f;
            cameraX = targetX;
        }
    }
    // Steering costs speed: halfway through a turn the sine is 1 and 0.0014 per ms drops to
    // 0.0012.
    distance += (forwardSpeed - std::sin(turnPhase) * kBoat8TurnSlowdown) * d + knockBack * d;
    if (distance >= finishDistance)
        finished = true;
    // Knock-back fades by 0.0000042 per ms, so the -0.0028 of a hit is gone after about 667 ms,
    // and the boat moves forward again after half of that. The clamps at zero stop it from
    // changing sign.
    const float decay = forwardSpeed * d * kBoat8KnockBackDecay;
    if (knockBack > 0.0f)
        knockBack = std::max(0.0f, knockBack - decay);
    else if (knockBack < 0.0f)
        knockBack = std::min(0.0f, knockBack + decay);
}

void Minigame8BoatTrack::SetTargetLane(int lane)
{
    if (lateralStep != 0.0f)
        return;
    lane = std::clamp(lane, -kBoat8MaxLane, kBoat8MaxLane);
    turnStartX = cameraX;
    targetX = static_cast<float>(lane) * kLaneWidth;
    lateralAmplitude = cameraX > targetX ? -kTurnAmplitude : kTurnAmplitude;
    turnPhaseLimit = kTurnLimit;
    // Slightly above zero, because a phase of zero means that no turn is running and Update would
    // skip it.
    turnPhase = kTurnStart;
    targetLane = lane;
    if (owner)
        owner->OnTurnStarted(lane);
}

void Minigame8BoatTrack::UpdateVisibleRange(int ms)
{
    // The scan resumes at the last first segment, so one that has been passed is not picked up
    // again when a knock-back moves the camera backwards.
    const int start = std::max(firstVisible, 0);
    if (start >= segmentCount) {
        firstVisible = endVisible = segmentCount - 1;
    } else {
        firstVisible = endVisible = -1;
        for (int i = start; i <= start + kScanLimit; ++i) {
            if (i >= segmentCount) {
                endVisible = segmentCount - 1;
                break;
            }
            const float depth = segments[static_cast<size_t>(i)]->obstaclePosition.z - distance;
            if (depth >= kNearest && depth <= kFarthest) {
                if (firstVisible == -1)
                    firstVisible = i;
            } else if (firstVisible != -1 && endVisible == -1) {
                endVisible = i;
            }
            if (firstVisible != -1 && endVisible != -1)
                break;
        }
    }
    if (firstVisible == -1)
        firstVisible = 0;
    // From here on HideArrows is called on every update, so the owner must accept repeats. The
    // boat goes home one lane at a time: from lane 2 it turns to 1, and once that turn has ended,
    // to 0.
    if (firstVisible >= kHomeStretch) {
        if (owner)
            owner->HideArrows();
        if (currentLane != 0 && lateralStep == 0.0f) {
            const bool left = currentLane > 0;
            SetTargetLane(left ? currentLane - 1 : currentLane + 1);
            QVGame::PlaySceneSound(left ? L"s_8_mg_turn_left" : L"s_8_mg_turn_right", Boat8HalfScreen());
        }
    }
    for (int i = firstVisible; i >= 0 && i <= endVisible && i < segmentCount; ++i) {
        Minigame8BoatSegment &segment = *segments[static_cast<size_t>(i)];
        segment.Project();
        if (segment.obstacle)
            segment.obstacle->Update(ms);
    }
}

void Minigame8BoatTrack::CheckCollision()
{
    if (firstVisible == -1 || segmentCount <= 0)
        return;
    Minigame8BoatSegment &segment = *segments[static_cast<size_t>(std::min(firstVisible, segmentCount - 1))];
    if (segment.lane <= -3 || !segment.solid || segment.hit)
        return;
    // currentLane stays the old lane until a turn ends, so during a turn the lanes beside it count
    // as well. The one on the far side passes this test too, but at 0.9 away its squared distance
    // of 0.81 is over the 0.3 limit.
    const bool changing = currentLane != targetLane;
    const bool ownLane = segment.lane == currentLane;
    if (!ownLane && !(changing && std::abs(segment.lane - currentLane) == 1))
        return;
    const float dx = segment.obstacleX - cameraX;
    const float dz = segment.obstaclePosition.z - distance;
    const float d2 = dx * dx + dz * dz;
    // The limits are squared distances, which saves a square root: 1.6 means about 1.26 units, and
    // the island's 20 about 4.5.
    float limit = changing ? (ownLane ? kLimitOwnLaneTurning : kLimitNeighbourTurning) : kLimitSteady;
    if (segment.island)
        limit = kLimitIsland;
    if (d2 >= limit || segment.obstaclePosition.z <= distance)
        return;
    if (segment.island) {
        finished = true;
        return;
    }
    // Marked so that the same block cannot strike again while the boat drifts back and passes it.
    segment.hit = true;
    if (owner)
        owner->OnHit(currentLane);
    knockBack = forwardSpeed * kBoat8KnockBackSpeeds;
}

void Minigame8BoatTrack::DrawSegments(QVCommon::Graphics *g, float alpha)
{
    if (firstVisible < 0 || endVisible < 0 || endVisible < firstVisible)
        return;
    for (int i = std::min(endVisible, segmentCount - 1); i >= firstVisible; --i)
        segments[static_cast<size_t>(i)]->Draw(g, alpha);
}

void Minigame8BoatTrack::DrawFogOverlay(QVCommon::Graphics *g, float alpha)
{
    if (firstVisible < 0 || endVisible < 0)
        return;
    // Gives the fog patches among the nearest seven segments a second coat, again from far to
    // near.
    for (int i = firstVisible + kFogOverlayDepth; i >= firstVisible; --i) {
        if (i >= segmentCount)
            return;
        Minigame8BoatSegment &segment = *segments[static_cast<size_t>(i)];
        if (segment.drawKind == Minigame8BoatSegment::kFogPatch)
            segment.Draw(g, alpha * 0.8f);
    }
}

} // namespace Game
