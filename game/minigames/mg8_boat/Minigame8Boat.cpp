/*
 * Runs the boat's side of the river game; Minigame8BoatTrack holds the river itself with its
 * distance, lanes and turns. The track's owner calls, OnTurnStarted and OnHit, set phases,
 * amplitudes, lives and a delay. UpdatePieces works these off step by step and DrawGame turns them
 * into the boat's pose, which the rocking later reads back from the sprite. Reset makes the track
 * and so has to come first; UpdateGame calls it when there is none, and DrawGame draws nothing
 * until then.
 */
#include "game/minigames/mg8_boat/Minigame8Boat.h"

#include "engine/core/log.h"
#include "framework/common/app/QvAppBaseDidor.h"
#include "framework/common/app/framework_globals.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/ui/Stage.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/effects/CLeafsSystem.h"
#include "framework/game/flow/CGameAppBase.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/mg8_boat/Minigame8BoatRoute.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

struct Boat8RippleRow {
    int x;
    int y;
    float angle;
    bool mirrored;
    // Where each pass drifts to, and how long it takes and comes back.
    int toX;
    int toY;
    int driftMs;
    int returnMs;
    bool delayed;
};

// The sprites made from these rows take the places kRipples1 to kRipples4, so the table has to
// keep exactly four. One pass of the first row lasts 800 ms out and 300 ms fading in, 1100 ms
// together.
const Boat8RippleRow kBoat8Ripples[] = {
    {800, 520, 0.0f, false, 1000, 570, 800, 300, false},
    {780, 540, 5.0f, false, 1000, 590, 700, 200, true},
    {570, 520, 0.0f, true, 370, 570, 700, 200, false},
    {600, 540, -5.0f, true, 350, 590, 700, 200, true},
};
constexpr int kBoat8RippleLoops = 99999;
constexpr int kBoat8RippleDelayMs = 500;

// Places on the boat, as the marks are its children. OnHit fades them from the last index down, so
// the rightmost goes first.
const QVCommon::Point kBoat8LifeMarks[Minigame8Boat::kLives] = {{-131, -202}, {-71, -199}, {-13, -195}};
const QVCommon::Point kBoat8Route[] = {{-116, -62}, {-80, -99}, {-39, -102}, {26, -75},
                                       {53, -80},   {54, -114}, {50, -150},  {84, -156}};
const QVCommon::Rect kBoat8RainArea(-100, -10, 1400, 800);
const wchar_t *const kBoat8HelpStage = L"MinigameHelp";
const wchar_t *const kBoat8ExitAction = L"S_8_BOAT.back.exit_mg";

// The route strip is cut from the left up to this share of the river, then
// from the bottom.
constexpr float kBoat8StripTurn = 0.57f;
constexpr int kBoat8StripLeft = 116;
constexpr int kBoat8StripCutLater = 148;
constexpr int kBoat8StripX = -118;
constexpr int kBoat8StripTop = -160;

// Radians for each 10 ms tick: plain rocking needs 6.28 / 0.027, about 233 ticks or 2.3 s, for a
// full swing. In a turn both steps add up to 0.057, about 1.1 s.
constexpr float kBoat8RockStep = 0.027f;
constexpr float kBoat8RockExtraStep = 0.03f;
constexpr float kBoat8Turn = 6.28f;
constexpr float kBoat8BobStep = 0.04f;
constexpr float kBoat8BobJoltStep = 0.05f;
constexpr float kBoat8BobSettle = 9.42f;
constexpr float kBoat8BobSwing = 30.0f;
constexpr float kBoat8Half = 3.14f;
constexpr float kBoat8FogParallax = 1.7f;
constexpr int kBoat8BackgroundY = 240;
constexpr int kBoat8FogY = 247;

QVCommon::CFxSprite *Boat8Sprite(const wchar_t *image, int x, int y)
{
    auto *sprite = new QVCommon::CFxSprite(image, false);
    sprite->SetPosition(x, y);
    return sprite;
}

