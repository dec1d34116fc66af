/*
 * Runs the niche game: a stone plate used on the door starts a round in which the plates must be
 * pressed in index order, then a video opens the door and the tongs can be taken. Clicks start a
 * press and remember it in lastPressed; UpdatePieces judges it once the niche has settled, and
 * CheckGame moves on when all plates are held. The pruner and a note lie outside that chain and
 * can be taken along the way. The game is done once both the pruner and the tongs are gone.
 */
#include "game/minigames/mg14_niches/Minigame14Numb.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/sprites/SpriteManager.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/flow/CursorImplBase.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/media/video/CSpriteVideo.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/minigame_services.h"

#include <algorithm>

namespace Game {

namespace {

struct NumbSpriteRow {
    const wchar_t *image;
    int x;
    int y;
};

// Rows are pushed into Sprites in this order and looked up there by index constants, so a row
// cannot be moved or inserted without changing those constants. DrawGame relies on the order for
// its layers too.
const NumbSpriteRow kNumbSprites[] = {
    {L"IMAGE_14_GATE_MG_NICHE_BACK", 0, 0},         {L"IMAGE_14_GATE_MG_NICHE_TWEEZERS", 363, 207},
    {L"IMAGE_14_GATE_MG_NICHE_DOOR", 85, 0},        {L"IMAGE_14_GATE_MG_NICHE_PATCH_DOOR_1", 485, 300},
    {L"IMAGE_14_GATE_MG_NICHE_PATCH_DOOR_2", 0, 0}, {L"IMAGE_14_GATE_MG_NICHE_PATCH_DOOR_3", 470, 0},
    {L"IMAGE_14_GATE_MG_NICHE_PRUNER", 37, 187},    {L"IMAGE_14_GATE_MG_NICHE_NOTE_LOC", 286, 261},
    {L"IMAGE_NOTES_14_NOTE", 437, 364},
};
// The niches are drawn back to front in this order.
const int kNumbDrawOrder[] = {4, 0, 2, 1, 3, 5};
// Where the glint goes once the pruner is taken and the game still waits for the stone plate.
const int kNumbPrunerGlint[2] = {362, 123};
const QVCommon::Rect kNumbStonePlateHint(665, 115, 100, 100);
constexpr int kNumbNoteTimerMs = 500;
constexpr int kNumbNoteLeaveMs = 300;
constexpr int kNumbNoteLeaveX = 320;
constexpr int kNumbNoteLeaveY = 240;

MinigameWithStates::Rules NumbRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = Minigame14Numb::kDone + 1;
    rules.playState = Minigame14Numb::kPressing;
    rules.finalState = Minigame14Numb::kDone;
    // The chain moves one state at a time and has no way back.
    rules.transitions = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    return rules;
}

} // namespace

Minigame14Numb::Minigame14Numb(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, NumbRules())
{
    if (SideButtons.size() > 1)
        RemoveSideButton(1);
    for (const NumbSpriteRow &row : kNumbSprites)
        Sprites.push_back(MakeMinigameSprite(row.image, row.x, row.y, 1.0f));
    Sprites[kNoteView]->SetCenter(244, 310);
    Sprites[kNoteView]->SetScale(0.0f, 0.0f);
    OpenWindowOverBack(Sprites[kBack], kWindowY);
    windowX = WindowX;
    HelpDescription = L"STR_MG_14_NICHE_DESC";
    HelpHeader = L"STR_MG_14_NICHE_HEADER";
    for (int index = 0; index < kNiches; ++index)
        niches[static_cast<size_t>(index)] = std::make_unique<Minigame14NumbNiche>(index, this);
    // The stone plate's niche stays hidden until the player has brought the plate; entering
    // kPressing shows it.
    Niche(kStonePlate).SetShown(false, true);
    // The cast gives null when there is no such video, so each later use checks the pointer first.
    if (QVCommon::SpriteManager *sprites = QVCommon::GetSpriteManager())
        video = dynamic_cast<QVCommon::CSpriteVideo *>(sprites->GetVideoSprite(kVideo, kVideo, false, this));
    if (video && video->IsLoaded()) {
        // Started and paused at once, so the clip is ready and waits for Play when the door opens.
        video->Replay();
        video->Pause();
    }
    AddGlintOnSprite(Sprites[kPruner]);
}

Minigame14Numb::~Minigame14Numb()
{
    if (video)
        UnloadMinigameImage(kVideo);
}

// Clears what is left of the opening's time limit, so the state ends with the clip. The clip name
// is not checked because this game listens to a single video.
void Minigame14Numb::OnVideoCompleted(const std::wstring &)
{
    GameTime = 0;
}

