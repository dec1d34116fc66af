/*
 * Runs a staged fresco puzzle: two missing parts go in, the picture breaks into pieces, the player
 * sets them back, and a mask rises to be taken. GameState decides what a click does, and
 * EnterState starts the effects of a new stage. UpdatePieces leaves the waiting state once both
 * item flags are set, OnStateExpired ends the break and the finale, CheckGame starts the finale,
 * and a click on the mask ends the game. BuildPieces has to run before StartPlay. heldPiece points
 * into pieces without owning anything, so it is cleared before they are rebuilt.
 */
#include "game/minigames/mg22_fresco/Minigame22Fresco.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/geometry.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/scene_sound.h"
#include "framework/media/video/CSpriteVideo.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg22_fresco/fresco_tables.h"
#include "game/minigames/minigame_services.h"

#include <algorithm>
#include <climits>

namespace Game {

namespace {

struct FrescoSpriteRow {
    const wchar_t *image;
    int x;
    int y;
    bool additive;
    float alpha;
};

// The rows stand in the order of SpriteIndex, because the constructor pushes them into Sprites one
// after another and the rest of the code reads them by that index. A row moved without the enum
// would turn Sprites[kMask], for example, into another picture.
const FrescoSpriteRow kFrescoSprites[] = {
    {L"IMAGE_22_TEMPLE_MG_FRESCO_CAP", 175, 0, false, 1.0f},
    {L"IMAGE_22_TEMPLE_MG_FRESCO_FULL", 215, 7, false, 1.0f},
    {L"IMAGE_22_TEMPLE_MG_WITHOUT_FRESCO_PART_1", 355, 25, false, 1.0f},
    {L"IMAGE_22_TEMPLE_MG_FRESCO_PART_1", 353, 23, false, 0.0f},
    {L"IMAGE_22_TEMPLE_MG_WITHOUT_FRESCO_PART_2", 656, 162, false, 1.0f},
    {L"IMAGE_22_TEMPLE_MG_FRESCO_PART_2", 654, 161, false, 1.0f},
    {L"IMAGE_22_TEMPLE_MG_FIN_ADD", 204, 0, true, 0.0f},
    {L"IMAGE_22_TEMPLE_MG_NISHE", 392, 607, false, 1.0f},
    {L"IMAGE_22_TEMPLE_MG_MASK", 419, 654, false, 1.0f},
    {L"IMAGE_22_TEMPLE_MG_NISHE_PART", 398, 612, false, 1.0f},
    {L"IMAGE_22_TEMPLE_MG_MASK_NISHE", 393, 660, false, 1.0f},
};

// The clip covers the whole scene, whatever its own size.
constexpr int kSceneWidth = 1366;
constexpr int kSceneHeight = 800;
constexpr int kFlashMs = 500;
// Equal to the flash's fade-in plus its hold, 500 + 500, so the whole picture replaces the single
// pieces while the flash is at its strongest. Change it together with kFlashMs.
constexpr int kFullShownAfterMs = 1000;
// The flash is over at 1500 ms, when the niche starts to move. That move ends at 2000 ms, when the
// mask starts, and the mask stops at 2500 ms, inside the 3000 ms of kFinaleMs.
constexpr int kNicheOpensAfterMs = 1500;
constexpr int kMaskRisesAfterMs = 2000;
constexpr int kNicheMoveMs = 500;
// Where a restored game shows the risen mask.
constexpr int kRestoredMaskX = 419;
constexpr int kRestoredMaskY = 478;
constexpr int kPlayBandShift = 60;
constexpr int kBandShift = 30;

MinigameWithStates::Rules FrescoRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = Minigame22Fresco::kSolved + 1;
    rules.playState = Minigame22Fresco::kPlaying;
    rules.finalState = Minigame22Fresco::kSolved;
    rules.rewardState = Minigame22Fresco::kMaskWaits;
    // The pair {0, 2} serves a restart, which goes from waiting straight into play. No pair leads
    // back to 0, as Reset writes that state directly.
    rules.transitions = {{0, 1}, {0, 2}, {1, 2}, {2, 3}, {3, 4}, {4, 5}};
    rules.startItems = {Minigame22Fresco::kPartItem1, Minigame22Fresco::kPartItem2};
    rules.trySound = L"s_22_mg_try";
    rules.locksPanelInPlay = true;
    return rules;
}

QVCommon::FxSpriteActionSequence *AfterWait(int waitMs, QVCommon::IFxSpriteActionBase *action)
{
    auto *sequence = new QVCommon::FxSpriteActionSequence();
    sequence->AddAction(new QVCommon::FxSpriteActionWait(waitMs));
    sequence->AddAction(action);
    return sequence;
}

// A move by dy from where the sprite stands now, after a wait.
void MoveAfterWait(QVCommon::CFxSprite &sprite, int waitMs, int dy)
{
    // The goal is worked out now, not when the wait ends. If something else moved the sprite
    // during the wait, it would still travel to the place computed here.
    float x = 0.0f, y = 0.0f;
    sprite.GetPosition(&x, &y);
    sprite.RunAction(AfterWait(waitMs, new QVCommon::FxSpriteActionMoveTo(x, y + static_cast<float>(dy),
                                                                          kNicheMoveMs, false)));
}

} // namespace

