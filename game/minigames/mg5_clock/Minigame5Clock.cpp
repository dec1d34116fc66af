/*
 * Runs a clock puzzle in three phases within the state kPlaying. In kFind four covers are moved
 * away and the lost pieces under them are carried to the empty slots; in kSwap pieces trade slots
 * until each sits where its value says; in kTurnDials each dial is turned until its phase equals
 * its index. Between the phases a light runs once round the slots or the dials, and StepSweep
 * changes the phase when it is back at its start. Solved dials lead to the clip, then to the hands
 * shown for taking, and then to the final state.
 */
#include "game/minigames/mg5_clock/Minigame5Clock.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/media/video/CSpriteVideo.h"
#include "game/minigames/mg5_clock/Minigame5ClockDial.h"
#include "game/minigames/mg5_clock/Minigame5ClockLostPiece.h"
#include "game/minigames/mg5_clock/Minigame5ClockPiece.h"
#include "game/minigames/mg5_clock/Minigame5ClockSlot.h"

#include <cmath>

namespace Game {

namespace {

struct ClockListRow {
    const wchar_t *image;
    int x, y;
    bool centred;
    int centreX, centreY;
    float angle;
    float alpha;
};

// The row number is the index into Sprites and also the drawing order, so rows cannot be moved
// freely. The first kLostPieces rows are the covers, matched by index with kClockLost. Rows with
// alpha 0 stay hidden until the puzzle brings them in.
const ClockListRow kClockList[Minigame5Clock::kListSprites] = {
    {L"IMAGE_5_TOWER_MG2_FEATHER", 819, 0, false, 0, 0, 0.0f, 1.0f},
    {L"IMAGE_5_TOWER_MG2_LEAVES", 156, 451, false, 0, 0, 0.0f, 1.0f},
    {L"IMAGE_5_TOWER_MG2_LEAVES_2", 123, 16, false, 0, 0, 0.0f, 1.0f},
    {L"IMAGE_5_TOWER_MG2_PAPER", 801, 336, false, 0, 0, 0.0f, 1.0f},
    {L"IMAGE_5_TOWER_MG2_LOCK12", 635, 600, false, 0, 0, 0.0f, 0.0f},
    {L"IMAGE_5_TOWER_MG2_LOCK6", 941, 291, false, 0, 0, 0.0f, 0.0f},
    {L"IMAGE_5_TOWER_MG2_HANDS", 536, 242, false, 0, 0, 0.0f, 0.0f},
    {L"IMAGE_5_TOWER_MG2_ARROW_0_SH", 673, 354, true, 48, 56, 135.0f, 1.0f},
    {L"IMAGE_5_TOWER_MG2_ARROW_1_SH", 673, 354, true, 33, 30, 213.0f, 1.0f},
    {L"IMAGE_5_TOWER_MG2_ARROW_1", 670, 350, true, 36, 28, 213.0f, 1.0f},
    {L"IMAGE_5_TOWER_MG2_ARROW_0", 670, 350, true, 62, 56, 135.0f, 1.0f},
    {L"IMAGE_5_TOWER_MG2_CENTER", 657, 337, false, 0, 0, 0.0f, 1.0f},
    {L"IMAGE_5_TOWER_MG2_CENTER_FINAL", 748, 405, false, 0, 0, 0.0f, 0.0f},
};

// The angle is the one the pointer takes when the slot is selected; x and y are the slot's place.
struct ClockSlotRow {
    float angle;
    int x, y;
};
// Neighbouring slots are about 30 degrees apart, except for a double step between slots 4 and 5
// and between slots 9 and 0.
const ClockSlotRow kClockSlots[Minigame5Clock::kSlots] = {
    {0.0f, 640, 143},    {-29.0f, 721, 156},  {-57.0f, 787, 215},  {-87.0f, 824, 310},  {-118.0f, 788, 400},
    {-178.0f, 638, 502}, {-208.0f, 541, 468}, {-239.0f, 477, 400}, {-270.0f, 463, 311}, {60.0f, 480, 215},
};
// The slot each piece belongs in.
const int kClockPieceValues[Minigame5Clock::kSlots] = {9, 1, 8, 4, 3, 0, 2, 7, 5, 6};
// The slots that start empty, in the order of their drop points.
const int kClockEmptySlots[Minigame5Clock::kLostPieces] = {1, 3, 4, 7};
// Entry d belongs to slot kClockEmptySlots[d], so the two tables must keep the same order. The
// points lie 30 to 43 pixels to the right of and below the slot coordinates, and are compared with
// the pointer's position, not with the corner of the piece.
const QVCommon::Point kClockDropPoints[Minigame5Clock::kLostPieces] = {{762, 188}, {854, 343}, {825, 438}, {520, 442}};

// Row k ties together cover k, the place of the lost piece under it, the number of the piece that
// appears in a slot once this one is dropped there, the point the cover slides to and its sound.
struct ClockLostRow {
    int x, y;
    int piece;
    QVCommon::Point away;
    const wchar_t *sound;
};
const ClockLostRow kClockLost[Minigame5Clock::kLostPieces] = {
    {1047, 77, 7, {956, 5}, L"s_5_mg_2_start_feather"},
    {393, 521, 3, {97, 530}, L"s_5_mg_2_start_leaves"},
    {218, 90, 4, {0, -100}, L"s_5_mg_2_start_leaves_2"},
    {1063, 512, 1, {1070, 363}, L"s_5_mg_2_start_paper"},
};
// The dials run clockwise from the top. The index in this table is also the phase that solves the
// dial.
const QVCommon::Point kClockDialPositions[Minigame5Clock::kDials] = {
    {638, 2}, {790, 44}, {902, 153}, {946, 311}, {910, 455}, {799, 576},
    {638, 621}, {475, 575}, {358, 455}, {323, 311}, {369, 149}, {477, 40},
};
constexpr int kClockLockedDials[2] = {3, 6};
// Both marks overwrite the x of a point once it is used up: this one in awayPoints, kClockFilled
// in dropPoints. No real x in those tables may equal its mark, or the cover or slot would count as
// done from the start.
constexpr int kClockMovedAway = -999;
constexpr int kClockFilled = 999;
constexpr float kClockCoverHighlight = 0.7f;
constexpr int kClockCoverAwayMs = 500;
constexpr int kClockMoonsFadeMs = 800;
constexpr int kClockHandTurnMs = 400;
// Equal to the two hand turns of 400 ms, so the locks begin to fade in as the hands come to rest.
constexpr int kClockLockWaitMs = 800;
constexpr int kClockLockFadeMs = 300;
constexpr int kClockSlotShowMs = 100;
constexpr int kClockLeftButton = 0;
const wchar_t *const kClockVideo = L"VIDEO_5_MG_ARROWS";

void SetClockCursor(int kind)
{
    if (QVGame::CursorImplBase *cursor = QVGame::GetGameCursor())
        cursor->SetCursorKind(kind);
}

// Drops the fraction of the sprite's position; the light sweep uses the result to place its sound.
QVCommon::Point ClockSpritePosition(QVCommon::CFxSprite *sprite)
{
    float x = 0.0f, y = 0.0f;
    sprite->GetPosition(&x, &y);
    return {QVCommon::TruncateToInt(x), QVCommon::TruncateToInt(y)};
}

// The additive copy drawn over a covering thing while the pointer is on it.
QVCommon::CFxSprite *ClockCoverHighlight(QVCommon::CFxSprite *cover)
{
    // The first child found is taken as the highlight, so the constructor must add that copy
    // before any other child.
    for (QVCommon::CFxSprite *child : cover->children)
        if (child)
            return child;
    return nullptr;
}

// The hand starts at 135 degrees, swings past the top to 370 and settles back at 360, which points
// the same way as 0.
QVCommon::IFxSpriteActionBase *ClockHandZeroTurn()
{
    auto *turns = new QVCommon::FxSpriteActionSequence();
    turns->AddAction(new QVCommon::FxSpriteActionRotateTo(370.0f, true, kClockHandTurnMs));
    turns->AddAction(new QVCommon::FxSpriteActionRotateTo(360.0f, true, kClockHandTurnMs));
    return turns;
}

QVCommon::IFxSpriteActionBase *ClockLockAppears()
{
    auto *appear = new QVCommon::FxSpriteActionSequence();
    appear->AddAction(new QVCommon::FxSpriteActionWait(kClockLockWaitMs));
    appear->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kClockLockFadeMs));
    return appear;
}

