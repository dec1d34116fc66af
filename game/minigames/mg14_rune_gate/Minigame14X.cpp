/*
 * Runs the map as a chain of timed states. When a timer runs out, OnTimerRunOut picks the next
 * state from step, and EnterState does the work of arriving: it raises step and draws a way, or
 * builds the close-up of the place. A close-up state ends differently: UpdateGame returns to the
 * map once the close-up is closed with its required count entered. Clicks go to the close-up first
 * and reach the glowing point only while no timer runs. Loading is fitted to the same EnterState
 * branches by mending the saved step, state and time.
 */
#include "game/minigames/mg14_rune_gate/Minigame14X.h"

#include "engine/core/log.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/util/text_forms.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/minigame_services.h"
#include "game/minigames/mg14_rune_gate/rune_gate_actions.h"
#include "game/minigames/mg14_rune_gate/rune_gate_close_ups.h"

#include <algorithm>

namespace Game {

namespace {

struct MapSpriteRow {
    const wchar_t *image;
    int x;
    int y;
    bool additive;
    float alpha;
};

// The row number is the sprite's index: 0 the map, 1 to 6 the ways, 7 to 12 the points, 13 the
// flare. A moved row breaks kFirstPoint, kFlare and the sums built on them.
const MapSpriteRow kMapSprites[] = {
    {L"IMAGE_14_X_MG_BACK", 0, 0, false, 1.0f},
    {L"IMAGE_14_X_MG_WAY_0_ADD", 255, 426, true, 0.0f},
    {L"IMAGE_14_X_MG_WAY_1_ADD", 257, 301, true, 0.0f},
    {L"IMAGE_14_X_MG_WAY_2_ADD", 356, 224, true, 0.0f},
    {L"IMAGE_14_X_MG_WAY_3_ADD", 552, 205, true, 0.0f},
    {L"IMAGE_14_X_MG_WAY_4_ADD", 640, 205, true, 0.0f},
    {L"IMAGE_14_X_MG_WAY_5_ADD", 709, 342, true, 0.0f},
    {L"IMAGE_14_X_MG_POINT_1_ADD", 270, 251, true, 0.0f},
    {L"IMAGE_14_X_MG_POINT_2_ADD", 335, 119, true, 0.0f},
    {L"IMAGE_14_X_MG_POINT_3_ADD", 530, 157, true, 0.0f},
    {L"IMAGE_14_X_MG_POINT_4_ADD", 841, 95, true, 0.0f},
    {L"IMAGE_14_X_MG_POINT_5_ADD", 655, 175, true, 0.0f},
    {L"IMAGE_14_X_MG_POINT_6_ADD", 948, 344, true, 0.0f},
    {L"IMAGE_14_X_MG_FLARE_X2_ADD", 11, 0, true, 1.0f},
};

constexpr float kPointLow = 0.1f;
constexpr int kLoadedStepMs = 400;
constexpr int kLoadedCloseUpMs = 700;
constexpr int kCloseUpMadeMs = 100;
constexpr int kNextPlaceMs = 500;
constexpr int kFinishMs = 500;
// Must stay above 0: UpdateGame acts only when a running timer reaches 0, so the map would
// otherwise never go on to the next way.
constexpr int kSolvedCloseUpMs = 100;

MinigameWithStates::Rules GateRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = Minigame14X::kDone + 1;
    // No state is play: neither skip nor reset acts.
    rules.playState = -1;
    rules.finalState = Minigame14X::kDone;
    for (int state = 0; state <= Minigame14X::kDone; ++state) {
        rules.transitions.emplace_back(state, Minigame14X::kOnMap);
        if (state != Minigame14X::kOnMap)
            rules.transitions.emplace_back(Minigame14X::kDrawingWay, state);
    }
    rules.transitions.emplace_back(Minigame14X::kOnMap, Minigame14X::kDrawingWay);
    rules.transitions.emplace_back(Minigame14X::kOnMap, Minigame14X::kFinishing);
    rules.transitions.emplace_back(Minigame14X::kFinishing, Minigame14X::kDone);
    return rules;
}

} // namespace