Minigame22Fresco::Minigame22Fresco(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                                   const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, FrescoRules()), background(MinigamePicture(kBack))
{
    // destroyVideo stays null when there is no sprite manager or the sprite is not a CSpriteVideo,
    // so its uses test it first. The breaking stage does not depend on the clip, only on its time.
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        destroyVideo = dynamic_cast<QVCommon::CSpriteVideo *>(sprites->GetVideoSprite(kVideo, kVideo, false, nullptr));
    HelpHeader = L"STR_MG_22_FRESCO_HEADER";
    HelpDescription = L"STR_MG_22_FRESCO_DESC";
    for (const FrescoSpriteRow &row : kFrescoSprites)
        Sprites.push_back(MakeMinigameSprite(row.image, row.x, row.y, row.alpha, row.additive));
}

Minigame22Fresco::~Minigame22Fresco()
{
    if (background)
        UnloadMinigameImage(kBack);
    if (destroyVideo)
        UnloadMinigameImage(kVideo);
    pieces.clear();
}

bool Minigame22Fresco::IsOutside(int x, int y) const
{
    // Taking the shift off y before the base test moves the leaving band down: y 700 is tested as
    // 640 in play and as 670 otherwise. The max keeps the subtraction from overflowing when y is
    // close to INT_MIN.
    const int shift = GameState == kPlaying ? kPlayBandShift : kBandShift;
    return MinigameWithStates::IsOutside(x, std::max(y, INT_MIN + shift) - shift);
}

void Minigame22Fresco::BuildPieces()
{
    // Cleared first, because emptying the vector frees the piece this points to. The new pieces
    // start locked and invisible, so none can be lifted before StartPlay.
    heldPiece = nullptr;
    pieces.clear();
    for (const FrescoPieceRow &row : kFrescoPieceTable)
        pieces.push_back(std::make_unique<Minigame22FrescoPiece>(
            this, row.number, L"IMAGE_22_TEMPLE_MG_" + std::to_wstring(row.number), row.startX, row.startY,
            row.targetX, row.targetY, row.glowX, row.glowY, row.thicknessX, row.thicknessY));
}

// Writes GameState directly instead of going through SetState, so no stage's entry effects run.
// The item flags are left as they are: if both are already true, the next UpdatePieces moves on
// from waiting at once.
void Minigame22Fresco::Reset()
{
    GameState = kWaitingParts;
    GameTime = 0;
    BuildPieces();
    GlintSystem->Clear();
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    const int centre[2] = {screen.width / 2, screen.height / 2};
    AddGlint(centre);
}