// Each pass jumps the ripple back in 0 ms while it is faint and only then fades it in, so the jump
// hardly shows. The wait stands outside the loop; inside, it would lengthen every pass.
QVCommon::IFxSpriteActionBase *Boat8RippleAction(const Boat8RippleRow &row)
{
    auto *loop = new QVCommon::FxSpriteActionLoop(kBoat8RippleLoops);
    auto *together = new QVCommon::FxSpriteActionParallel;
    together->AddAction(new QVCommon::FxSpriteActionFadeTo(0.1f, row.driftMs));
    together->AddAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(row.toX), static_cast<float>(row.toY),
                                                           row.driftMs, false));
    loop->AddAction(together);
    loop->AddAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(row.x), static_cast<float>(row.y), 0, false));
    loop->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, row.returnMs));
    if (!row.delayed)
        return loop;
    auto *sequence = new QVCommon::FxSpriteActionSequence;
    sequence->AddAction(new QVCommon::FxSpriteActionWait(kBoat8RippleDelayMs));
    sequence->AddAction(loop);
    return sequence;
}

// Phases matched to a pose last drawn long ago may ask for an arc of a value
// outside -1..1; the nearest pose's arc keeps the boat on the water.
float Boat8Acos(float v)
{
    return std::acos(std::clamp(v, -1.0f, 1.0f));
}

float Boat8Asin(float v)
{
    return std::asin(std::clamp(v, -1.0f, 1.0f));
}

MinigameWithStates::Rules Boat8Rules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = Minigame8Boat::kSolved + 1;
    rules.playState = Minigame8Boat::kPlaying;
    rules.finalState = Minigame8Boat::kSolved;
    rules.transitions = {{Minigame8Boat::kPlaying, Minigame8Boat::kWon}, {Minigame8Boat::kWon, Minigame8Boat::kSolved}};
    rules.locksPanelInPlay = true;
    return rules;
}

} // namespace

Minigame8Boat::Minigame8Boat(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                             const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, Boat8Rules()), Route(std::make_unique<Minigame8BoatRoute>()),
      Rain(std::make_unique<QVGame::CLeafsSystem>())
{
    HelpDescription = L"STR_MG_8_BOAT_DESC";
    HelpHeader = L"STR_MG_8_BOAT_HEADER";
    if (SideButtons.size() > 1)
        RemoveSideButton(1);
    MakeSprites();
    Rain->Load(L"effects/rain_8_boat.xml", kBoat8RainArea);
    Rain->SetEmitterLine(-170.0f, 180.0f, 170.0f, 180.0f);
}

Minigame8Boat::~Minigame8Boat() = default;

// The order of Sprites has to match SpriteIndex, since Sprite() is a plain index: back and fog,
// four ripples, then the boat and the two arrows. Each arrow's light is its first child, where
// GameMouseMove looks for it. Marks, marker and strip are children of the boat and placed relative
// to it.
void Minigame8Boat::MakeSprites()
{
    QVCommon::CFxSprite *back = Boat8Sprite(L"IMAGE_8_BOAT_MG_BACK", 683, 240);
    back->SetCenter(800, 370);
    QVCommon::CFxSprite *fog = Boat8Sprite(L"IMAGE_8_BOAT_MG_FOG_1", 666, 234);
    fog->SetCenter(840, 105);
    Sprites = {back, fog};
    for (const Boat8RippleRow &row : kBoat8Ripples) {
        QVCommon::CFxSprite *ripple = Boat8Sprite(L"IMAGE_8_BOAT_MG_RIPPLES", row.x, row.y);
        ripple->SetAngle(row.angle);
        if (row.mirrored)
            ripple->SetScale(-1.0f, 1.0f);
        ripple->RunAction(Boat8RippleAction(row));
        Sprites.push_back(ripple);
    }
    auto *boat = new QVCommon::CFxSprite(L"IMAGE_8_BOAT_MG_BOAT", false);
    boat->SetCenter(600, 320);
    QVCommon::CFxSprite *left = Boat8Sprite(L"IMAGE_8_BOAT_MG_ARROW_L", 420, 634);
    QVCommon::CFxSprite *right = Boat8Sprite(L"IMAGE_8_BOAT_MG_ARROW_R", 847, 648);
    Sprites.insert(Sprites.end(), {boat, left, right});
    QVCommon::CFxSprite *leftLight = Boat8Sprite(L"IMAGE_8_BOAT_MG_ARROW_L_ACT", 8, 11);
    leftLight->SetAlpha(0.0f);
    left->AddChild(leftLight);
    QVCommon::CFxSprite *rightLight = Boat8Sprite(L"IMAGE_8_BOAT_MG_ARROW_R_ACT", 0, -3);
    rightLight->SetAlpha(0.0f);
    right->AddChild(rightLight);
    for (size_t i = 0; i < LifeMarks.size(); ++i) {
        LifeMarks[i] = Boat8Sprite(L"IMAGE_8_BOAT_MG_LIVE", kBoat8LifeMarks[i].x, kBoat8LifeMarks[i].y);
        boat->AddChild(LifeMarks[i]);
    }
    RouteMarker = new QVCommon::CFxSprite(L"IMAGE_8_BOAT_MG_POINT", false);
    RouteMarker->SetCenter(13, 13);
    boat->AddChild(RouteMarker);
    Route->points.assign(std::begin(kBoat8Route), std::end(kBoat8Route));
    Route->Build();
    RouteStrip = Boat8Sprite(L"IMAGE_8_BOAT_MG_TRACK", kBoat8StripX, -136);
    RouteStrip->SetAlpha(0.0f);
    boat->AddChild(RouteStrip);
}