// The states form one chain without branches: play, clip, hands shown, hands taken. The state
// count is the last state plus one, so a state added after kHandsTaken has to change it.
MinigameWithStates::Rules ClockRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = Minigame5Clock::kHandsTaken + 1;
    rules.playState = Minigame5Clock::kPlaying;
    rules.finalState = Minigame5Clock::kHandsTaken;
    rules.rewardState = Minigame5Clock::kHandsShown;
    rules.transitions = {{Minigame5Clock::kPlaying, Minigame5Clock::kClip},
                         {Minigame5Clock::kClip, Minigame5Clock::kHandsShown},
                         {Minigame5Clock::kHandsShown, Minigame5Clock::kHandsTaken}};
    rules.locksPanelInPlay = true;
    return rules;
}

} // namespace

Minigame5Clock::Minigame5Clock(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                               const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, ClockRules())
{
    // The game starts directly in play; there is no earlier state waiting for items.
    GameState = kPlaying;
    HelpDescription = L"STR_MG_5_CLOCK_DESC";
    HelpHeader = L"STR_MG_5_CLOCK_HEADER";
    BottomBand = kPlayBottomBand;
    if (SideButtons.size() >= 2)
        RemoveSideButton(1);

    Sprites.assign(kListSprites, nullptr);
    background = std::make_unique<QVCommon::CFxSprite>(L"IMAGE_5_TOWER_MG2_BACK", false);
    moons = std::make_unique<QVCommon::CFxSprite>(L"IMAGE_5_TOWER_MG2_MOONS", false);
    moons->SetPosition(319, 0);
    for (int i = 0; i < kListSprites; ++i) {
        const ClockListRow &row = kClockList[i];
        auto *sprite = new QVCommon::CFxSprite(row.image, false);
        sprite->SetPosition(row.x, row.y);
        if (row.centred)
            sprite->SetCenter(row.centreX, row.centreY);
        sprite->SetAngle(row.angle);
        sprite->SetAlpha(row.alpha);
        // Each cover carries an additive copy of its own picture at alpha 0. MouseMoveFind raises
        // that alpha to light the cover up.
        if (i < kLostPieces) {
            auto *highlight = new QVCommon::CFxSprite(row.image, true);
            highlight->SetAlpha(0.0f);
            sprite->AddChild(highlight);
        }
        Sprites[static_cast<size_t>(i)] = sprite;
    }
    pointer = std::make_unique<QVCommon::CFxSprite>(L"IMAGE_5_TOWER_MG2_P_ACT_ADD", true);
    pointer->SetPosition(670, 350);
    pointer->SetCenter(30, 206);

    // The points are copied because play overwrites them with marks. SetSolvedLayout still needs
    // the real points and reads them from the constant table.
    for (int k = 0; k < kLostPieces; ++k) {
        awayPoints[static_cast<size_t>(k)] = kClockLost[k].away;
        dropPoints[static_cast<size_t>(k)] = kClockDropPoints[k];
    }
    for (int i = 0; i < kSlots; ++i)
        slots[static_cast<size_t>(i)] =
            std::make_unique<Minigame5ClockSlot>(i, kClockSlots[i].angle, kClockSlots[i].x, kClockSlots[i].y);
    for (const int empty : kClockEmptySlots)
        slots[static_cast<size_t>(empty)]->SetShown(false, 0);
    // Pieces 1, 3, 4 and 7 stay without a slot: they are the ones kClockLost hands out. Every
    // other piece starts in the slot of its own number, which is not always where it belongs:
    // piece 0 sits in slot 0 but has the value 9.
    for (int i = 0; i < kSlots; ++i) {
        pieces[static_cast<size_t>(i)] = std::make_unique<Minigame5ClockPiece>(i);
        if (i != 1 && i != 3 && i != 4 && i != 7)
            pieces[static_cast<size_t>(i)]->AttachTo(slots[static_cast<size_t>(i)].get(), false);
    }
    // The values use each slot number from 0 to 9 once, so there is exactly one right slot for
    // each piece and swapping can always reach the solution.
    for (int i = 0; i < kSlots; ++i)
        pieces[static_cast<size_t>(i)]->value = kClockPieceValues[i];
    for (int k = 0; k < kLostPieces; ++k)
        lostPieces[static_cast<size_t>(k)] = std::make_unique<Minigame5ClockLostPiece>(k, kClockLost[k].x, kClockLost[k].y);
    for (int k = 0; k < kLostPieces; ++k)
        lostPieces[static_cast<size_t>(k)]->piece = kClockLost[k].piece;
    for (int i = 0; i < kDials; ++i)
        dials[static_cast<size_t>(i)] =
            std::make_unique<Minigame5ClockDial>(i, kClockDialPositions[i].x, kClockDialPositions[i].y);
    // These two dials get their solving phase at once, so AreDialsSolved counts them as right from
    // the start.
    for (const int locked : kClockLockedDials) {
        dials[static_cast<size_t>(locked)]->locked = true;
        dials[static_cast<size_t>(locked)]->phase = locked;
        dials[static_cast<size_t>(locked)]->step = 1;
    }

    // The clip waits on its first frame. A clip that cannot open is given up
    // at once and the waiting for a frame is bounded, so a missing or broken
    // clip never holds the game; the clip's state then ends by its time.
    QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager();
    // The cast gives null if the manager returns something other than a video, so each later use
    // of video tests it first.
    video = sprites ? dynamic_cast<QVCommon::CSpriteVideo *>(sprites->GetVideoSprite(kClockVideo, kClockVideo, false, this))
                    : nullptr;
    if (video) {
        video->Replay();
        video->Pause();
    }
}