void Minigame22Fresco::RestartPuzzle()
{
    Reset();
    // UpdatePieces reads this once and then goes directly to kPlaying, so a restart does not show
    // the fresco breaking again.
    skipDestroyVideo = true;
}

// Where liftable pieces overlap, the earlier table row wins. Locked pieces are passed over, so a
// free piece can be picked even where a locked one also lies under the pointer. Returns null when
// nothing fits.
Minigame22FrescoPiece *Minigame22Fresco::FindPickablePiece(int x, int y) const
{
    for (const auto &piece : pieces)
        if (piece->IsLiftable() && piece->HitLying(x, y))
            return piece.get();
    return nullptr;
}

Minigame22FrescoPiece *Minigame22Fresco::FindPieceByNumber(int number) const
{
    for (const auto &piece : pieces)
        if (piece->number == number)
            return piece.get();
    return nullptr;
}

void Minigame22Fresco::StartBreaking()
{
    SendHudPanelMessage(*this, kPanelLock);
    GlintSystem->Clear();
    if (destroyVideo) {
        if (destroyVideo->EnsureLoaded())
            destroyVideo->ResetIdleTime();
        destroyVideo->Play();
        destroyVideo->Start();
        destroyVideo->WaitForFirstFrame();
    }
    // ShowSavedState hides this picture for every state after waiting, so a restored break has to
    // show it again.
    Sprites[kFull]->SetAlpha(1.0f);
    QVGame::PlaySceneMusic(L"music_23");
}

void Minigame22Fresco::StartPlay()
{
    for (auto &piece : pieces)
        piece->visible = true;
    // The lookup needs no null test, because BuildPieces makes one piece from each row of this
    // same table.
    for (const FrescoPieceRow &row : kFrescoPieceTable)
        if (row.free)
            FindPieceByNumber(row.number)->locked = false;
    GlintSystem->Clear();
}

// Every effect is started here at once, and the waits inside them put them in order. Since y grows
// downwards, +kRise lowers the niche part from 612 to 762, and -kRise lifts the mask from 654 to
// 504.
void Minigame22Fresco::StartFinale()
{
    auto *flash = new QVCommon::FxSpriteActionSequence();
    flash->AddAction(new QVCommon::FxSpriteActionFadeTo(1.0f, kFlashMs));
    flash->AddAction(new QVCommon::FxSpriteActionWait(kFlashMs));
    flash->AddAction(new QVCommon::FxSpriteActionFadeTo(0.0f, kFlashMs));
    Sprites[kFlash]->RunAction(flash);
    Sprites[kFull]->RunAction(AfterWait(kFullShownAfterMs, new QVCommon::FxSpriteActionFadeTo(1.0f, 0)));
    MoveAfterWait(*Sprites[kNichePart], kNicheOpensAfterMs, kRise);
    MoveAfterWait(*Sprites[kMask], kMaskRisesAfterMs, -kRise);
    PlaySoundAt(L"s_22_mg_end", ScreenCentreX());
}

void Minigame22Fresco::EnterState(int from, int to)
{
    switch (to) {
    case kBreaking:
        StartBreaking();
        break;
    case kPlaying:
        // Only the break leaves a clip to stop and the whole picture to hide. A restart arrives
        // from kWaitingParts and skips this, as well as the scene action and the caption below.
        if (from == kBreaking) {
            if (destroyVideo) {
                destroyVideo->Pause();
                UnloadMinigameImage(kVideo);
            }
            for (const int index : {kFull, kPart1, kGap1, kPart2, kGap2})
                Sprites[static_cast<size_t>(index)]->SetAlpha(0.0f);
        }
        StartPlay();
        if (from == kBreaking) {
            ExecuteAction(L"S_22_TEMPLE_THRON.mask_mg.activate");
            ShowMinigameCaption(*this, L"BBT_22_FRESCO_DESTROY");
        }
        break;
    case kFinale:
        StartFinale();
        break;
    case kMaskWaits:
        // The old glints go first, so that the one on the mask is the only one left. The panel
        // locked in StartBreaking is freed here too.
        GlintSystem->Clear();
        AddGlintOnSprite(Sprites[kMask]);
        SendHudPanelMessage(*this, kPanelUnlock);
        ExecuteAction(L"S_22_TEMPLE_THRON.mask_mg.complete");
        break;
    case kSolved:
        ExecuteAction(L"S_22_TEMPLE_THRON.mask_mg.exit");
        break;
    default:
        break;
    }
}