Minigame14X::Minigame14X(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id)
    : Minigame14X(manager, dataFile, id,
                  [](int number, Minigame14X &owner) -> std::unique_ptr<Minigame14XZoomBase> {
                      return MakeRuneGateCloseUp(number, &owner);
                  })
{
}

// An empty maker is allowed: EnterState then leaves zoom null, the point opens nothing, and the
// gate stays at its place because UpdateGame needs a close-up to return to the map.
Minigame14X::Minigame14X(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id,
                         CloseUpMaker maker)
    : MinigameWithStates(manager, dataFile, id, GateRules()), makeCloseUp(std::move(maker))
{
    if (SideButtons.size() > 1)
        RemoveSideButton(1);
    HelpDescription = L"STR_MG_14_X_DESC";
    HelpHeader = L"STR_MG_14_X_HEADER";
    for (const MapSpriteRow &row : kMapSprites)
        Sprites.push_back(MakeMinigameSprite(row.image, row.x, row.y, row.alpha, row.additive));
    QVCommon::CFxSprite *flare = Sprites[kFlare];
    flare->SetScale(2.0f, 2.0f);
    flare->RunAction(EndlessPulse(1500, 750, 0.0f, 2000));
}

Minigame14X::~Minigame14X()
{
    zoom.reset();
}

void Minigame14X::OnShow()
{
    MinigameWithStates::OnShow();
    QVGame::PlaySceneMusic(L"music_14_x");
}

void Minigame14X::OnHide()
{
    MinigameWithStates::OnHide();
    QVGame::PlaySceneMusic(L"empty");
}

void Minigame14X::Reset()
{
    GameState = kOnMap;
    GameTime = kResetMs;
    GlintSystem->Clear();
}

// States 2 to 7 map to sprites 7 to 12, so state 4 gives 4 + 7 - 2 = 9, the point of place 3. In
// other states the result is null, and callers must check it or test the state first.
QVCommon::CFxSprite *Minigame14X::CurrentPoint() const
{
    if (GameState < kFirstCloseUp || GameState > kLastCloseUp)
        return nullptr;
    return Sprites[static_cast<size_t>(GameState + kFirstPoint - kFirstCloseUp)];
}

bool Minigame14X::OnPoint(int x, int y) const
{
    QVCommon::CFxSprite *point = CurrentPoint();
    return point && point->HitTest(x, y, 0);
}

// The branches are tried in order, so a state entered from kDrawingWay does not raise step, not
// even kDrawingWay itself. Entering the map destroys the close-up, including the one UpdateGame
// has just updated.
void Minigame14X::EnterState(int from, int to)
{
    if (to == kOnMap) {
        zoom.reset();
    } else if (from == kDrawingWay) {
        zoom.reset();
        if (to >= kFirstCloseUp && to <= kLastCloseUp) {
            if (makeCloseUp)
                zoom = makeCloseUp(to - 1, *this);
            // The ways are lit here as well because a loaded close-up has not run AnimateMap;
            // state 4 lights ways 1 to 3.
            for (int way = 1; way < to; ++way)
                Sprites[static_cast<size_t>(way)]->SetAlpha(1.0f);
        }
    } else if (to == kDrawingWay) {
        ++step;
        AnimateMap(step);
        GameTime = GameTimeFull = kWayMs;
    } else if (to == kDone) {
        GlintSystem->Clear();
        ExecuteAction(L"S_14_X.mask_lab.end");
    }
}

// Lights the way and point numbered reached; values outside 1 to 6 do nothing. From the second
// place on, the old point fades out first and the new pair follows: for 3, point sprite 8 fades,
// then way 3 and point sprite 9 appear.
void Minigame14X::AnimateMap(int reached)
{
    if (reached < 1 || reached > kPlaces)
        return;
    QVCommon::CFxSprite *way = Sprites[static_cast<size_t>(reached)];
    QVCommon::CFxSprite *point = Sprites[static_cast<size_t>(kFirstPoint - 1 + reached)];
    if (reached == 1) {
        FadeSprite(way, 1.0f, 400);
        point->RunAction(EndlessPulse(700, 400, kPointLow, 700));
        return;
    }
    QVCommon::CFxSprite *previous = Sprites[static_cast<size_t>(kFirstPoint - 2 + reached)];
    previous->StopAction();
    FadeSprite(previous, 0.0f, 400);
    auto *drawn = new QVCommon::FxSpriteActionSequence();
    drawn->AddAction(new QVCommon::FxSpriteActionWait(700));
    drawn->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, 400));
    way->RunAction(drawn);
    const int wait = reached == kPlaces ? 500 : 400;
    const int fall = reached == 2 ? 1700 : 700;
    point->RunAction(AfterWait(1000, EndlessPulse(700, wait, kPointLow, fall)));
    ShowMinigameCaption(*this, reached == 2 ? L"BBT_14X_MG_PASS" : L"BBT_14X_MG_PASS_2");
}

