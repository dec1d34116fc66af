/*
 * Runs a puzzle of four runes and three columns, in which each rune slides sideways within its own
 * row until all stand in the last column. State 0 waits for two rune items, 1 is play, 2 shows the
 * opened picture for a set time and 3 is the end. Clicks select a rune and then a hole, CanMove
 * judges the move, and CheckGame looks for the solved layout and drives the latches. Runes and
 * Holes own the pieces, while the links between them and SelectedRune are plain pointers that must
 * be reset together.
 */
#include "game/minigames/mg4_runes/Minigame4Runes.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "game/minigames/common/minigame_sprites.h"

#include <algorithm>
#include <string>

namespace Game {

namespace {

// Centres of the holes: column 1, row 2 is at (579, 342).
const int kRuneColumnX[Minigame4Runes::kColumnCount] = {327, 579, 832};
const int kRuneRowY[Minigame4Runes::kRuneCount] = {132, 237, 342, 447};
constexpr int kRuneHitMode = 1;

MinigameWithStates::Rules RunesRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = 4;
    rules.playState = 1;
    rules.finalState = 3;
    // The states form a one-way chain; a restart only moves the runes back and leaves the state
    // alone.
    rules.transitions = {{0, 1}, {1, 2}, {2, 3}};
    rules.startItems = {L"rune_1", L"rune_2"};
    rules.trySound = L"s_4_tower_mg_try";
    return rules;
}

} // namespace

Minigame4Runes::Minigame4Runes(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile,
                               const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, RunesRules())
{
    // The order of these calls fixes the indexes by which DrawGame and the latch loops find the
    // sprites. The latches go in from the bottom row up, y 417 to 121, so their loops run from
    // kLatchOfRow3 to kLatchOfRow0.
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_4_GATE_MG_BACK", 0, 0, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_4_GATE_MG_RUNES_GLOW_ADD", 799, 94, 0.0f, true));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_4_GATE_MG_LOCK_1", kLatchClosedX, 417, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_4_GATE_MG_LOCK_2", kLatchClosedX, 316, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_4_GATE_MG_LOCK_3", kLatchClosedX, 220, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_4_GATE_MG_LOCK_4", kLatchClosedX, 121, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_4_GATE_MG_LOCK_PATCH", 929, 90, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_4_GATE_MG_FRAME", 242, 1, 1.0f));
    Sprites.push_back(MakeMinigameSprite(L"IMAGE_4_GATE_MG_BACK_OPENED", 0, 0, 0.0f));
    HelpDescription = L"STR_MG_4_DESC";
    HelpHeader = L"STR_MG_4_HEADER";
}

Minigame4Runes::~Minigame4Runes() = default;

void Minigame4Runes::Reset()
{
    GameState = 0;
    GameTime = 0;
    Runes.clear();
    Holes.clear();
    // The rune it pointed to was destroyed by the clear above.
    SelectedRune = nullptr;
    for (int k = 0; k < kRuneCount; ++k) {
        const std::wstring image = L"IMAGE_4_GATE_MG_RUNE_" + std::to_wstring(k + 1);
        Runes.push_back(std::make_unique<Minigame4RunesRune>(this, k, image, image + L"_A"));
    }
    RowsPerColumn = kRuneCount;
    ColumnCount = kColumnCount;
    // Holes are stored column by column, so a hole's index is 4 * column + row. PutRunesInColumn
    // and CanMove rely on this order.
    for (int c = 0; c < kColumnCount; ++c)
        for (int r = 0; r < kRuneCount; ++r)
            Holes.push_back(std::make_unique<Minigame4RunesHole>(this, kRuneColumnX[c], kRuneRowY[r], r, c,
                                                                 c == kColumnCount - 1));
    PutRunesInColumn(0);
    // These two runes stay hidden until the player puts in their items.
    Runes[static_cast<size_t>(RuneOfItem1)]->Visible = false;
    Runes[static_cast<size_t>(RuneOfItem2)]->Visible = false;
    GlintSystem->Clear();
    // The glints mark the places of the two hidden runes, so this comes after the runes have been
    // put in their column.
    const Minigame4RunesRune &first = *Runes[static_cast<size_t>(RuneOfItem1)];
    const Minigame4RunesRune &second = *Runes[static_cast<size_t>(RuneOfItem2)];
    const int firstPoint[2] = {first.X, first.Y};
    const int secondPoint[2] = {second.X, second.Y};
    GlintOfItem1 = GlintSystem->AddGlint(firstPoint);
    GlintOfItem2 = GlintSystem->AddGlint(secondPoint);
}