// Only the break and the finale are entered with a length. Waiting is left through UpdatePieces,
// play through CheckGame, and the waiting mask through a click.
void Minigame22Fresco::OnStateExpired()
{
    if (GameState == kFinale)
        SetState(kMaskWaits, 0);
    else if (GameState == kBreaking)
        SetState(kPlaying, 0);
}

void Minigame22Fresco::UpdatePieces(int ms)
{
    for (auto &piece : pieces)
        piece->Update(ms);
    // The code that puts the parts in only sets flags; this is where they turn into a change of
    // state. The parts can therefore go in either order, and restored flags work the same way.
    if (!item1Applied || !item2Applied || GameState != kWaitingParts)
        return;
    if (!skipDestroyVideo) {
        SetState(kBreaking, kBreakingMs);
        return;
    }
    SetState(kPlaying, 0);
    // Cleared after one use, so that it covers a single restart.
    skipDestroyVideo = false;
}

void Minigame22Fresco::CheckGame()
{
    // A piece still sliding is kSetting and does not count, so the finale waits until the last one
    // has arrived. all_of is true for an empty list, so the pieces must be built before this is
    // asked.
    const bool whole = std::all_of(pieces.begin(), pieces.end(), [](const auto &piece) {
        return piece->pieceState == Minigame22FrescoPiece::kPlaced;
    });
    if (whole)
        SetState(kFinale, kFinaleMs);
}

void Minigame22Fresco::SolveAtOnce()
{
    // Forgetting the held piece first keeps the next pointer move or draw from treating a placed
    // piece as carried. PlaceAtTarget skips the unlock rules, which have nothing left to free
    // here, and CheckGame then finds the fresco whole.
    heldPiece = nullptr;
    for (auto &piece : pieces)
        piece->PlaceAtTarget();
}

void Minigame22Fresco::PlaceStartItem(const std::wstring &item)
{
    // Any name other than kPartItem1 counts as the second part, so a caller has to pass one of the
    // two.
    const bool first = item == kPartItem1;
    (first ? item1Applied : item2Applied) = true;
    Sprites[first ? kPart1 : kPart2]->SetAlpha(1.0f);
    Sprites[first ? kGap1 : kGap2]->SetAlpha(0.0f);
}

// Leaves the part and gap pictures alone. The next UpdatePieces in the waiting state moves on, and
// entering play after the break hides those pictures anyway.
void Minigame22Fresco::ApplyRequiredItems()
{
    item1Applied = item2Applied = true;
}

// The caption follows the number of parts still missing: two give the _PART_2 text, one gives
// _PART_1, and none gives an empty string, for which ClickWithPart shows nothing.
std::wstring Minigame22Fresco::AboutText() const
{
    if (!item1Applied && !item2Applied)
        return L"BBT_22_FRESCO_PART_2";
    if (!item1Applied || !item2Applied)
        return L"BBT_22_FRESCO_PART_1";
    return std::wstring();
}

QVGame::HintTargetRect Minigame22Fresco::StartItemHint(const std::wstring &item) const
{
    // The hint points at the gap the part will fill, not at the part's own picture.
    QVGame::HintTargetRect gap = SpriteRect(Sprites[item == kPartItem1 ? kGap1 : kGap2]);
    gap.itemName = item;
    return gap;
}

