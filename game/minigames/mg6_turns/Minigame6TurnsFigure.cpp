/*
 * Turns a programme of seven numbers into a timed walk and judges its end. Walk works out the
 * landings in advance without touching the sprites; Run turns them into action sequences for
 * figure and marker, two countdown queues for the sounds, and one timer for the whole run. Update
 * then drives all of these from the same elapsed time, and when the timer runs out it moves to
 * goal reached or to burning. After that the state stays put until Reset, since Run accepts only
 * an idle figure.
 */
#include "game/minigames/mg6_turns/Minigame6TurnsFigure.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/common/minigame_sprites.h"

#include <algorithm>

namespace Game {

namespace {

// The three marker times add up to kPauseMs (20 + 20 + 760 = 800), so the marker changes slots
// exactly while the figure rests. Change one of them, or the pause, and marker and figure drift
// apart from number to number.
constexpr int kTurns6MarkerFadeOutMs = 20;
constexpr int kTurns6MarkerMoveMs = 20;
constexpr int kTurns6MarkerFadeInMs = 760;

void Turns6PlaceOn(QVCommon::CFxSprite &sprite, const QVCommon::Point &point)
{
    sprite.SetPosition(point.x, point.y);
}

} // namespace

// Indexed by path point, so the order is the walking order: the figure starts on entry 1, {363,
// 488}, and the goal is entry 12, {1023, 127}.
const std::array<QVCommon::Point, Minigame6TurnsFigure::kPathPoints> Minigame6TurnsFigure::kPath = {{
    {278, 498}, {363, 488}, {422, 410}, {475, 329}, {534, 251}, {587, 331}, {640, 411},
    {692, 490}, {750, 410}, {803, 331}, {860, 250}, {918, 170}, {1023, 127}, {1117, 126},
}};

Minigame6TurnsFigure::Minigame6TurnsFigure(const std::array<QVCommon::Point, kProgrammeLength> &programmeSlots)
    : sprite(MakeCentredSprite(L"IMAGE_6_SEWER_MG_FIGURE", 0, 0, 1.0f)),
      marker(MakeCentredSprite(L"IMAGE_6_SEWER_MG_NUMBER_SEL", 0, 0, 0.0f)), m_programmeSlots(programmeSlots)
{
    Turns6PlaceOn(*sprite, kPath[kStartPoint]);
}

Minigame6TurnsFigure::~Minigame6TurnsFigure() = default;

bool Minigame6TurnsFigure::IsDeadly(int point)
{
    return point == 0 || point == 3 || point == 9 || point == kPathPoints - 1;
}

// Only landings count, not the points crossed: from 1, a 3 passes over the pit at 3 and lands on
// 4, while a 2 lands in it. A programme that ends elsewhere than on the goal, or is empty, leaves
// reached false.
Turns6Walk Minigame6TurnsFigure::Walk(const std::vector<int> &programme)
{
    Turns6Walk walk;
    int p = kStartPoint;
    for (size_t j = 0; j < programme.size(); ++j) {
        const int h = std::clamp(p + programme[j], 0, kPathPoints - 1);
        // Stored before the deadly test, so that a fatal landing is still the last one Run walks
        // to.
        walk.landings.push_back(h);
        if (IsDeadly(h))
            break;
        // Passing the goal early does not end the walk: on 12 after the fifth number, the sixth
        // still moves the figure on.
        if (h == kGoalPoint && j + 1 == kProgrammeLength) {
            walk.reached = true;
            break;
        }
        p = h;
    }
    return walk;
}

void Minigame6TurnsFigure::Run(const std::vector<int> &programme)
{
    // The length matters beyond the rules of the game: the landing index also picks an entry of
    // m_programmeSlots, which has seven.
    if (state != kIdle || programme.size() != kProgrammeLength)
        return;
    stepQueue.clear();
    stopQueue.clear();
    const Turns6Walk walk = Walk(programme);
    auto *path = new QVCommon::FxSpriteActionSequence;
    auto *markerPath = new QVCommon::FxSpriteActionSequence;
    int total = 0;
    int p = kStartPoint;
    for (size_t j = 0; j < walk.landings.size(); ++j) {
        const int start = total;
        const int h = walk.landings[j];
        // For a zero, or a move the clamp cancels, h equals p; the direction is then irrelevant
        // because the step loop does not run and only the pause is added.
        const int direction = h > p ? 1 : -1;
        for (int k = p; k != h;) {
            k += direction;
            path->AddAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(kPath[static_cast<size_t>(k)].x),
                                                               static_cast<float>(kPath[static_cast<size_t>(k)].y),
                                                               kStepMs, false));
            stepQueue.push_back(kStepMs);
            total += kStepMs;
        }
        stepQueue.push_back(kPauseMs);
        total += kPauseMs;
        path->AddAction(new QVCommon::FxSpriteActionWait(kPauseMs));
        // One entry covers a number's steps and its rest: from 1 to 4 that is 3 * 300 + 800 =
        // 1700, of which 800 are left when the figure lands.
        stopQueue.push_back(total - start);
        // The first number needs no change of slot, as the marker is put straight onto slot 0
        // below. Later ones spend the previous number's rest on the change.
        if (j > 0) {
            const QVCommon::Point &slot = m_programmeSlots[j];
            markerPath->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kTurns6MarkerFadeOutMs));
            markerPath->AddAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(slot.x),
                                                                     static_cast<float>(slot.y), kTurns6MarkerMoveMs,
                                                                     false));
            markerPath->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kTurns6MarkerFadeInMs));
        }
        // Holds the marker still for the walking time alone; the rest belongs to the next number's
        // change of slot.
        markerPath->AddAction(new QVCommon::FxSpriteActionWait(total - start - kPauseMs));
        p = h;
    }
    reached = walk.reached;
    sprite->RunAction(path);
    Turns6PlaceOn(*marker, m_programmeSlots[0]);
    marker->SetAlpha(1.0f);
    marker->RunAction(markerPath);
    // The tail makes the timer outlast the queued actions, so the verdict falls after the last
    // rest.
    SetState(kRunning, total + kRunTailMs);
}