Minigame5Clock::~Minigame5Clock()
{
    if (QVCommon::SpriteManager *sprites = video ? QVCommon::GetSpriteManager() : nullptr) {
        // The clip was requested with this object as its listener. Cutting that link before the
        // release keeps the clip from calling back into an object that is being destroyed.
        video->SetListener(nullptr);
        sprites->ReleaseVideoSprite(video);
    }
}

// The clip and both light sweeps count as busy; the sweeps' done modes do not.
bool Minigame5Clock::IsBusy() const
{
    return GameState == kClip || sweepMode == kSlotSweep || sweepMode == kDialSweep;
}

void Minigame5Clock::Reset()
{
    GameState = kPlaying;
    GameTime = 0;
}

// Only the conditions AreDialsSolved asks for are set here. The next CheckGame that finds the dial
// pictures at rest starts the clip, and SetSolvedLayout then puts the pieces in place.
void Minigame5Clock::SolveAtOnce()
{
    phase = kTurnDials;
    // A light still running would hand the clock back to an earlier phase.
    sweepMode = kNoSweep;
    for (auto &dial : dials)
        dial->phase = dial->index;
}

QVCommon::CFxSprite *Minigame5Clock::RewardSprite() const
{
    return Sprites[kHands];
}

// Cuts short the time SetState gave the clip. The step to kHandsShown is left to OnStateExpired
// and is not taken inside the video's callback.
void Minigame5Clock::OnVideoCompleted(const std::wstring &)
{
    GameTime = 0;
}