void Minigame8Boat::Reset()
{
    GameState = kPlaying;
    GameTime = 0;
    ResetDelay = 0;
    Lives = kLives;
    for (QVCommon::CFxSprite *mark : LifeMarks) {
        mark->RunAction(nullptr);
        mark->SetAlpha(1.0f);
    }
    Sprite(kLeft)->SetAlpha(1.0f);
    Sprite(kRight)->SetAlpha(1.0f);
    // The old track goes before the new one is built, so Reset must not run inside a call made by
    // the track.
    Track.reset();
    const float height = static_cast<float>(QVGame::CurrentMinigameScreen().visible.height);
    Track = std::make_unique<Minigame8BoatTrack>(kRiverWidth, height, this, kFieldOfView);
}

void Minigame8Boat::EnterState(int, int to)
{
    if (to == kWon)
        SendMessage(kPanelLockSender, kPanelLockTarget, kPanelLockMessage, kPanelUnlock, nullptr, nullptr);
    else if (to == kSolved)
        ExecuteAction(kBoat8ExitAction);
}

void Minigame8Boat::SolveAtOnce()
{
    SetState(kWon, kSkipPauseMs);
}

void Minigame8Boat::OnShow()
{
    MinigameWithStates::OnShow();
    QVGame::PlaySceneMusic(L"music_8_mg");
}

void Minigame8Boat::OnHide()
{
    MinigameWithStates::OnHide();
    QVGame::PlaySceneMusic(L"empty");
}

void Minigame8Boat::OnVideoCompleted(const std::wstring &)
{
    GameTime = 0;
}

// Compares with Track->currentLane, so the track has to call this while that still holds the lane
// being left. Going from lane 0 to -1, the background shifts right and RockAmplitude becomes -6.
// The bob starts at half a turn, where the sine goes negative, so the boat first rises on the
// screen.
void Minigame8Boat::OnTurnStarted(int newLane)
{
    LastShift = 0.0f;
    BobPhase = 3.1415f;
    BobAmplitude = 45.0f;
    RockPhase = 0.0f;
    const bool turningLeft = Track && Track->currentLane > newLane;
    RockAmplitude = turningLeft ? -6.0f : 6.0f;
    ShiftFactor = turningLeft ? 1.0f : -1.0f;
    TiltFactor = turningLeft ? -2.5f : 2.5f;
}