void Minigame14Numb::EnterState(int, int to)
{
    if (to == kPressing) {
        Niche(kStonePlate).SetShown(true, false);
        GlintSystem->Clear();
    } else if (to == kOpening) {
        if (video)
            video->Play();
        // The niche is opened when the video starts. The still door is hidden because the video is
        // drawn in its place.
        ExecuteAction(L"S_14_GATE.mask_niche.open");
        Sprites[kDoor]->SetAlpha(0.0f);
    } else if (to == kOpen) {
        // Hidden here as well, so that an open niche shows no door however this state was reached.
        Sprites[kDoor]->SetAlpha(0.0f);
        GlintOnNextToTake();
    } else if (to == kDone) {
        ExecuteAction(L"S_14_GATE.mask_niche.close");
    }
}

// Reached when the video has ended or the opening limit has run out, so the door opens even
// without a video.
void Minigame14Numb::OnStateExpired()
{
    if (GameState == kOpening)
        SetState(kOpen, 0);
}

void Minigame14Numb::UpdatePieces(int ms)
{
    if (noteTimer > 0) {
        noteTimer -= ms;
        // From now on a click may dismiss the note; until then clicks are swallowed.
        if (noteTimer < 1) {
            noteTimer = 0;
            noteView = 2;
        }
    }
    // The niches move first, so a plate that settles in this update is judged in this same update.
    for (auto &niche : niches)
        niche->Update(ms);
    // A press is judged when its plate comes to rest. Held means right and the next index is due;
    // out means wrong and the order starts again at 0. Clearing lastPressed lets the next click
    // through.
    if (lastPressed && lastPressed->state == Minigame14NumbNiche::kHeld) {
        ++nextPlate;
        lastPressed = nullptr;
    } else if (lastPressed && lastPressed->state == Minigame14NumbNiche::kOut) {
        nextPlate = 0;
        ShowMinigameCaption(*this, L"BBT_14_MG_NICHE_WRONG");
        lastPressed = nullptr;
    }
}

void Minigame14Numb::CheckGame()
{
    if (GameState == kPressing && std::all_of(niches.begin(), niches.end(), [](const auto &niche) {
            return niche->state == Minigame14NumbNiche::kHeld;
        }))
        SetState(kOpening, kOpeningLimitMs);
    QVCommon::CFxSprite *note = Sprites[kNoteView];
    // The note is dropped from view when its leaving action is done.
    if (noteView == 3 && (!note->GetAction() || note->IsActionDone()))
        noteView = 0;
}

bool Minigame14Numb::Hit(int index, int x, int y) const
{
    return Sprites[static_cast<size_t>(index)]->HitTest(x, y, 0);
}

// Points to the pruner first, then to the place for the stone plate, then to the tongs. The
// outputs are written only when the answer is true.
bool Minigame14Numb::GetHintTarget(int *x, int *y, int *width, int *height, std::wstring *itemName)
{
    if (!x || !y || !width || !height || !itemName)
        return false;
    QVGame::HintTargetRect target;
    if (!prunerTaken) {
        target = SpriteRect(Sprites[kPruner]);
    } else if (GameState == kWaiting) {
        // Without the plate in the panel there is nothing to use here, so no hint is given.
        if (HasPanelItem(L"stone_plate") != 1)
            return false;
        target = {kNumbStonePlateHint.x, kNumbStonePlateHint.y, kNumbStonePlateHint.width,
                  kNumbStonePlateHint.height, L"stone_plate"};
    } else if (GameState == kOpen) {
        // The tongs must still be here: with the pruner gone, taking them would have moved the
        // game to kDone.
        target = SpriteRect(Sprites[kTongs]);
    } else {
        return false;
    }
    *x = target.x;
    *y = target.y;
    *width = target.width;
    *height = target.height;
    *itemName = target.itemName;
    return true;
}