// A dial is right when its phase equals its index, so dial 4 needs phase 4. Its current picture
// must also have finished its action, so the clip does not cut into a turn.
bool Minigame5Clock::AreDialsSolved() const
{
    if (phase != kTurnDials)
        return false;
    for (const auto &dial : dials)
        if (dial->phase != dial->index || !dial->Current()->IsActionDone())
            return false;
    return true;
}

// Builds the finished picture whatever the pieces were doing before. Actions are stopped before
// positions and alphas are set, since a running one could change them again on the next update.
// Calling it twice gives the same result, which matters because both kClip and kHandsShown use it.
void Minigame5Clock::SetSolvedLayout()
{
    for (int k = 0; k < kLostPieces; ++k) {
        Sprites[static_cast<size_t>(k)]->StopAction();
        Sprites[static_cast<size_t>(k)]->SetPositionPt(kClockLost[k].away);
    }
    moons->StopAction();
    moons->SetAlpha(0.0f);
    for (auto &slot : slots) {
        slot->hovered = false;
        slot->sprite->StopAction();
        slot->sprite->SetAlpha(1.0f);
    }
    for (auto &piece : pieces) {
        piece->sprite->StopAction();
        piece->sprite->SetAlpha(1.0f);
        // The value is the number of the right slot, so this one line sorts all pieces without
        // regard to where they were.
        piece->AttachTo(slots[static_cast<size_t>(piece->value)].get(), false);
    }
    for (auto &lost : lostPieces)
        lost->sprite->SetAlpha(0.0f);
    for (auto &dial : dials) {
        dial->phase = dial->index;
        dial->Current()->StopAction();
        dial->Current()->SetAlpha(1.0f);
    }
}

void Minigame5Clock::EnterState(int, int to)
{
    if (to == kClip) {
        BottomBand = kSolvedBottomBand;
        // The rules lock the panel during play, so it is unlocked as soon as play ends.
        SendMessage(kPanelLockSender, kPanelLockTarget, kPanelLockMessage, kPanelUnlock, nullptr, nullptr);
        SetSolvedLayout();
        if (video)
            video->Play();
    } else if (to == kHandsShown) {
        BottomBand = kSolvedBottomBand;
        SetSolvedLayout();
        // The two hands, their shadows and the centre give way to the final centre and to the
        // sprite of the hands that can be taken.
        for (const int hidden : {kArrow0, kArrow1, kArrow0Shadow, kArrow1Shadow, kCentre})
            Sprites[static_cast<size_t>(hidden)]->SetAlpha(0.0f);
        Sprites[kCentreFinal]->SetAlpha(1.0f);
        Sprites[kHands]->SetAlpha(1.0f);
        AddGlintOnSprite(Sprites[kHands]);
    } else if (to == kHandsTaken) {
        ExecuteAction(L"S_5_TOWER_WINDOW.watch_hands.take");
        // The take action runs in any scene, but the completing action belongs to the box scene
        // and runs only while that scene is current.
        if (GetCurrentSceneName() == L"S_5_TOWER_WINDOW_BOX")
            ExecuteAction(L"S_5_TOWER_WINDOW_BOX.mask_mg.complete");
    }
}