void Minigame4Runes::PutRunesInColumn(int column)
{
    // Every hole is emptied first, or a hole the runes have left would still count as taken in
    // CanMove.
    for (auto &hole : Holes)
        hole->SetRune(nullptr);
    for (int k = 0; k < kRuneCount; ++k)
        Holes[static_cast<size_t>(kRuneCount * column + k)]->SetRune(Runes[static_cast<size_t>(k)].get());
}

int Minigame4Runes::IndexOfHole(const Minigame4RunesHole *hole) const
{
    for (size_t i = 0; i < Holes.size(); ++i)
        if (Holes[i].get() == hole)
            return static_cast<int>(i);
    return -1;
}

// A rune may only change column, never row, so its target row must equal its Id. With the test
// below, this is the Tower of Hanoi rule: rune 3 at the bottom plays the smallest disc and rune 0
// the largest, so four runes need at least 15 moves.
bool Minigame4Runes::CanMove(const Minigame4RunesRune *rune, const Minigame4RunesHole *hole) const
{
    if (!rune || !hole || hole->Row != rune->Id || !rune->Hole || hole->Column == rune->Hole->Column)
        return false;
    // Nothing may lie below the rune in its column, nor below the target in its.
    for (const Minigame4RunesHole *end : {static_cast<const Minigame4RunesHole *>(rune->Hole), hole}) {
        const int index = IndexOfHole(end);
        // One past the last hole of the column: index 5 gives (5 / 4 + 1) * 4 = 8, so holes 6 and
        // 7 must be empty.
        const int columnEnd = (index / RowsPerColumn + 1) * RowsPerColumn;
        for (int i = index + 1; i < columnEnd && i < static_cast<int>(Holes.size()); ++i)
            if (Holes[static_cast<size_t>(i)]->Rune)
                return false;
    }
    return true;
}

bool Minigame4Runes::NoRuneMoving() const
{
    return std::none_of(Runes.begin(), Runes.end(), [](const auto &rune) { return rune->Moving != 0; });
}

Minigame4RunesRune *Minigame4Runes::RuneAt(int x, int y)
{
    for (auto &rune : Runes) {
        if (!rune->Visible || rune->Moving || !rune->Image)
            continue;
        // X and Y are the rune's centre, while the hit test wants a point relative to the image's
        // top left corner.
        const int left = rune->X - rune->Image->GetWidth() / 2;
        const int top = rune->Y - rune->Image->GetHeight() / 2;
        if (rune->Image->HitTest(x - left, y - top, kRuneHitMode))
            return rune.get();
    }
    return nullptr;
}

Minigame4RunesHole *Minigame4Runes::HoleAt(int x, int y)
{
    // A plain rectangle around the centre, edges included; it finds a hole whether or not a rune
    // stands in it.
    for (auto &hole : Holes)
        if (std::abs(x - hole->X) <= kHoleHalfWidth && std::abs(y - hole->Y) <= kHoleHalfHeight)
            return hole.get();
    return nullptr;
}

void Minigame4Runes::ClearHover()
{
    for (auto &hole : Holes)
        hole->SetHover(false, false);
    for (auto &rune : Runes)
        if (rune->Visible)
            rune->SetHover(false);
}

void Minigame4Runes::ClearSelection()
{
    SelectedRune = nullptr;
    for (auto &rune : Runes)
        rune->Selected = false;
}

// Called from CheckGame during play, so the latches follow the runes: each opens when its rune is
// home and closes when the rune leaves.
void Minigame4Runes::UpdateLatches()
{
    for (auto &rune : Runes) {
        QVCommon::CFxSprite *latch = LatchOf(rune->Id);
        // A latch still sliding is left to finish; a later call picks up any change made
        // meanwhile.
        if (latch->GetAction() && !latch->IsActionDone())
            continue;
        float x = 0.0f, y = 0.0f;
        latch->GetPosition(&x, &y);
        const bool open = rune->Hole && rune->Hole->LastColumn && rune->Hole->Row == rune->Id;
        const int from = open ? kLatchClosedX : kLatchOpenX;
        // The sound plays only when the latch stands exactly at the opposite end. A latch already
        // in place is sent to where it is, in silence.
        if (x == static_cast<float>(from))
            PlaySoundAt(open ? L"s_4_mg_latch_open" : L"s_4_mg_latch_close", ScreenCentreX());
        latch->RunAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(open ? kLatchOpenX : kLatchClosedX), y,
                                                            kLatchMs, false));
    }
}

