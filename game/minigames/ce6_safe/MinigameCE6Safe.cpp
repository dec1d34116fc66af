/*
 * Takes the safe from the arriving paper to the taken knife, one state at a time. EnterState
 * starts what belongs to a new state, OnStateExpired moves on from the timed ones, and CheckGame
 * leaves play once all coins are pushed. Animation lengths are matched to the state times, so
 * changing one means checking the other. Mouse input is sorted by state, and DrawGame layers the
 * sprites, places and coins around the front mask. The game owns the coins and places, while
 * heldCoin only points at one of the coins.
 */
#include "game/minigames/ce6_safe/MinigameCE6Safe.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/ce6_safe/safe_tables.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg14_rune_gate/rune_gate_actions.h"
#include "game/minigames/minigame_services.h"

namespace Game {

namespace {

const std::wstring kSafeImagePrefix = L"IMAGE_CE_6_AIR_BALLOON_MG_";
constexpr float kSafePaperStartScale = 1.4f;
constexpr int kSafePaperX = 143;
constexpr int kSafePaperY = 143;
constexpr int kSafePaperFlightMs = 1000;
constexpr int kSafeLockPartSlide = -50;
constexpr int kSafeLockPartSlideMs = 1000;
constexpr int kSafeLockPartWaitMs = 1000;
constexpr int kSafePartsFadeAfterMs = 2000;
constexpr int kSafePartsFadeMs = 500;
constexpr int kSafeLockTurnAfterMs = 1000;
constexpr int kSafeLockTurnMs = 1000;
constexpr float kSafeLockOpenAngle = 60.0f;
constexpr int kSafeCoinsFadeAfterMs = 2000;
constexpr int kSafeCoinsFadeMs = 500;
constexpr int kSafeHintPaperX = 435;
constexpr int kSafeHintPaperY = 180;
constexpr int kSafeHintPaperSize = 100;
constexpr int kSafeRestoredOpeningMs = 1000;

// The parts that fade when the safe opens, in the order they are given
// their fade.
constexpr int kSafeOpeningFades[] = {
    MinigameCE6Safe::kLockPartMask, MinigameCE6Safe::kHandleShadow, MinigameCE6Safe::kHandle,
    MinigameCE6Safe::kHandleMask,   MinigameCE6Safe::kCoinsMask,    MinigameCE6Safe::kClosed,
    MinigameCE6Safe::kPaper,        MinigameCE6Safe::kArrow,
};

MinigameWithStates::Rules CoinSafeRules()
{
    MinigameWithStates::Rules rules;
    // States count from 0, so the last one plus 1 gives 6. Each transition leads only to the next
    // state.
    rules.stateCount = MinigameCE6Safe::kKnifeTaken + 1;
    rules.playState = MinigameCE6Safe::kPlaying;
    rules.finalState = MinigameCE6Safe::kKnifeTaken;
    rules.rewardState = MinigameCE6Safe::kKnifeShown;
    rules.transitions = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}};
    rules.startItems = {MinigameCE6Safe::kPaperItem};
    rules.trySound = L"global_item_off";
    rules.locksPanelInPlay = true;
    return rules;
}

} // namespace