// Handles a press on a lost piece. With empty hands it picks the piece up. With a piece in hand it
// only arms the drop: holdTimer has just been set to 1, so DropHeldPiece takes the press for a
// short hold, clears the timer and returns. The release that follows then does the dropping.
void Minigame5Clock::PickUpPiece(Minigame5ClockLostPiece *piece, int x, int y)
{
    holdTimer = 1;
    if (heldPiece) {
        dropArmed = true;
        DropHeldPiece();
        return;
    }
    if (!piece)
        return;
    heldPiece = piece;
    PlaySoundAt(L"s_5_mg_2_pickup", x);
    piece->UsePickedPicture();
    // The grabbed spot becomes the sprite's centre, so the piece does not jump to the pointer. A
    // piece at 1047, 77 pressed at 1060, 100 gets the centre 13, 23.
    piece->grabX = x - piece->x;
    piece->grabY = y - piece->y;
    piece->sprite->SetCenter(piece->grabX, piece->grabY);
    piece->sprite->SetPosition(x, y);
}

void Minigame5Clock::DropHeldPiece()
{
    if (!dropArmed || !heldPiece)
        return;
    // A release soon after the press leaves the piece in hand, so it can be carried without
    // holding the button. The drop stays armed and the timer is 0, so the next release gets past
    // this test.
    if (holdTimer >= 1 && holdTimer < kHoldMs) {
        holdTimer = 0;
        return;
    }
    holdTimer = 0;
    QVCommon::CFxSprite *sprite = heldPiece->sprite.get();
    float px = 0.0f, py = 0.0f, centreX = 0.0f, centreY = 0.0f;
    sprite->GetPosition(&px, &py);
    sprite->GetCenter(&centreX, &centreY);
    // While carried, the position is the pointer and the centre is the grabbed spot. The centre
    // goes back to zero here, and the position set further down becomes the upper left corner
    // again, so the picture stays where it is.
    sprite->SetCenter(0, 0);
    const int ix = QVCommon::TruncateToInt(px), iy = QVCommon::TruncateToInt(py);
    int filled = -1;
    // The first free point closer than kDropRadius takes the piece; a distance equal to the radius
    // misses. Any lost piece fits any empty slot, as the right order is only worked out by
    // swapping.
    for (int d = 0; d < kLostPieces; ++d) {
        QVCommon::Point &drop = dropPoints[static_cast<size_t>(d)];
        if (drop.x == kClockFilled)
            continue;
        const float dx = static_cast<float>(ix - drop.x), dy = static_cast<float>(iy - drop.y);
        if (std::sqrt(dx * dx + dy * dy) < static_cast<float>(kDropRadius)) {
            drop.x = kClockFilled;
            filled = kClockEmptySlots[d];
            slots[static_cast<size_t>(filled)]->SetShown(true, kClockSlotShowMs);
            pieces[static_cast<size_t>(heldPiece->piece)]->AttachTo(slots[static_cast<size_t>(filled)].get(), false);
            sprite->SetAlpha(0.0f);
            PlaySoundAt(L"s_5_mg_2_set", ix);
            break;
        }
    }
    // A missed piece stays where it was let go and can be picked up again from there.
    if (filled < 0)
        PlaySoundAt(L"s_5_mg_2_drop", ix);
    sprite->SetPositionF(px - centreX, py - centreY);
    heldPiece->x = QVCommon::TruncateToInt(px - centreX);
    heldPiece->y = QVCommon::TruncateToInt(py - centreY);
    heldPiece = nullptr;
    dropArmed = false;
    bool allFilled = true;
    for (const QVCommon::Point &drop : dropPoints)
        allFilled = allFilled && drop.x == kClockFilled;
    // The drop that fills the last slot starts the light sweep, and that slot is the sweep's
    // start.
    if (allFilled && filled >= 0) {
        sweepMode = kSlotSweep;
        sweepTimer = 0;
        sweepIndex = sweepStartIndex = filled;
    }
}

// During the slot sweep the slots' hover flag serves as the lamp; otherwise the dials' lit flag
// does. The choice depends on sweepMode, so a lamp must be put out before the mode changes.
void Minigame5Clock::SetLampLit(int index, bool lit)
{
    if (sweepMode == kSlotSweep)
        slots[static_cast<size_t>(index)]->hovered = lit;
    else
        dials[static_cast<size_t>(index)]->lit = lit;
}