// The click need not hit the gap: only x is passed in, and it serves only to place the sounds. A
// fitting part is used up, an empty hand gets the caption and the try sound, and any other item
// goes back.
void Minigame22Fresco::ClickWithPart(int x)
{
    const std::wstring held = HeldItemName(*this);
    if (held == kPartItem1 || held == kPartItem2) {
        PlaySoundAt(L"s_22_mg_start", x);
        RemoveInventoryCell(*this, held);
        PlaceStartItem(held);
        return;
    }
    if (held == QVGame::kNothingHeld) {
        const std::wstring about = AboutText();
        if (!about.empty())
            ShowMinigameCaption(*this, about);
        PlaySoundAt(GetRules().trySound, x);
        return;
    }
    ShowMinigameCaption(*this, L"BBT_CLICK_WRONG");
    ReturnHeldItem(*this);
}

void Minigame22Fresco::HoverPieces(int x, int y)
{
    // SetHover may be called on every pointer move, since it plays its sound only when the hover
    // begins.
    for (auto &piece : pieces) {
        if (piece->IsLiftable() && piece->HitLying(x, y))
            piece->SetHover(true);
        else
            piece->hovered = false;
    }
    if (heldPiece)
        heldPiece->DragTo(x, y);
}

int Minigame22Fresco::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y))
        return 0;
    if (GameState == kPlaying) {
        HoverPieces(x, y);
        return 0;
    }
    if (GameState != kMaskWaits)
        return 0;
    const bool overMask = Sprites[kMask]->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha);
    SetMinigameCursor(overMask ? QVGame::CursorImplBase::kHand : QVGame::CursorImplBase::kPointer);
    return 1;
}

void Minigame22Fresco::LiftAt(int x, int y)
{
    heldPiece = FindPickablePiece(x, y);
    if (heldPiece)
        heldPiece->PickUp(x, y);
}

// GameState needs no test here: pieces are invisible before StartPlay and placed by the finale, so
// LiftAt finds nothing outside play. A press with a piece already in hand does nothing, because
// letting the button go is what drops it.
int Minigame22Fresco::GameMouseDown(int x, int y, int, int)
{
    if (IsOutside(x, y))
        return 0;
    if (!heldPiece)
        LiftAt(x, y);
    return 0;
}

int Minigame22Fresco::GameMouseUp(int x, int y, int, int)
{
    if (IsOutside(x, y))
        return 0;
    if (GameState == kWaitingParts) {
        ClickWithPart(x);
    } else if (GameState == kPlaying) {
        // Dropping needs kHeld, which allows both clicking and dragging. If the button goes up 100
        // ms after the press, the piece is still kLifting and stays with the pointer until a later
        // button-up. If it goes up after 400 ms, the lift is over and the piece is dropped here.
        if (!heldPiece) {
            LiftAt(x, y);
        } else if (heldPiece->pieceState == Minigame22FrescoPiece::kHeld) {
            heldPiece->Release();
            heldPiece = nullptr;
        }
    } else if (GameState == kMaskWaits) {
        if (Sprites[kMask]->HitTest(x, y, QVCommon::CSpriteImage::HitAnyAlpha)) {
            // Hidden by alpha, because DrawGame goes on drawing this sprite in kSolved.
            Sprites[kMask]->SetAlpha(0.0f);
            SetState(kSolved, 0);
        } else {
            ShowMinigameCaption(*this, L"BBT_22_FRESCO_COMPLETE");
        }
    }
    return 0;
}

bool Minigame22Fresco::InsideCap(const QVCommon::Rect &bounds) const
{
    const QVGame::HintTargetRect cap = SpriteRect(Sprites[kCap]);
    // A piece touching the cap's edge still counts as inside. The sums are made in long long, so a
    // large position plus a size cannot overflow int.
    return bounds.x >= cap.x && bounds.y >= cap.y &&
           static_cast<long long>(bounds.x) + bounds.width <= static_cast<long long>(cap.x) + cap.width &&
           static_cast<long long>(bounds.y) + bounds.height <= static_cast<long long>(cap.y) + cap.height;
}