// m_fullBand copies BottomBand after the base constructor has run and before play narrows it;
// SetPlayBand works from this copy.
MinigameCE6Safe::MinigameCE6Safe(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                 const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, CoinSafeRules()), m_fullBand(BottomBand)
{
    if (SideButtons.size() > 1)
        RemoveSideButton(1);
    HelpHeader = L"STR_MG_CE_6_HEADER";
    HelpDescription = L"STR_MG_CE_6_DESC";
    // Sprites are later reached by SpriteIndex, so the table rows must stand in the order of that
    // enum. A row with both pivots 0 keeps the sprite's default centre.
    for (const SafeSpriteRow &row : kSafeSpriteTable) {
        QVCommon::CFxSprite *sprite = MakeMinigameSprite(kSafeImagePrefix + row.suffix, row.x, row.y, 1.0f);
        if (row.pivotX != 0 || row.pivotY != 0)
            sprite->SetCenter(row.pivotX, row.pivotY);
        Sprites.push_back(sprite);
    }
    // The glow gets no centre of its own, so it is shifted back by the lever's pivot to lie over
    // the lever, and as a child it follows the lever's turns.
    handleGlow = MakeMinigameSprite(kSafeImagePrefix + L"HANDLE_A_ADD", -kSafeSpriteTable[kHandle].pivotX,
                                    -kSafeSpriteTable[kHandle].pivotY, 0.0f, true);
    Sprite(kHandle)->AddChild(handleGlow);
    Sprite(kPaper)->SetScale(kSafePaperStartScale, kSafePaperStartScale);
    for (const SafePlaceRow &row : kSafePlaceTable)
        places.push_back(std::make_unique<CSafePlace>(row.x, row.y));
    for (int i = 0; i < kSafeCoins; ++i) {
        const SafeCoinRow &row = kSafeCoinTable[i];
        coins.push_back(std::make_unique<CSafeCoin>(this, i, row.value, row.trayX, row.trayY));
    }
}

// The coins and places go before the base's sprites.
MinigameCE6Safe::~MinigameCE6Safe() = default;

void MinigameCE6Safe::Reset()
{
    // The state is written directly, not through SetState, so this function starts no paper flight
    // or other entry step.
    GameState = kWaitingPaper;
    GameTime = 0;
    GlintSystem->Clear();
}

void MinigameCE6Safe::ApplyRequiredItems()
{
    // The test keeps a later call from starting the paper's arrival again once the game has moved
    // on.
    if (GameState == kWaitingPaper)
        SetState(kPaperArrives, kPaperArrivesMs);
}

void MinigameCE6Safe::OnVideoCompleted(const std::wstring &)
{
    GameTime = 0;
}

void MinigameCE6Safe::OnVideoStopped(const std::wstring &)
{
    GameTime = 0;
}

void MinigameCE6Safe::SetPlayBand(bool narrow)
{
    // Computed from the full value each time, so narrowing twice still takes off 45 only once.
    BottomBand = m_fullBand - (narrow ? kPlayBandShrink : 0);
}

void MinigameCE6Safe::StartPaperFlight()
{
    PlaySoundAt(L"ce_6_mg_start", ScreenCentreX());
    RemoveInventoryCell(*this, kPaperItem, kPaperItem);
    // The paper moves and shrinks from 1.4 to 1 together in 1000 ms, which leaves it at rest for
    // the last 200 of kPaperArrivesMs.
    auto *flight = new QVCommon::FxSpriteActionParallel();
    flight->AddAction(new QVCommon::FxSpriteActionMoveTo(kSafePaperX, kSafePaperY, kSafePaperFlightMs, false));
    flight->AddAction(new QVCommon::FxSpriteActionScaleTo(1.0f, 1.0f, kSafePaperFlightMs));
    Sprite(kPaper)->RunAction(flight);
    QVGame::PlaySceneMusic(L"music_ce_5");
}

void MinigameCE6Safe::StartOpening()
{
    PlaySoundAt(L"ce_6_mg_end", ScreenCentreX());
    // The slide, wait and fade add up to 1000 + 1000 + 500 = 2500 ms, exactly kOpeningMs. The
    // other parts and the coins wait 2000 and fade for 500, so everything is gone at the same
    // moment.
    auto *slide = new QVCommon::FxSpriteActionSequence();
    slide->AddAction(new QVCommon::FxSpriteActionMoveTo(kSafeLockPartSlide, 0, kSafeLockPartSlideMs, true));
    slide->AddAction(new QVCommon::FxSpriteActionWait(kSafeLockPartWaitMs));
    slide->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kSafePartsFadeMs));
    Sprite(kLockPart)->RunAction(slide);
    for (const int index : kSafeOpeningFades)
        Sprite(index)->RunAction(AfterWait(kSafePartsFadeAfterMs, new QVCommon::FxSpriteActionFadeTo(0.0f, kSafePartsFadeMs)));
    Sprite(kLock)->RunAction(
        AfterWait(kSafeLockTurnAfterMs, new QVCommon::FxSpriteActionRotateTo(kSafeLockOpenAngle, true, kSafeLockTurnMs)));
    for (auto &coin : coins)
        coin->FadeOut(kSafeCoinsFadeMs, kSafeCoinsFadeAfterMs);
}