// Moves the light one place each kSweepStepMs and returns true on the tick the round ends. With 10
// slots and start 7 it lights 8, 9, 0 and so on up to 7, then stops.
bool Minigame5Clock::StepSweep(int count, int ms, int nextMode, int nextPhase)
{
    // This test must come before the stepping: back at the start with the step's time used up, the
    // light would otherwise go round again. It cannot end the sweep at the beginning, because the
    // timer is 0 then.
    if (sweepIndex == sweepStartIndex && sweepTimer >= kSweepStepMs) {
        SetLampLit(sweepIndex, false);
        phase = nextPhase;
        sweepMode = nextMode;
        return true;
    }
    if ((sweepIndex == sweepStartIndex && sweepTimer == 0) || sweepTimer >= kSweepStepMs) {
        // The timer restarts at 1 because 0 together with the start index means that the sweep has
        // not begun.
        sweepTimer = 1;
        SetLampLit(sweepIndex, false);
        sweepIndex = (sweepIndex + 1) % count;
        SetLampLit(sweepIndex, true);
        const int x = sweepMode == kSlotSweep ? slots[static_cast<size_t>(sweepIndex)]->x
                                              : ClockSpritePosition(dials[static_cast<size_t>(sweepIndex)]->Current()).x;
        PlaySoundAt(L"s_5_mg_2_light", x);
    }
    sweepTimer += ms;
    return false;
}

// Waits until the slot sweep is over, every piece is in the slot of its value and no piece is
// still moving. Setting kDialSweep at the end keeps the start effects from being launched twice.
void Minigame5Clock::CheckPiecesInOrder()
{
    if (phase != kSwap || sweepMode != kSlotSweepDone)
        return;
    for (const auto &piece : pieces)
        if (!piece->slot || piece->value != piece->slot->index || !piece->sprite->IsActionDone())
            return;
    for (auto &slot : slots)
        slot->hovered = false;
    moons->RunAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kClockMoonsFadeMs));
    Sprites[kArrow0]->RunAction(ClockHandZeroTurn());
    Sprites[kArrow0Shadow]->RunAction(ClockHandZeroTurn());
    // 450 is a full circle plus 90, so the hand turns onward from 213 instead of back. Its one
    // turn lasts as long as the two turns of the other hand.
    Sprites[kArrow1]->RunAction(new QVCommon::FxSpriteActionRotateTo(450.0f, false, 2 * kClockHandTurnMs));
    Sprites[kArrow1Shadow]->RunAction(new QVCommon::FxSpriteActionRotateTo(450.0f, false, 2 * kClockHandTurnMs));
    Sprites[kLock12]->RunAction(ClockLockAppears());
    Sprites[kLock6]->RunAction(ClockLockAppears());
    PlaySoundAt(L"s_5_mg_2_start", QVGame::CurrentMinigameScreen().width / 2);
    sweepMode = kDialSweep;
    // With the start at 0 the light goes to dial 1 first and reaches dial 0 last.
    sweepTimer = sweepIndex = sweepStartIndex = 0;
}

// The base update is left out only on the tick a sweep ends; while the light is still running, it
// follows as usual.
void Minigame5Clock::UpdateGame(int ms)
{
    if (sweepMode == kSlotSweep && StepSweep(kSlots, ms, kSlotSweepDone, kSwap))
        return;
    if (sweepMode == kDialSweep && StepSweep(kDials, ms, kDialSweepDone, kTurnDials))
        return;
    MinigameWithStates::UpdateGame(ms);
}

void Minigame5Clock::OnStateExpired()
{
    if (GameState == kClip)
        SetState(kHandsShown, 0);
}

void Minigame5Clock::UpdatePieces(int ms)
{
    moons->Update(ms);
    for (auto &slot : slots) {
        slot->sprite->Update(ms);
        // Pieces are updated through their slots, so a piece without a slot gets no time.
        if (slot->piece)
            slot->piece->sprite->Update(ms);
    }
    for (auto &lost : lostPieces)
        lost->sprite->Update(ms);
    for (auto &dial : dials) {
        dial->Current()->Update(ms);
        // The dial's former picture may still have an action to finish and needs its time too.
        if (QVCommon::CFxSprite *previous = dial->Previous())
            previous->Update(ms);
    }
    // Zero means that no press is being timed. PickUpPiece starts the count at 1, and it runs on
    // until DropHeldPiece clears it.
    if (holdTimer > 0)
        holdTimer += ms;
}

void Minigame5Clock::CheckGame()
{
    if (GameState == kPlaying && AreDialsSolved())
        SetState(kClip, kClipMs);
    CheckPiecesInOrder();
}

// The order makes the puzzle work: lost pieces are drawn before Sprites, so the covers hide them.
// The held piece is drawn once more after Sprites to stay above the covers, and the clip goes over
// everything.
void Minigame5Clock::DrawGame(QVCommon::Graphics *g, int alpha)
{
    const float m = static_cast<float>(alpha) / 255.0f;
    background->DrawWithAlpha(g, true, m);
    for (auto &slot : slots)
        slot->Draw(g, m);
    if (selectedSlot)
        pointer->DrawWithAlpha(g, true, m);
    for (auto &dial : dials)
        dial->Draw(g, m);
    moons->DrawWithAlpha(g, true, m);
    for (auto &lost : lostPieces)
        lost->Draw(g, m);
    for (QVCommon::CFxSprite *sprite : Sprites)
        if (sprite)
            sprite->DrawWithAlpha(g, true, m);
    if (heldPiece)
        heldPiece->Draw(g, m);
    if (GameState == kClip && video)
        video->Draw(g, kClipX, 0, video->GetFrameWidth(), video->GetFrameHeight());
}