// A refused request leaves state and timer as they were. The two final states do not pass through
// here: Update sets them itself when the timer ends.
void Minigame6TurnsFigure::SetState(int request, int ms)
{
    if (state == kIdle && request == kRunning) {
    } else if (state == kRunning && request == kBurning) {
        FadeSprite(sprite.get(), 0.0f, kFadeMs);
        stepQueue.clear();
        stopQueue.clear();
        QVGame::PlaySceneSound(L"s_6_mg_fire", SpriteX());
    } else {
        return;
    }
    state = request;
    timer = timerFull = ms;
}

int Minigame6TurnsFigure::SpriteX() const
{
    float x = 0.0f, y = 0.0f;
    sprite->GetPosition(&x, &y);
    return QVCommon::TruncateToInt(x);
}

void Minigame6TurnsFigure::Update(int ms)
{
    if (timer > 0) {
        timer = std::max(0, timer - ms);
        // The outcome was settled in Run; the timer only decides when it shows. Burning restarts
        // the timer, so the second branch is met in a later update.
        if (timer == 0 && state == kRunning) {
            if (reached) {
                state = kReached;
                timerFull = 0;
            } else {
                SetState(kBurning, kBurnMs);
            }
        } else if (timer == 0 && state == kBurning) {
            state = kBurnt;
            timerFull = 0;
        }
    }
    sprite->Update(ms);
    marker->Update(ms);
    if (!stepQueue.empty()) {
        stepQueue.front() -= ms;
        // The rests are queued as entries too, so the move sound also comes when a rest ends and
        // the next number sets off.
        if (stepQueue.front() <= 0) {
            stepQueue.erase(stepQueue.begin());
            QVGame::PlaySceneSound(L"s_6_mg_move", SpriteX());
        }
    }
    if (!stopQueue.empty()) {
        stopQueue.front() -= ms;
        if (stopQueue.front() == kPauseMs)
            QVGame::PlaySceneSound(L"s_6_mg_stop", SpriteX());
        if (stopQueue.front() <= 0)
            stopQueue.erase(stopQueue.begin());
    }
}

void Minigame6TurnsFigure::Reset()
{
    state = kIdle;
    timer = timerFull = 0;
    reached = false;
    sprite->SetAlpha(1.0f);
    marker->SetAlpha(0.0f);
    sprite->StopAction();
    Turns6PlaceOn(*sprite, kPath[kStartPoint]);
}

void Minigame6TurnsFigure::Draw(QVCommon::Graphics *g, float alphaFactor)
{
    marker->DrawWithAlpha(g, true, alphaFactor);
    sprite->DrawWithAlpha(g, true, alphaFactor);
}

} // namespace Game