void Minigame4Runes::EnterState(int, int to)
{
    switch (to) {
    case 1:
        Runes[static_cast<size_t>(RuneOfItem1)]->Visible = true;
        Runes[static_cast<size_t>(RuneOfItem2)]->Visible = true;
        FadeSprite(Sprites[kGlow], 1.0f, 250);
        GlintSystem->Clear();
        break;
    case 2:
        // The mouse handlers ignore the pieces from here on, so a leftover highlight or selection
        // would never go away.
        ClearHover();
        ClearSelection();
        PlaySoundAt(L"s_4_mg_end", ScreenCentreX());
        FadeSprite(Sprites[kOpened], 1.0f, 500);
        break;
    case 3:
        ExecuteAction(L"S_4_GATE_TOWER.mask_mg.open");
        break;
    default:
        break;
    }
}

// State 2 is the only one that moves on by time; play is entered with a time of 0 and ends through
// CheckGame.
void Minigame4Runes::OnStateExpired()
{
    if (GameState == 2)
        SetState(3, 0);
}

void Minigame4Runes::UpdatePieces(int ms)
{
    for (auto &rune : Runes)
        rune->Update(ms);
}

void Minigame4Runes::CheckGame()
{
    // The same test of a rune being home as in UpdateLatches; the check for an empty list keeps
    // all_of from reporting an empty board as solved.
    const bool allHome = !Runes.empty() && std::all_of(Runes.begin(), Runes.end(), [](const auto &rune) {
        return rune->Hole && rune->Hole->LastColumn && rune->Hole->Row == rune->Id;
    });
    if (allHome)
        SetState(2, kSolvedMs);
    // Read after the possible change of state, so the latches are moved only while play goes on.
    if (GameState == 1)
        UpdateLatches();
}

void Minigame4Runes::SolveAtOnce()
{
    ClearHover();
    ClearSelection();
    // Only the layout is set here; CheckGame then finds every rune home and starts the ending.
    PutRunesInColumn(kColumnCount - 1);
}

void Minigame4Runes::RestartPuzzle()
{
    ClearHover();
    ClearSelection();
    // No rune is home any more, so UpdateLatches slides the open latches shut again.
    PutRunesInColumn(0);
}

void Minigame4Runes::PlaceStartItem(const std::wstring &item)
{
    // Any item other than rune_1 is taken as the second rune.
    const bool first = item == L"rune_1";
    Runes[static_cast<size_t>(first ? RuneOfItem1 : RuneOfItem2)]->Visible = true;
    (first ? Rune1Placed : Rune2Placed) = true;
    RemoveGlint(first ? GlintOfItem1 : GlintOfItem2);
    PlaySoundAt(L"s_4_mg_set", kRuneColumnX[0]);
    // SetState runs only once both runes are in, and the start sound and action follow only if it
    // accepts the change.
    if (Rune1Placed && Rune2Placed && SetState(1, 0)) {
        PlaySoundAt(L"s_4_mg_start", ScreenCentreX());
        ExecuteAction(L"S_4_GATE_TOWER.mask_mg.activate");
    }
}

// The text changes as soon as one of the two runes has been put in.
std::wstring Minigame4Runes::AboutText() const
{
    return Rune1Placed || Rune2Placed ? L"BBT_4_MG_ABOUT_MORE" : L"BBT_4_MG_ABOUT";
}

QVGame::HintTargetRect Minigame4Runes::StartItemHint(const std::wstring &item) const
{
    const Minigame4RunesRune &rune = *Runes[static_cast<size_t>(item == L"rune_1" ? RuneOfItem1 : RuneOfItem2)];
    return {rune.X - kHintSize, rune.Y - kHintSize, kHintSize, kHintSize, item};
}