int Minigame14Numb::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y))
        return 0;
    if (!prunerTaken && Hit(kPruner, x, y)) {
        SetMinigameCursor(QVGame::CursorImplBase::kHand);
        return 1;
    }
    // While the note lies there, just the note and the pruner answer the pointer; the state
    // branches below come after it is taken.
    if (!noteTaken) {
        if (!noteRect.Contains(x, y))
            return 0;
        SetMinigameCursor(QVGame::CursorImplBase::kHand);
        return 1;
    }
    if (GameState == kPressing) {
        bool found = false;
        for (auto &niche : niches) {
            // The old flag is kept before clearing so that the sound plays once on entering a
            // plate, not on each move over it. The loop runs on after a hit to clear the other
            // plates, which leaves one hovered at most.
            const bool before = niche->hovered;
            niche->hovered = false;
            if (found || !niche->HitTest(x, y))
                continue;
            found = true;
            niche->hovered = true;
            if (!before)
                PlaySoundAt(L"s_14_mg_niche_toggle", x);
        }
        return 0;
    }
    if (GameState == kOpen) {
        SetMinigameCursor(!tongsTaken && Hit(kTongs, x, y) ? QVGame::CursorImplBase::kHand
                                                           : QVGame::CursorImplBase::kPointer);
        return 1;
    }
    return 0;
}

void Minigame14Numb::CloseWhenEmptied()
{
    if (prunerTaken && tongsTaken)
        SetState(kDone, 0);
}

void Minigame14Numb::TakePruner()
{
    Sprites[kPruner]->SetAlpha(0.0f);
    ExecuteAction(L"S_14_GATE.pruner.take");
    prunerTaken = true;
    // While waiting, the tongs cannot have been taken yet, so there is no need to check for the
    // end. In later states the pruner may be the last thing taken.
    if (GameState == kWaiting) {
        GlintSystem->Clear();
        AddGlint(kNumbPrunerGlint);
    } else {
        CloseWhenEmptied();
    }
}

// The note view goes through 1 (just taken), 2 (may be dismissed), 3 (leaving) and back to 0.
// UpdatePieces, GameMouseUp and CheckGame each make one of these steps.
void Minigame14Numb::TakeNote()
{
    ExecuteAction(L"S_14_GATE.note.take");
    Sprites[kNoteSpot]->SetAlpha(0.0f);
    noteView = 1;
    noteTaken = true;
    noteTimer = kNumbNoteTimerMs;
    Close();
}

// Any click that reaches this point while waiting counts as a use on the door. The right item is
// used up, a wrong one goes back to the panel, and an empty hand gets the description.
void Minigame14Numb::UseOnDoor()
{
    const std::wstring held = HeldItemName(*this);
    if (held == L"stone_plate") {
        PlaySoundAt(L"s_14_mg_niche_start", ScreenCentreX() - WindowX);
        RemoveInventoryCell(*this, L"stone_plate");
        SetState(kPressing, 0);
    } else if (held == QVGame::kNothingHeld) {
        ShowMinigameCaption(*this, L"BBT_14_MG_NICHE_ABOUT");
    } else {
        ShowMinigameCaption(*this, L"BBT_CLICK_WRONG");
        ReturnHeldItem(*this);
    }
}

void Minigame14Numb::PressPlateAt(int x, int y)
{
    for (auto &niche : niches) {
        niche->hovered = false;
        if (!niche->HitTest(x, y))
            continue;
        // With nextPlate 2, plate 2 is pressed as right. Plate 4 is pressed as wrong and every
        // plate is released, plate 4 included. nextPlate itself changes later, in UpdatePieces.
        if (niche->index == nextPlate) {
            niche->Press(true);
        } else {
            niche->Press(false);
            for (auto &other : niches)
                other->Release();
        }
        lastPressed = niche.get();
        return;
    }
}

void Minigame14Numb::TakeTongs()
{
    // Set first, because both the glint choice and the closing check below read it.
    tongsTaken = true;
    ExecuteAction(L"S_14_GATE.tongs.take");
    Sprites[kTongs]->SetAlpha(0.0f);
    GlintOnNextToTake();
    CloseWhenEmptied();
}

void Minigame14Numb::GlintOnNextToTake()
{
    GlintSystem->Clear();
    if (!tongsTaken)
        AddGlintOnSprite(Sprites[kTongs]);
    else if (!prunerTaken)
        AddGlintOnSprite(Sprites[kPruner]);
}