// With 3 lives the mark at index 2 fades and 2 lives remain. The third hit fades index 0, refills
// Lives at once and only arms ResetDelay, because Reset would destroy the track that reports the
// hit. The marks stay faded until then.
void Minigame8Boat::OnHit(int)
{
    BobPhase = 3.5f;
    BobAmplitude = 65.0f;
    QVGame::PlaySceneSound(L"s_8_mg_hit", ScreenCentreX());
    if (Lives >= 1 && Lives <= kLives)
        LifeMarks[static_cast<size_t>(Lives - 1)]->RunAction(new QVCommon::FxSpriteActionFadeTo(0.0f, 250));
    if (--Lives <= 0) {
        Lives = kLives;
        ResetDelay = kResetDelayMs;
    }
}

void Minigame8Boat::HideArrows()
{
    Sprite(kRight)->SetAlpha(0.0f);
    Sprite(kLeft)->SetAlpha(0.0f);
}

// Plain rocking swings between -2 and 2 degrees, given as 358 and 2. In a turn the amplitude is
// taken off, so the roll starts and ends at 0 and peaks halfway: for -6 that is 6 + 6 = 12
// degrees.
float Minigame8Boat::BoatAngle() const
{
    float angle = RockAmplitude * std::cos(RockPhase);
    if (std::fabs(RockAmplitude) > kRockAmplitude)
        angle -= RockAmplitude;
    return QVCommon::NormalizeAngle(angle);
}

float Minigame8Boat::BoatY() const
{
    return static_cast<float>(kBoatY) + BobAmplitude * std::sin(BobPhase);
}

// Runs one tick. An amplitude above its resting value marks a turn or hit still being worked off;
// when its phase runs out, the resting swing takes over.
void Minigame8Boat::RockAndBob()
{
    QVCommon::CFxSprite *boat = Sprite(kBoat);
    RockPhase += kBoat8RockStep;
    if (std::fabs(RockAmplitude) > kRockAmplitude) {
        RockPhase += kBoat8RockExtraStep;
        if (RockPhase > kBoat8Turn) {
            RockAmplitude = kRockAmplitude;
            const float a = boat->GetAngle();
            // The factor 0.5 is 1 / kRockAmplitude and has to change with it. Angles above 90
            // stand for negative rolls: 359 is -1, halved -0.5, with an arc of about 2.09. The
            // minus sign lets the roll go on towards level.
            RockPhase = a > 90.0f ? -Boat8Acos((a - 360.0f) * 0.5f) : Boat8Acos(a * 0.5f);
        }
    }
    if (std::fabs(BobAmplitude) > kBobAmplitude) {
        BobPhase += kBoat8BobJoltStep;
        // After a hit the phase climbs from 3.5 by 0.05 a tick and passes 6.28 after 56 ticks.
        // Until then the boat is lifted by up to 65 pixels; afterwards it dips by up to 30, at
        // 0.045 a tick.
        if (BobPhase > kBoat8Turn) {
            BobPhase -= 0.005f;
            BobAmplitude = kBoat8BobSwing;
        }
        if (BobPhase > kBoat8BobSettle) {
            BobAmplitude = kBobAmplitude;
            float x = 0.0f, y = 0.0f;
            boat->GetPosition(&x, &y);
            BobPhase = Boat8Asin((y - static_cast<float>(kBoatY)) / kBobAmplitude) + kBoat8Half;
        }
    } else {
        BobPhase += kBoat8BobStep;
    }
}

void Minigame8Boat::Parallax()
{
    if (Track->turnPhase == 0.0f)
        return;
    // Past the limit the phase counts as 3.14, where the sine is practically 0, so the last step
    // of a turn leaves the layers level.
    const float s = Track->turnPhase > Track->turnPhaseLimit ? kBoat8Half : Track->turnPhase;
    LastShift = ShiftFactor * std::sin(s);
    BackgroundX += LastShift;
    FogX += LastShift * kBoat8FogParallax;
    const float tilt = QVCommon::NormalizeAngle(TiltFactor * std::sin(s));
    Sprite(kBack)->SetAngle(tilt);
    Sprite(kFarFog)->SetAngle(tilt);
}

float Minigame8Boat::RouteShare() const
{
    const float span = Track->finishDistance - Track->startDistance;
    return span != 0.0f ? (Track->distance - Track->startDistance) / span : 0.0f;
}