// The order of the calls is the depth of the picture. The edges come first, so that the pieces'
// faces cover them; placed pieces go under the cap and loose ones over it. Returning pieces are
// drawn a second time to pass above those on the floor, and the held piece is drawn again above
// them all. Only the clip and the finale's sprites come later.
void Minigame22Fresco::DrawGame(QVCommon::Graphics *g, int alpha)
{
    const float f = static_cast<float>(alpha) / 255.0f;
    auto draw = [&](int index) { Sprites[static_cast<size_t>(index)]->DrawWithAlpha(g, true, f); };
    DrawMinigameBack(g, background, alpha);
    DrawSprites(alpha, g);
    for (auto &piece : pieces)
        piece->DrawThickness(g, f);
    // Near the wall the held piece's edge hides under the frame.
    const bool heldUnderCap = heldPiece && InsideCap(heldPiece->GetBounds());
    if (heldUnderCap)
        heldPiece->DrawThickness(g, f);
    for (auto &piece : pieces)
        if (piece->pieceState == Minigame22FrescoPiece::kPlaced)
            piece->Draw(g, f);
    draw(kCap);
    for (auto &piece : pieces)
        if (piece->pieceState != Minigame22FrescoPiece::kPlaced)
            piece->Draw(g, f);
    for (auto &piece : pieces) {
        if (piece->pieceState != Minigame22FrescoPiece::kReturning)
            continue;
        piece->DrawThickness(g, f);
        piece->Draw(g, f);
    }
    for (const int index : {kFull, kPart1, kPart2, kGap1, kGap2})
        draw(index);
    if (heldPiece) {
        if (!heldUnderCap)
            heldPiece->DrawThickness(g, f);
        heldPiece->Draw(g, f);
    }
    if (GameState == kBreaking && destroyVideo)
        destroyVideo->Draw(g, 0, 0, kSceneWidth, kSceneHeight);
    if (GameState >= kFinale)
        for (const int index : {kFlash, kNiche, kMask, kNichePart, kNicheFront})
            draw(index);
}

void Minigame22Fresco::ShowSavedState(int state)
{
    // The tests build on one another: the whole picture is hidden for every state past waiting,
    // then shown again for those past the finale. At kFinale it stays hidden and the placed pieces
    // stand in for it, because StartFinale brings it in only after 1000 ms.
    if (state > kWaitingParts)
        Sprites[kFull]->SetAlpha(0.0f);
    if (state > kFinale)
        Sprites[kFull]->SetAlpha(1.0f);
    if (state == kFinale) {
        for (auto &piece : pieces) {
            piece->visible = true;
            piece->PlaceAtTarget();
        }
    }
    if (state >= kPlaying)
        for (const int index : {kPart1, kGap1, kPart2, kGap2})
            Sprites[static_cast<size_t>(index)]->SetAlpha(0.0f);
    if (state == kMaskWaits) {
        Sprites[kMask]->SetPosition(kRestoredMaskX, kRestoredMaskY);
        Sprites[kNichePart]->SetAlpha(0.0f);
    }
}

void Minigame22Fresco::ReadOwnKeys(QVCommon::CDataContainer &node)
{
    item1Applied = ReadFlag(node, L"Item1");
    item2Applied = ReadFlag(node, L"Item2");
    if (item1Applied)
        PlaceStartItem(kPartItem1);
    if (item2Applied)
        PlaceStartItem(kPartItem2);
    // A state none of the game's loads as the first one.
    const int state = node.GetInt(L"GameState", kWaitingParts);
    // Has to follow PlaceStartItem, which shows the part's picture. From kPlaying on,
    // ShowSavedState hides the parts again; in the other order they would stay drawn over the
    // wall.
    ShowSavedState(state >= kWaitingParts && state <= kSolved ? state : kWaitingParts);
}

// Stores only whether the two parts are in, not which of the pieces have been set.
void Minigame22Fresco::WriteOwnKeys(QVCommon::CDataContainer &node)
{
    WriteFlag(node, L"Item1", item1Applied);
    WriteFlag(node, L"Item2", item2Applied);
}

} // namespace Game