int Minigame14Numb::GameMouseUp(int x, int y, int, int)
{
    if (IsOutside(x, y))
        return 0;
    // A note in view takes all clicks. One that comes too early, or while the note is leaving,
    // does nothing.
    if (noteView >= 1) {
        QVCommon::CFxSprite *note = Sprites[kNoteView];
        if ((!note->GetAction() || note->IsActionDone()) && noteView == 2) {
            auto *leave = new QVCommon::FxSpriteActionParallel();
            leave->AddAction(new QVCommon::FxSpriteActionMoveTo(kNumbNoteLeaveX, kNumbNoteLeaveY, kNumbNoteLeaveMs,
                                                                false));
            leave->AddAction(new QVCommon::FxSpriteActionScaleTo(0.0f, 0.0f, kNumbNoteLeaveMs));
            note->RunAction(leave);
            noteView = 3;
        }
        return 0;
    }
    // The order decides what a click means: pruner and note can be taken in any state, and come
    // before the door. Plates take no press while state time is left, as after ApplyRequiredItems,
    // or while an earlier press is not yet judged.
    if (!prunerTaken && Hit(kPruner, x, y))
        TakePruner();
    else if (!noteTaken && noteRect.Contains(x, y))
        TakeNote();
    else if (GameState == kWaiting)
        UseOnDoor();
    else if (GameState == kPressing && GameTime == 0 && !lastPressed)
        PressPlateAt(x, y);
    else if (GameState == kOpen && !tongsTaken && Hit(kTongs, x, y))
        TakeTongs();
    return 0;
}

// Presses every plate as right whatever the order; CheckGame opens the door once they are all
// held.
void Minigame14Numb::SolveAtOnce()
{
    for (auto &niche : niches)
        niche->Press(true);
}

// Only the state, its time and the glints go back. Taken items, the plates and nextPlate keep
// their values.
void Minigame14Numb::Reset()
{
    GameState = kWaiting;
    GameTime = 0;
    GlintSystem->Clear();
}

// Goes back to waiting first, so that the step into kPressing is one the rules list.
void Minigame14Numb::ApplyRequiredItems()
{
    Reset();
    SetState(kPressing, kRequiredItemsMs);
}

void Minigame14Numb::DrawGame(QVCommon::Graphics *g, int alpha)
{
    const float f = static_cast<float>(alpha) / 255.0f;
    for (int index = kBack; index <= kDoor; ++index)
        Sprites[static_cast<size_t>(index)]->DrawWithAlpha(g, true, f);
    // The niches are still drawn during the opening, under the video, and are left out once the
    // door is open.
    if (GameState < kOpen) {
        for (const int index : kNumbDrawOrder) {
            Minigame14NumbNiche &niche = Niche(index);
            niche.pressed->DrawWithAlpha(g, true, f);
            niche.normal->DrawWithAlpha(g, true, f);
            if (niche.hovered)
                niche.hoverSprite->DrawWithAlpha(g, true, f);
        }
    }
    for (size_t index = kDoor + 1; index < Sprites.size(); ++index)
        Sprites[index]->DrawWithAlpha(g, true, f);
    if (GameState == kOpening && video)
        video->Draw(g, 0, 0, video->GetFrameWidth(), video->GetFrameHeight());
    // Drawn again so that the pruner, and the note while in view, lie above the video.
    Sprites[kPruner]->DrawWithAlpha(g, true, f);
    if (noteView != 0)
        Sprites[kNoteView]->DrawWithAlpha(g, true, f);
}

// Saves just what was taken; press progress is not written. ReadOwnKeys must use the same key
// names.
void Minigame14Numb::WriteOwnKeys(QVCommon::CDataContainer &node)
{
    WriteFlag(node, L"Pruner", prunerTaken);
    WriteFlag(node, L"item", tongsTaken);
    WriteFlag(node, L"note", noteTaken);
}

void Minigame14Numb::ReadOwnKeys(QVCommon::CDataContainer &node)
{
    prunerTaken = ReadFlag(node, L"Pruner");
    tongsTaken = ReadFlag(node, L"item");
    noteTaken = ReadFlag(node, L"note");
    // The flags alone do not hide anything, so the sprites of taken things are made transparent
    // here.
    if (prunerTaken)
        Sprites[kPruner]->SetAlpha(0.0f);
    if (noteTaken)
        Sprites[kNoteSpot]->SetAlpha(0.0f);
    // Taken tongs are gone from the niche, as the pruner and the note are.
    if (tongsTaken)
        Sprites[kTongs]->SetAlpha(0.0f);
}

// Gives the state one step earlier for the three middle states, for example kOpening for a loaded
// kOpen. Waiting and done come back unchanged.
int Minigame14Numb::StateBeforeLoaded(int state) const
{
    return state >= kPressing && state <= kOpen ? state - 1 : state;
}

// Other states are left alone; entering them already sets or clears the glints they need.
void Minigame14Numb::AfterLoad(int state)
{
    if (state != kWaiting)
        return;
    GlintSystem->Clear();
    if (prunerTaken)
        AddGlint(kNumbPrunerGlint);
    else
        // The reset took the pruner's glint; a pruner still lying there keeps it.
        AddGlintOnSprite(Sprites[kPruner]);
}

} // namespace Game