void MinigameCE6Safe::ShowOpenSafe()
{
    ExecuteAction(L"CE_6_AIR_BALLOON_BOXES.mask_mg.open");
    // Old glints are cleared before the knife's is added; the other way round the new one would be
    // lost too.
    GlintSystem->Clear();
    AddGlintOnSprite(Sprite(kKnife));
    // A restored opening may still run its animations: the open safe stands
    // at once and stays so.
    for (const int index : {kLockPart, kLockPartMask, kHandleShadow, kHandle, kHandleMask, kCoinsMask, kClosed, kPaper,
                            kArrow}) {
        // The action is stopped before the alpha is set, as a fade still running would go on
        // changing it.
        Sprite(index)->StopAction();
        Sprite(index)->SetAlpha(0.0f);
    }
    Sprite(kLock)->StopAction();
    Sprite(kLock)->SetAngle(kSafeLockOpenAngle);
    for (auto &coin : coins)
        coin->FadeOut(0, 0);
    SendHudPanelMessage(*this, kPanelUnlock);
    SetPlayBand(false);
}

void MinigameCE6Safe::EnterState(int, int to)
{
    switch (to) {
    case kPaperArrives:
        StartPaperFlight();
        break;
    case kPlaying:
        SetPlayBand(true);
        ExecuteAction(L"CE_6_AIR_BALLOON_BOXES.paper.show");
        // Puts the paper where its flight ends, at full size 1, so play also starts correctly when
        // no flight has run before it.
        Sprite(kPaper)->RunAction(new QVCommon::FxSpriteActionMoveTo(kSafePaperX, kSafePaperY, 0, false));
        Sprite(kPaper)->SetScale(1.0f, 1.0f);
        SendHudPanelMessage(*this, kPanelLock);
        break;
    case kOpening:
        StartOpening();
        break;
    case kKnifeShown:
        ShowOpenSafe();
        break;
    case kKnifeTaken:
        Sprite(kKnife)->SetAlpha(0.0f);
        ExecuteAction(L"CE_6_AIR_BALLOON_BOXES.knife.take");
        break;
    default:
        break;
    }
}

void MinigameCE6Safe::OnStateExpired()
{
    // The tests go from the latest state to the earliest, so one call makes one step at most. With
    // the waiting test first, the paper's arrival could be passed over in the same call.
    if (GameState == kOpening)
        SetState(kKnifeShown, 0);
    if (GameState == kPaperArrives)
        SetState(kPlaying, 0);
    // Having the paper on the panel is enough: the safe takes it itself.
    if (GameState == kWaitingPaper && HasPanelItem(kPaperItem) == 1)
        SetState(kPaperArrives, kPaperArrivesMs);
}

void MinigameCE6Safe::UpdatePieces(int ms)
{
    for (auto &coin : coins)
        coin->Update(ms);
    // The lever is updated after the coins, so its checks see coins whose moves have already
    // advanced by this step.
    UpdateLever(ms);
}

void MinigameCE6Safe::CheckGame()
{
    if (GameState == kPlaying && AllCoinsPushed())
        SetState(kOpening, kOpeningMs);
}

void MinigameCE6Safe::SolveAtOnce()
{
    // UpdatePieces calls UpdateLever without looking at the state, so a lever run still under way
    // is dropped before the safe opens.
    leverRun = 0;
    SetState(kOpening, kOpeningMs);
}

void MinigameCE6Safe::PlaceStartItem(const std::wstring &)
{
    SetState(kPaperArrives, kPaperArrivesMs);
}

std::wstring MinigameCE6Safe::AboutText() const
{
    return L"BBT_CE_6_NEED_INFO";
}