// Paints from back to front: the patch covers the latches, the frame covers the runes, and the
// opened picture fades in over everything from state 2. The sprites take opacity from 0 to 1, the
// holes and runes the raw 0 to 255.
void Minigame4Runes::DrawGame(QVCommon::Graphics *g, int alpha)
{
    const float f = static_cast<float>(alpha) / 255.0f;
    Sprites[kBack]->DrawWithAlpha(g, true, f);
    Sprites[kGlow]->DrawWithAlpha(g, true, f);
    if (GameState <= 1)
        for (int index = kLatchOfRow3; index <= kLatchOfRow0; ++index)
            Sprites[static_cast<size_t>(index)]->DrawWithAlpha(g, true, f);
    Sprites[kPatch]->DrawWithAlpha(g, true, f);
    for (auto &hole : Holes)
        hole->Draw(g, alpha);
    for (auto &rune : Runes)
        rune->Draw(g, alpha);
    // Switched off here so that the frame and the opened picture do not depend on how the holes
    // and runes left this setting.
    g->SetColorizeImages(false);
    Sprites[kFrame]->DrawWithAlpha(g, true, f);
    if (GameState >= 2)
        Sprites[kOpened]->DrawWithAlpha(g, true, f);
}

int Minigame4Runes::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y) || GameState != 1 || !NoRuneMoving())
        return 0;
    Minigame4RunesRune *under = RuneAt(x, y);
    // With no rune under the pointer this clears the highlight on all of them.
    for (auto &rune : Runes)
        rune->SetHover(rune.get() == under);
    if (SelectedRune) {
        Minigame4RunesHole *target = HoleAt(x, y);
        // The hovered hole is told whether the selected rune could go there, by the same test the
        // click uses.
        const bool right = target && CanMove(SelectedRune, target);
        for (auto &hole : Holes)
            hole->SetHover(hole.get() == target, right);
    }
    return 0;
}

void Minigame4Runes::ClickInPlay(int x, int y)
{
    if (!NoRuneMoving())
        return;
    Minigame4RunesRune *under = RuneAt(x, y);
    // A click on a rune always selects it, even with another one selected, so a hole is tried only
    // when no rune lies under the pointer.
    if (!SelectedRune || under) {
        if (SelectedRune)
            SelectedRune->Selected = false;
        SelectedRune = under;
        if (under)
            under->SetSelected(true);
        return;
    }
    Minigame4RunesHole *hole = HoleAt(x, y);
    if (!hole)
        return;
    if (CanMove(SelectedRune, hole)) {
        SelectedRune->MoveTo(hole);
        SelectedRune = nullptr;
    } else {
        // The selection is kept after a wrong move, so another column can be tried at once.
        PlaySoundAt(L"s_4_mg_move_wrong", hole->X);
    }
}

int Minigame4Runes::GameMouseUp(int x, int y, int, int)
{
    if (IsOutside(x, y))
        return 0;
    // In states 2 and 3 clicks have no effect.
    if (GameState == 0) {
        TakeStartItem(x);
    } else if (GameState == 1) {
        ClickInPlay(x, y);
    }
    return 0;
}

void Minigame4Runes::ReadOwnKeys(QVCommon::CDataContainer &node)
{
    Rune1Placed = ReadFlag(node, L"Rune1");
    Rune2Placed = ReadFlag(node, L"Rune2");
}

void Minigame4Runes::WriteOwnKeys(QVCommon::CDataContainer &node)
{
    WriteFlag(node, L"Rune1", Rune1Placed);
    WriteFlag(node, L"Rune2", Rune2Placed);
}

void Minigame4Runes::AfterLoad(int state)
{
    // Play has begun, so both items are in. The glow is set to full at once instead of being faded
    // in as on entering state 1.
    if (state > 0) {
        for (auto &rune : Runes)
            rune->Visible = true;
        Sprites[kGlow]->SetAlpha(1.0f);
    } else {
        // Still waiting for items: each rune already put in is shown again and its glint removed,
        // so only the one still needed is marked.
        if (Rune1Placed) {
            Runes[static_cast<size_t>(RuneOfItem1)]->Visible = true;
            RemoveGlint(GlintOfItem1);
        }
        if (Rune2Placed) {
            Runes[static_cast<size_t>(RuneOfItem2)]->Visible = true;
            RemoveGlint(GlintOfItem2);
        }
    }
    if (state >= 2)
        for (int index = kLatchOfRow3; index <= kLatchOfRow0; ++index)
            Sprites[static_cast<size_t>(index)]->SetAlpha(0.0f);
}

} // namespace Game