int Minigame5Clock::MouseMoveFind(int x, int y)
{
    if (heldPiece) {
        const QVCommon::Rect visible = QVGame::CurrentMinigameScreen().visible;
        const int left = x - heldPiece->grabX;
        // The piece follows the pointer only while its left, right and top edges stay within the
        // visible area; the bottom is not limited. Past those edges it waits at its last place,
        // but the move still counts as handled.
        if (left >= visible.x && left + heldPiece->sprite->GetWidth() <= visible.x + visible.width &&
            y - heldPiece->grabY >= visible.y) {
            heldPiece->sprite->SetPosition(x, y);
            heldPiece->x = x;
            heldPiece->y = y;
            SetClockCursor(QVGame::CursorImplBase::kPointer);
        }
        return 1;
    }
    for (int k = 0; k < kLostPieces; ++k) {
        QVCommon::CFxSprite *cover = Sprites[static_cast<size_t>(k)];
        QVCommon::CFxSprite *highlight = ClockCoverHighlight(cover);
        // The highlight's alpha doubles as the memory of the last move, so the sound comes only
        // when the pointer enters the cover.
        const bool wasLit = highlight && highlight->GetAlpha() > 0.0f;
        if (highlight)
            highlight->SetAlpha(0.0f);
        if (awayPoints[static_cast<size_t>(k)].x != kClockMovedAway && cover->HitTest(x, y, 0)) {
            if (highlight)
                highlight->SetAlpha(kClockCoverHighlight);
            SetClockCursor(QVGame::CursorImplBase::kHand);
            if (!wasLit)
                PlaySoundAt(L"s_5_mg_2_start_toggle", x);
            return 1;
        }
    }
    int handled = 0;
    for (auto &lost : lostPieces) {
        const bool was = lost->hovered;
        lost->hovered = false;
        // Only the first piece hit lights up where pieces overlap. The loop still runs to the end
        // so that the others lose their hover.
        if (!handled && lost->available && lost->sprite->HitTest(x, y, 0)) {
            lost->hovered = true;
            if (!was)
                PlaySoundAt(L"s_5_mg_2_toggle", x);
            SetClockCursor(QVGame::CursorImplBase::kHand);
            handled = 1;
        }
    }
    return handled;
}

int Minigame5Clock::GameMouseMove(int x, int y)
{
    bool dialHit = false;
    if (GameState == kPlaying && phase == kFind) {
        if (const int handled = MouseMoveFind(x, y))
            return handled;
    } else if (GameState == kPlaying && phase == kSwap) {
        for (auto &slot : slots) {
            const bool was = slot->hovered;
            slot->hovered = false;
            // A slot whose sprite is still running an action cannot be hovered, just as
            // MouseUpSwap does not let it be chosen.
            if (!slot->sprite->IsActionDone())
                continue;
            if (slot->sprite->HitTest(x, y, 0)) {
                slot->hovered = true;
                if (!was)
                    PlaySoundAt(L"s_5_mg_2_toggle", x);
            }
        }
    } else if (GameState == kPlaying && phase == kTurnDials) {
        for (auto &dial : dials) {
            const bool was = dial->lit;
            dial->lit = false;
            if (dial->HitTest(x, y)) {
                dial->lit = true;
                dialHit = true;
                if (!was)
                    PlaySoundAt(L"s_5_mg_2_circle_toggle", x);
            }
        }
    } else if (GameState == kHandsShown) {
        const bool onHands = Sprites[kHands]->HitTest(x, y, 1);
        SetClockCursor(onHands ? QVGame::CursorImplBase::kHand : QVGame::CursorImplBase::kPointer);
        if (onHands)
            return 1;
    }
    // A dial hit claims the move only where IsOutside is true; elsewhere the dial lights up but
    // the result is 0.
    if (IsOutside(x, y) && dialHit) {
        SetClockCursor(QVGame::CursorImplBase::kPointer);
        return 1;
    }
    return 0;
}

int Minigame5Clock::GameMouseDown(int x, int y, int, int)
{
    if (GameState != kPlaying || phase != kFind || sweepMode != kNoSweep)
        return 0;
    // A carried piece lies under the pointer and is still available, so the second press finds it
    // here too and arms the drop.
    for (auto &lost : lostPieces) {
        if (lost->available && lost->sprite->HitTest(x, y, 0)) {
            lost->hovered = false;
            PickUpPiece(lost.get(), x, y);
            break;
        }
    }
    return 0;
}