// A close-up state has no branch, so its timer just stops at 0 and the place becomes clickable.
// With step 3 a drawn way leads to state 4; on the map, step 6 leads to finishing instead of
// another way.
void Minigame14X::OnTimerRunOut()
{
    if (GameState == kFinishing)
        SetState(kDone, 0);
    else if (GameState == kDrawingWay)
        SetState(step + 1, kCloseUpMadeMs);
    else if (GameState == kOnMap)
        SetState(step == kPlaces ? kFinishing : kDrawingWay, step == kPlaces ? kFinishMs : kNextPlaceMs);
}

void Minigame14X::UpdateGame(int ms)
{
    if (GameTime > 0) {
        GameTime -= ms;
        if (GameTime <= 0) {
            GameTime = 0;
            OnTimerRunOut();
        }
    }
    if (GameState == kOnMap && !openingShown) {
        ShowMinigameCaption(*this, L"BBT_14X_MG_FIRST");
        openingShown = true;
        const std::wstring goals = QVCommon::ListToString({L"TXT_GOAL_12"});
        SendMessage(kPanelLockSender, kPanelLockTarget, kGoalMessage, 0, &goals, nullptr);
    }
    UpdateSprites(ms);
    if (zoom) {
        zoom->Update(ms);
        // A close-up closed with too few runes entered stays alive and can be opened again from
        // the point. Going to the map destroys zoom, so nothing below may use it.
        if (zoom->state == Minigame14XZoomBase::kClosed && zoom->enteredCount == zoom->requiredCount)
            SetState(kOnMap, kSolvedCloseUpMs);
    }
    if (GameState == kDone && GameTime == 0)
        Close();
}

void Minigame14X::DrawGame(QVCommon::Graphics *g, int alpha)
{
    DrawSprites(alpha, g);
    // CurrentPoint cannot be null here, as InCloseUpAtRest holds only in states 2 to 7. Drawing
    // the additive point a second time brightens it under the pointer.
    if (InCloseUpAtRest() && pointHovered)
        CurrentPoint()->DrawWithAlpha(g, true, static_cast<float>(alpha) / 255.0f);
    if (zoom)
        zoom->Draw(g, static_cast<float>(alpha) / 255.0f);
}

int Minigame14X::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y))
        return 0;
    SetMinigameCursor(QVGame::CursorImplBase::kPointer);
    const bool taken = zoom && zoom->MouseMove(x, y);
    if (!InCloseUpAtRest() || taken)
        return 1;
    const bool over = OnPoint(x, y);
    if (over)
        SetMinigameCursor(QVGame::CursorImplBase::kZoom);
    QVCommon::CFxSprite *point = CurrentPoint();
    if (over && !pointHovered) {
        point->StopAction();
        point->SetAlpha(1.0f);
        PlaySoundAt(L"s_14x_location_toggle", x);
    } else if (!over && pointHovered) {
        // Down first, then up: the pulse's halves the other way round.
        auto *dim = new QVCommon::FxSpriteActionLoop(kEndlessLoop);
        dim->AddAction(new QVCommon::FxSpriteActionFadeTo(kPointLow, 1000));
        dim->AddAction(new QVCommon::FxSpriteActionWait(500));
        dim->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, 1000));
        point->RunAction(dim);
    }
    pointHovered = over;
    return 1;
}

int Minigame14X::GameMouseDown(int x, int y, int button, int clicks)
{
    if (!IsOutside(x, y) && InCloseUpAtRest() && zoom)
        zoom->MouseDown(x, y, button, clicks);
    return 0;
}