void Minigame8Boat::PlaceRouteMarker()
{
    const QVCommon::Vector2 at = Route->At(RouteShare());
    RouteMarker->SetPositionF(at.x, at.y);
}

void Minigame8Boat::UpdateGame(int ms)
{
    // Made but never shown or loaded (a damaged save's active minigame
    // without its node): the river a show would have given it.
    if (!Track)
        Reset();
    // The river stands still while its help is read.
    QVCommon::Stage *stage = QVGame::GetStage();
    if (GameState == kPlaying && stage && stage->GetTopName() == kBoat8HelpStage)
        return;
    QVCommon::QvAppBaseDidor *application = QVCommon::GetAppBase();
    if (!application || application->GetPerformanceLevel() >= 1) {
        Rain->Update(ms);
        Rain->UpdateWind(ms);
    }
    MinigameWithStates::UpdateGame(ms);
}

void Minigame8Boat::OnStateExpired()
{
    if (GameState == kWon)
        SetState(kSolved, 0);
}

// The track moves first, because the parallax reads its turn phase and the marker its distance.
// Rocking takes whole ticks and carries the rest over: 16 ms give one tick and leave 6, the next
// 16 make 22, two ticks with 2 left.
void Minigame8Boat::UpdatePieces(int ms)
{
    Track->Update(ms);
    Track->UpdateVisibleRange(ms);
    Track->CheckCollision();
    // The boat rocks at the same speed whatever the update step.
    for (m_rockMs += std::max(ms, 0); m_rockMs >= kRockTickMs; m_rockMs -= kRockTickMs)
        RockAndBob();
    Parallax();
    Sprite(kBack)->SetPositionF(BackgroundX, kBoat8BackgroundY);
    Sprite(kFarFog)->SetPositionF(FogX, kBoat8FogY);
    PlaceRouteMarker();
    // Comes last, since it may call Reset and put another track in place of the one used above.
    CountDownResetDelay(ms);
}

void Minigame8Boat::CountDownResetDelay(int ms)
{
    if (ResetDelay <= 0)
        return;
    ResetDelay -= ms;
    if (ResetDelay <= 0)
        Reset();
}

void Minigame8Boat::CheckGame()
{
    if (Track->finished && GameState == kPlaying)
        SetState(kWon, kWonPauseMs);
}

// First the strip loses columns on the left, later rows at the bottom. With the marker at x = -80
// the cut is 36 columns and the place moves by half of that, from -118 to -100, so a part drawn
// about its middle keeps its spot. At the last route point, y = -156, rows is height - 4 and four
// rows are left.
bool Minigame8Boat::RouteStripPart(float t, const QVCommon::Vector2 &at, int width, int height,
                                   QVCommon::Rect *source, QVCommon::Point *place)
{
    const bool fromLeft = t < kBoat8StripTurn;
    const int cut = fromLeft ? QVCommon::TruncateToInt(at.x) + kBoat8StripLeft : kBoat8StripCutLater;
    const int rows = fromLeft ? 0 : height - QVCommon::TruncateToInt(at.y) + kBoat8StripTop;
    // Without a picture, or once all of it is cut away, nothing is left to draw.
    if (width - cut <= 0 || height - rows <= 0)
        return false;
    *source = QVCommon::Rect(cut, 0, width - cut, height - rows);
    *place = QVCommon::Point(cut / 2 + kBoat8StripX, kBoat8StripTop - rows / 2);
    return true;
}

// The strip sprite has alpha 0, so the boat's own drawing does not show it; its picture is painted
// here instead. As the boat's child it follows the boat's transform, so the pose has to be set
// before.
void Minigame8Boat::DrawRouteStrip(QVCommon::Graphics *g)
{
    auto *picture = dynamic_cast<QVCommon::CSpriteImage *>(RouteStrip->GetImage());
    const float t = RouteShare();
    QVCommon::Rect source;
    QVCommon::Point place;
    if (!picture || !RouteStripPart(t, Route->At(t), picture->GetWidth(), picture->GetHeight(), &source, &place))
        return;
    RouteStrip->SetPosition(place.x, place.y);
    picture->DrawTransformedXY(g, &RouteStrip->GetTransform(), source, 0.0f, 0.0f);
}