QVGame::HintTargetRect MinigameCE6Safe::StartItemHint(const std::wstring &item) const
{
    return {kSafeHintPaperX, kSafeHintPaperY, kSafeHintPaperSize, kSafeHintPaperSize, item};
}

// Only the opening is changed: its full animations need 2500 ms but get 1000 here, and
// ShowOpenSafe then stops them and sets their end values.
void MinigameCE6Safe::MendLoadedState(int &state, int &time, int &) const
{
    // The opening comes back for its last second.
    if (state == kOpening)
        time = kSafeRestoredOpeningMs;
}

int MinigameCE6Safe::StateBeforeLoaded(int state) const
{
    // States 1 to 4 give the one before, so a saved 3 gives 2; 0 and 5 come back unchanged.
    return state >= kPaperArrives && state <= kKnifeShown ? state - 1 : state;
}

void MinigameCE6Safe::AfterLoad(int state)
{
    // A game loaded into the opening gets the narrow band that play would have set; ShowOpenSafe
    // widens it again.
    if (state == kOpening)
        SetPlayBand(true);
}

int MinigameCE6Safe::GameMouseMove(int x, int y)
{
    // Points outside never reach the game, and the answer there is 1 only while the paper arrives
    // or the safe opens.
    if (IsOutside(x, y))
        return IsBusy() ? 1 : 0;
    if (GameState == kPlaying) {
        HoverInPlay(x, y);
        return 0;
    }
    if (GameState != kKnifeShown)
        return 0;
    const bool overKnife = Sprite(kKnife)->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha);
    SetMinigameCursor(overKnife ? QVGame::CursorImplBase::kHand : QVGame::CursorImplBase::kPointer);
    return 1;
}

int MinigameCE6Safe::GameMouseUp(int x, int y, int button, int)
{
    if (IsOutside(x, y))
        return IsBusy() ? 1 : 0;
    if (GameState == kWaitingPaper) {
        TakeStartItem(x);
    } else if (GameState == kPlaying) {
        // Clicks wait until the lever's run is over. The comparison is <= 0 because a failed run
        // leaves kLeverFailed, -999, in the timer.
        if (GameTime == 0 && leverRun <= 0)
            ClickInPlay(x, y, button);
    } else if (GameState == kKnifeShown) {
        if (Sprite(kKnife)->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha))
            SetState(kKnifeTaken, kKnifeTakenMs);
    }
    return 0;
}

void MinigameCE6Safe::DrawGame(QVCommon::Graphics *g, int alpha)
{
    const float f = static_cast<float>(alpha) / 255.0f;
    auto draw = [&](int index) { Sprite(index)->DrawWithAlpha(g, true, f); };
    // The enum order is also the drawing order from back to front for these ten sprites; the mask,
    // paper and arrow are placed separately below.
    for (int index = kBack; index <= kHandleMask; ++index)
        draw(index);
    // A moving paper or arrow belongs in front of the coins and a resting one behind them, so both
    // are tested once before drawing.
    const bool paperFlies = !SpriteActionOver(*Sprite(kPaper));
    const bool arrowMoves = !SpriteActionOver(*Sprite(kArrow));
    if (!paperFlies)
        draw(kPaper);
    draw(kArrow);
    for (const auto &place : places)
        place->DrawIfLit(g, f);
    for (const auto &coin : coins)
        coin->Draw(g, f);
    // The moving arrow is drawn a second time to pass over the coins, yet before the mask, which
    // still covers it.
    if (arrowMoves)
        draw(kArrow);
    draw(kCoinsMask);
    if (paperFlies)
        draw(kPaper);
    // These coins were already drawn behind the mask; this second pass brings them in front of it
    // while onTop holds.
    for (const auto &coin : coins)
        if (coin->onTop)
            coin->DrawRaised(g, f);
    // The held coin comes last so that nothing in the game covers it, not even a coin flying home.
    if (heldCoin)
        heldCoin->Draw(g, f);
}

} // namespace Game