int Minigame14X::GameMouseUp(int x, int y, int button, int clicks)
{
    if (IsOutside(x, y) || !InCloseUpAtRest())
        return 0;
    if (zoom && zoom->MouseUp(x, y, button, clicks))
        return 0;
    if (OnPoint(x, y)) {
        if (zoom)
            zoom->Open();
        return 0;
    }
    ShowMinigameCaption(*this, mapMessagePending ? L"BBT_14X_MG_MAP" : L"BBT_14X_MG_MAP_2");
    mapMessagePending = false;
    return 0;
}

bool Minigame14X::GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName)
{
    if (!x || !y || !width || !height || !itemName || !zoom)
        return false;
    if (zoom->GetHintRect(x, y, width, height))
        return true;
    QVCommon::CFxSprite *point = CurrentPoint();
    if (!point)
        return false;
    // Reached when the close-up gives no hint of its own. The y lies 20 above the point's lower
    // edge: a point at 300 that is 80 high gives 360.
    const QVGame::HintTargetRect rect = SpriteRect(point);
    *x = rect.x;
    *y = rect.y + rect.height - kPointHintRise;
    *width = rect.width;
    return true;
}

void Minigame14X::ReadOwnKeys(QVCommon::CDataContainer &node)
{
    step = node.GetInt(L"step", 0);
    openingShown = node.GetInt(L"msg", 0) == 1;
    mapMessagePending = node.GetInt(L"msg_map", 1) == 1;
    const int state = node.GetInt(L"GameState", 0);
    const int time = node.GetInt(L"GameTime", 0);
    const bool stepKnown = step >= 0 && step <= kPlaces;
    const bool stateKnown = state >= kOnMap && state <= kDone;
    // Only a running timer leads out of these two states, so a saved time of 0 would never end.
    const bool waitsForever = (state == kOnMap || state == kFinishing) && time <= 0;
    const bool repeatsItself = state == kDrawingWay && step == 0;
    loadsAsStart = !stepKnown || !stateKnown || waitsForever || repeatsItself;
    if (loadsAsStart) {
        logMessage("[Minigames] %ls: the saved state %d at step %d with %d ms cannot be played on; it loads as the "
                   "start.",
                   Id.c_str(), state, step, time);
        step = 0;
        return;
    }
    if (state >= kDrawingWay && state <= kLastCloseUp)
        openingShown = true;
    // EnterState raises step again when the way is redrawn: a saved 3 becomes 2 here and 3 once
    // more, so AnimateMap repeats the same way. This is why step 0 is refused above.
    if (state == kDrawingWay)
        --step;
}

// Needs loadsAsStart from ReadOwnKeys, so that must run first. A loaded close-up takes no clicks
// for 700 ms, as it is not at rest until its time is 0.
void Minigame14X::MendLoadedState(int &state, int &time, int &timeFull) const
{
    if (loadsAsStart) {
        state = kOnMap;
        time = timeFull = kResetMs;
    } else if (state == kDrawingWay) {
        time = kLoadedStepMs;
    } else if (state >= kFirstCloseUp && state <= kLastCloseUp) {
        time = kLoadedCloseUpMs;
    }
}

// Names the state that makes EnterState take the right branch: a way must come from the map to
// raise step, a close-up from kDrawingWay to be built.
int Minigame14X::StateBeforeLoaded(int state) const
{
    if (state == kDrawingWay)
        return kOnMap;
    if (state >= kFirstCloseUp && state <= kLastCloseUp)
        return kDrawingWay;
    return state;
}

// A loaded close-up skips AnimateMap, so its point would stay at alpha 0 without this pulse. Step
// 3 gives sprite 7 - 1 + 3 = 9, the one CurrentPoint returns for state 4.
void Minigame14X::AfterLoad(int state)
{
    if (state < kFirstCloseUp || state > kLastCloseUp)
        return;
    Sprites[static_cast<size_t>(kFirstPoint - 1 + step)]->RunAction(EndlessPulse(700, 400, 0.0f, 700));
}

void Minigame14X::WriteOwnKeys(QVCommon::CDataContainer &node)
{
    node.SetInt(L"step", step);
    node.SetInt(L"msg", openingShown ? 1 : 0);
    node.SetInt(L"msg_map", mapMessagePending ? 1 : 0);
}

} // namespace Game