void Minigame8Boat::DrawGame(QVCommon::Graphics *g, int alpha)
{
    if (!Track)
        return;
    const float a = static_cast<float>(alpha) / 255.0f;
    for (int i = kBack; i <= kRipples4; ++i)
        Sprite(i)->DrawWithAlpha(g, true, a);
    Rain->Draw(g);
    Track->DrawSegments(g, a);
    // The pose is set here and not in the update. RockAndBob reads it back from the sprite, so
    // sprite and phases agree only after a draw.
    QVCommon::CFxSprite *boat = Sprite(kBoat);
    boat->SetPositionF(static_cast<float>(kBoatX), BoatY());
    boat->SetAngle(BoatAngle());
    boat->DrawWithAlpha(g, true, a);
    Track->DrawFogOverlay(g, a);
    Sprite(kLeft)->DrawWithAlpha(g, true, a);
    Sprite(kRight)->DrawWithAlpha(g, true, a);
    DrawRouteStrip(g);
    // Drawn after the strip, which would otherwise cover the marker.
    RouteMarker->DrawWithAlpha(g, true, a);
}

int Minigame8Boat::GameMouseMove(int x, int y)
{
    if (GameState == kPlaying) {
        for (QVCommon::CFxSprite *button : {Sprite(kLeft), Sprite(kRight)}) {
            QVCommon::CFxSprite *light = button->children.empty() ? nullptr : button->children.front();
            if (!light)
                continue;
            // The old alpha tells entering from staying: the light goes out and on again at every
            // move, but the sound is heard only if it was not fully lit before.
            const float was = light->GetAlpha();
            light->SetAlpha(0.0f);
            if (button->HitTest(x, y, 0)) {
                light->SetAlpha(1.0f);
                if (was < 1.0f)
                    PlaySoundAt(L"s_8_mg_toggle", x);
            }
        }
    }
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(QVGame::CursorImplBase::kPointer);
    return 1;
}

int Minigame8Boat::GameMouseUp(int x, int y, int, int)
{
    if (GameState != kPlaying || !Track || Track->Turning())
        return 0;
    // Lanes run from -2 to 2. A step to one side leaves room on the other, so the opposite arrow
    // is shown again; the arrow used is hidden once its edge is reached, as in going from lane -1
    // to -2.
    const int lane = Track->currentLane;
    const int half = ScreenCentreX();
    if (Sprite(kLeft)->HitTest(x, y, 0)) {
        Sprite(kRight)->SetAlpha(1.0f);
        Track->SetTargetLane(lane - 1);
        PlaySoundAt(L"s_8_mg_click", x);
        if (lane - 1 == -2)
            Sprite(kLeft)->SetAlpha(0.0f);
        PlaySoundAt(L"s_8_mg_turn_left", half);
    } else if (Sprite(kRight)->HitTest(x, y, 0)) {
        Sprite(kLeft)->SetAlpha(1.0f);
        Track->SetTargetLane(lane + 1);
        PlaySoundAt(L"s_8_mg_click", x);
        if (lane + 1 == 2)
            Sprite(kRight)->SetAlpha(0.0f);
        PlaySoundAt(L"s_8_mg_turn_right", half);
    }
    return 1;
}

void Minigame8Boat::Save(QVCommon::CDataContainer *node)
{
    MinigameWithStates::Save(node);
    if (node && GameState == kPlaying)
        node->RemoveInt(L"GameState");
}

void Minigame8Boat::ReadOwnKeys(QVCommon::CDataContainer &node)
{
    m_stateSaved = node.HasInt(L"GameState");
}

// Relies on ReadOwnKeys having run first. State 0 normally means that Save left the key out, and
// it silently becomes playing; the message is for a node that really held the 0.
void Minigame8Boat::MendLoadedState(int &state, int &time, int &timeFull) const
{
    if (state != kWaiting)
        return;
    if (m_stateSaved)
        logMessage("[Minigames] %ls: the saved game state 0 never starts the river; it loads playing.", Id.c_str());
    state = kPlaying;
    time = timeFull = 0;
}

} // namespace Game