int Minigame5Clock::GameMouseDrag(int x, int y)
{
    if (IsOutside(x, y) || !heldPiece)
        return 0;
    heldPiece->sprite->SetPosition(x, y);
    heldPiece->x = x;
    heldPiece->y = y;
    // Dragging arms the drop, so letting go after a long enough hold puts the piece down without a
    // second click.
    dropArmed = true;
    return 1;
}

// Covers come before the held piece: a release over a cover slides it away and leaves the piece in
// hand. Only a release that hits no cover tries to drop.
int Minigame5Clock::MouseUpFind(int x, int y)
{
    for (int k = 0; k < kLostPieces; ++k) {
        QVCommon::CFxSprite *cover = Sprites[static_cast<size_t>(k)];
        QVCommon::Point &away = awayPoints[static_cast<size_t>(k)];
        if (away.x == kClockMovedAway || !cover->HitTest(x, y, 0))
            continue;
        if (QVCommon::CFxSprite *highlight = ClockCoverHighlight(cover))
            highlight->SetAlpha(0.0f);
        // The target must be read before the next line overwrites its x with the mark. The piece
        // below becomes available at once, while the cover is still sliding.
        cover->RunAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(away.x), static_cast<float>(away.y),
                                                            kClockCoverAwayMs, false));
        away.x = kClockMovedAway;
        lostPieces[static_cast<size_t>(k)]->available = true;
        PlaySoundAt(kClockLost[k].sound, QVGame::CurrentMinigameScreen().width / 2);
        return 1;
    }
    if (heldPiece)
        DropHeldPiece();
    return 0;
}

void Minigame5Clock::MouseUpSwap(int x, int y)
{
    for (auto &slot : slots) {
        if (!slot->sprite->IsActionDone() || !slot->sprite->HitTest(x, y, 0))
            continue;
        if (selectedSlot == slot.get()) {
            selectedSlot = nullptr;
            PlaySoundAt(L"s_5_mg_2_unselect", x);
        } else if (selectedSlot) {
            // Both pieces are noted before either is attached, because attaching the first may
            // change what the slots point at. With slot 0 selected and slot 9 clicked at the
            // start, piece 0 goes to slot 9, where its value 9 belongs, and piece 9 goes to slot
            // 0.
            Minigame5ClockPiece *moving = selectedSlot->piece;
            Minigame5ClockPiece *former = slot->piece;
            if (moving)
                moving->AttachTo(slot.get(), true);
            PlaySoundAt(L"s_5_mg_2_switch_1", x);
            if (former)
                former->AttachTo(selectedSlot, true);
            PlaySoundAt(L"s_5_mg_2_switch_2", selectedSlot->x);
            selectedSlot->Blink();
            slot->Blink();
            selectedSlot = nullptr;
        } else {
            selectedSlot = slot.get();
            pointer->SetAngle(slot->angle);
            PlaySoundAt(L"s_5_mg_2_select", x);
        }
    }
}

int Minigame5Clock::GameMouseUp(int x, int y, int button, int)
{
    bool dialTurned = false;
    if (GameState == kPlaying && phase == kFind && sweepMode == kNoSweep) {
        if (MouseUpFind(x, y))
            return 1;
    } else if (GameState == kPlaying && phase == kSwap) {
        MouseUpSwap(x, y);
    } else if (GameState == kPlaying && phase == kTurnDials) {
        for (auto &dial : dials) {
            if (dial->HitTest(x, y)) {
                // The left button passes true and any other button false, so the dial can tell the
                // two apart.
                dial->Advance(button == kClockLeftButton);
                PlaySoundAt(L"s_5_mg_2_change", x);
                dialTurned = true;
                break;
            }
        }
    } else if (GameState == kHandsShown && Sprites[kHands]->HitTest(x, y, 1)) {
        // The hands are taken only by a click on their sprite; no timer ends this state.
        SetState(kHandsTaken, 0);
    }
    return IsOutside(x, y) && dialTurned ? 1 : 0;
}

// A loaded 0 becomes kPlaying, while the later states pass through unchanged.
void Minigame5Clock::MendLoadedState(int &state, int &, int &) const
{
    // State 1 is saved without its key; a state the base refused reads as 0.
    if (state < kPlaying)
        state = kPlaying;
}

void Minigame5Clock::WriteOwnKeys(QVCommon::CDataContainer &node)
{
    // During play the key is taken out, and MendLoadedState supplies the state again on loading.
    // Later states keep their key.
    if (GameState == kPlaying)
        node.RemoveInt(L"GameState");
}

} // namespace Game
