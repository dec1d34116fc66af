/*
 * Runs a sliding-plates puzzle of three boards, which opens once a skull and bones have been put
 * in place. Control goes from waiting through the intro to play; a solved board slides away and
 * leads back to play or, after the last one, to the outro and the end. The level counts from 1
 * while boards count from 0, and it goes up as soon as a board is solved, before its slide ends.
 * Clicks pick a plate and send it along a line of free cells, with the selected plate and its
 * reachable cells shared between input, movement and drawing. Those are raw pointers into the
 * lists of plates and cells, so they must be dropped before the lists are rebuilt.
 */
#include "game/minigames/mg11_plates/Minigame11Plates.h"

#include "engine/core/log.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteCompositeActions.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "framework/common/graphics/Graphics.h"
#include "framework/common/sprites/CSpriteImage.h"
#include "framework/common/xml/CDataContainer.h"
#include "framework/game/minigame/CMinigameGlintSystem.h"
#include "framework/game/minigame/minigame_screen.h"
#include "framework/game/play/CGameContainer.h"
#include "framework/game/play/scene_sound.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/minigame_services.h"

#include <algorithm>

namespace Game {

namespace {

constexpr const wchar_t *kPlatesBack = L"IMAGE_11_TREE_MG_BACK";
constexpr const wchar_t *kPlatesBackCap = L"IMAGE_11_TREE_MG_BACK_CAP";
constexpr int kPlatesBackCapX = 289;
constexpr int kPlatesJiggle = 3;
constexpr int kPlatesJiggleMs = 200;

// One sprite to be made by the constructor: its picture, top-left corner, blending and opening
// opacity.
struct PlatesSpriteRow {
    const wchar_t *image;
    int x;
    int y;
    bool additive;
    float alpha;
};

// The order matters twice. The constructor pushes the rows into Sprites in this order, so the
// index constants must agree with it, and DrawGame draws from the lattice to the end, so later
// rows lie on top. The first six rows are picture and overlay pairs, last board first.
const PlatesSpriteRow kPlatesSprites[] = {
    {L"IMAGE_11_TREE_MG_FIELD", 357, 43, false, 1.0f},
    {L"IMAGE_11_TREE_MG_STATE3", 346, 42, false, 1.0f},
    {L"IMAGE_11_TREE_MG_FIELD", 357, 43, false, 1.0f},
    {L"IMAGE_11_TREE_MG_STATE2", 351, 37, false, 1.0f},
    {L"IMAGE_11_TREE_MG_FIELD", 357, 43, false, 1.0f},
    {L"IMAGE_11_TREE_MG_STATE1", 337, 113, false, 1.0f},
    {L"IMAGE_11_TREE_MG_LATTICE", 242, 0, false, 1.0f},
    {L"IMAGE_11_TREE_MG_BONES", 556, 250, false, 0.0f},
    {L"IMAGE_11_TREE_MG_SKULL", 618, 185, false, 0.0f},
    {L"IMAGE_11_TREE_MG_INDICATOR_1_ADD", 451, 604, true, 0.0f},
    {L"IMAGE_11_TREE_MG_INDICATOR_2_ADD", 616, 601, true, 0.0f},
    {L"IMAGE_11_TREE_MG_INDICATOR_3_ADD", 783, 597, true, 0.0f},
};

// The picture and overlay of a board (0-based), which sit in reverse order.
int PlatesBoardSprite(int board)
{
    // Each pair takes two places: board 0 gives kBoard1, board 1 gives kBoard1 - 2 and board 2
    // gives kBoard1 - 4. The overlay is at the next index.
    return Minigame11Plates::kBoard1 - 2 * board;
}

// The offset is added to where the sprite stands at the time of the call, so a second call during
// a move aims from that halfway position. A negative dy moves it up.
void PlatesMoveBy(QVCommon::CFxSprite *sprite, int dy, int duration)
{
    float x = 0.0f, y = 0.0f;
    sprite->GetPosition(&x, &y);
    sprite->RunAction(new QVCommon::FxSpriteActionMoveTo(x, y + static_cast<float>(dy), duration, false));
}

MinigameWithStates::Rules PlatesRules()
{
    MinigameWithStates::Rules rules;
    rules.stateCount = Minigame11Plates::kDone + 1;
    rules.playState = Minigame11Plates::kPlay;
    rules.finalState = Minigame11Plates::kDone;
    // Pairs of from and to. State 3, a solved board, has two ways out: back to play for the next
    // board, or on to the outro after the last.
    rules.transitions = {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 5}};
    rules.startItems = {L"skull", L"bones"};
    rules.trySound = L"s_11_mg_try";
    rules.locksPanelInPlay = true;
    return rules;
}

} // namespace

Minigame11Plates::Minigame11Plates(QVGame::MinigameManagerBase *manager, const std::wstring &dataFile, const std::wstring &id)
    : MinigameWithStates(manager, dataFile, id, PlatesRules())
{
    m_back = MinigamePicture(kPlatesBack);
    m_backCap = MinigamePicture(kPlatesBackCap);
    for (const PlatesSpriteRow &row : kPlatesSprites)
        Sprites.push_back(MakeMinigameSprite(row.image, row.x, row.y, row.alpha, row.additive));
    HelpDescription = L"STR_MG_11__PLATES_DESC";
    HelpHeader = L"STR_MG_11_PLATES_HEADER";
    GlintSystem->Clear();
    const QVGame::MinigameScreen screen = QVGame::CurrentMinigameScreen();
    const int centre[2] = {screen.width / 2, screen.height / 2};
    AddGlint(centre);
}

Minigame11Plates::~Minigame11Plates()
{
    UnloadMinigameImage(kPlatesBack);
    UnloadMinigameImage(kPlatesBackCap);
}

void Minigame11Plates::SolveAtOnce()
{
    // Takes the same path as a board solved by hand, so one call passes one board and not the
    // whole game.
    SetState(kBoardSolved, kBoardSlideMs);
}

void Minigame11Plates::OnShow()
{
    MinigameWithStates::OnShow();
    QVGame::PlaySceneMusic(L"music_11_mg");
}

void Minigame11Plates::OnHide()
{
    MinigameWithStates::OnHide();
    QVGame::PlaySceneMusic(L"empty");
}

// Reports whether something is still under way: a timed state, a moving plate on the current
// board, or the lattice's own action. The last covers Jiggle, which moves the lattice while the
// game is still waiting.
bool Minigame11Plates::IsBusy() const
{
    if (GameState == kIntro || GameState == kBoardSolved || GameState == kOutro)
        return true;
    const int board = CurrentBoard();
    if (board >= 0)
        for (const auto &plate : plates[static_cast<size_t>(board)])
            if (plate->IsMoving())
                return true;
    QVCommon::CFxSprite *lattice = Sprites[kLattice];
    return lattice->GetAction() && !lattice->IsActionDone();
}

void Minigame11Plates::Reset()
{
    GameTime = 0;
    // The cell list and the selected plate point into boards and plates, and plates point at their
    // cells. So the pointers go first, then the plates, and only then does BuildBoards destroy the
    // old cells.
    reachableCells.clear();
    selectedPlate = nullptr;
    for (auto &list : plates)
        list.clear();
    BuildBoards();
    for (int board = 0; board < Plates11::kBoards; ++board)
        for (const Plates11::PlateStart &start : Plates11::BoardPlates(board))
            plates[static_cast<size_t>(board)].push_back(std::make_unique<Minigame11PlatesItem>(
                this, CellAt(board, start.row, start.column), start.colour, Plates11::PlateImage(start.colour)));
    // The level is kept, so boards already passed must stay out of sight. At level 3 this hides
    // the plates of boards 0 and 1.
    for (int board = 0; board < level - 1 && board < Plates11::kBoards; ++board)
        for (auto &plate : plates[static_cast<size_t>(board)])
            plate->visible = false;
}

void Minigame11Plates::BuildBoards()
{
    for (int board = 0; board < Plates11::kBoards; ++board) {
        auto &cells = boards[static_cast<size_t>(board)];
        cells.clear();
        // The cells are stored row by row because CellAt looks them up at row * kSize + column;
        // row 1, column 2 is index kSize + 2. The Point given to a cell holds the row in x and the
        // column in y, the same way round as the steps in Neighbour.
        for (int row = 0; row < Plates11::kSize; ++row)
            for (int column = 0; column < Plates11::kSize; ++column)
                cells.push_back(std::make_unique<Minigame11PlatesCell>(
                    Plates11::kBoardKinds[static_cast<size_t>(board)][static_cast<size_t>(row)]
                                         [static_cast<size_t>(column)],
                    QVCommon::Rect(Plates11::kColumnX[static_cast<size_t>(column)],
                                   Plates11::kRowY[static_cast<size_t>(row)], Plates11::kCellWidth,
                                   Plates11::kCellHeight),
                    QVCommon::Point(row, column)));
    }
}

// Gives null for a place off the board or a board not built yet. The slide searches rely on this
// to stop at the edge.
Minigame11PlatesCell *Minigame11Plates::CellAt(int board, int row, int column) const
{
    if (board < 0 || board >= Plates11::kBoards || row < 0 || row >= Plates11::kSize || column < 0 ||
        column >= Plates11::kSize)
        return nullptr;
    const auto &cells = boards[static_cast<size_t>(board)];
    const size_t index = static_cast<size_t>(row * Plates11::kSize + column);
    return index < cells.size() ? cells[index].get() : nullptr;
}

void Minigame11Plates::EnterState(int from, int to)
{
    // GameTime is taken as the length of the slides below, so they run as long as the state being
    // entered.
    const int duration = GameTime;
    if (to == kIntro) {
        // Full opacity is set outright because ApplyRequiredItems places the items without a fade,
        // and a fade begun by PlaceStartItem may not have finished.
        Sprites[kSkull]->SetAlpha(1.0f);
        Sprites[kBones]->SetAlpha(1.0f);
        for (const int index : {kSkull, kBones, kLattice})
            PlatesMoveBy(Sprites[static_cast<size_t>(index)], -Plates11::kSlideAwayDistance, duration);
        PlaySoundAt(L"s_11_mg_start", ScreenCentreX());
        GlintSystem->Clear();
    } else if (from == kIntro && to == kPlay) {
        ExecuteAction(L"S_11_TREE_ARCH.mask_mg.hide");
        SendHudPanelMessage(*this, 0);
    } else if (to == kBoardSolved) {
        // These cells belong to the board that is about to leave, and DrawBoard would go on
        // drawing a highlighted one.
        reachableCells.clear();
        const int board = CurrentBoard();
        if (board >= 0) {
            PlaySoundAt(L"s_11_mg_item_shift", ScreenCentreX());
            const int picture = PlatesBoardSprite(board);
            PlatesMoveBy(Sprites[static_cast<size_t>(picture)], -Plates11::kSlideAwayDistance, duration);
            PlatesMoveBy(Sprites[static_cast<size_t>(picture + 1)], -Plates11::kSlideAwayDistance, duration);
            for (auto &plate : plates[static_cast<size_t>(board)])
                plate->SlideAway(duration);
            // The indicator is fully lit halfway through the slide.
            FadeSprite(Sprites[static_cast<size_t>(kIndicator1 + board)], 1.0f, duration / 2);
        }
        // Raised only after the board's sprites, plates and indicator have been set going. From
        // here on the level names the next board, or is kLastLevel + 1 when none is left, and a
        // save made during the slide holds the raised value.
        ++level;
        selectedPlate = nullptr;
    } else if (to == kDone) {
        ExecuteAction(L"S_11_TREE_ARCH.mask_mg.exit");
        SendHudPanelMessage(*this, 1);
    }
}

void Minigame11Plates::OnStateExpired()
{
    if (GameState == kOutro)
        SetState(kDone, 0);
    else if (GameState == kIntro)
        SetState(kPlay, 0);
    else if (GameState == kBoardSolved)
        SetState(level > kLastLevel ? kOutro : kPlay, 0);
}

void Minigame11Plates::UpdatePieces(int ms)
{
    // Plates of every board are updated, not just the current one's, since a solved board is still
    // sliding after the level has moved on.
    for (auto &list : plates)
        for (auto &plate : list)
            plate->Update(ms);
}

void Minigame11Plates::CheckGame()
{
    if (GameState == kWaiting && skullPlaced && bonesPlaced)
        SetState(kIntro, kIntroMs);
    if (IsLevelSolved())
        SetState(kBoardSolved, kBoardSlideMs);
}

bool Minigame11Plates::IsLevelSolved() const
{
    const int board = CurrentBoard();
    if (board < 0)
        return false;
    // A plate is home when its cell's kind is its colour plus kFirstTarget, so colour 2 needs kind
    // kFirstTarget + 2. Plates of one colour can swap places. One plate off its target is enough
    // to fail.
    for (const auto &plate : plates[static_cast<size_t>(board)])
        if (plate->cell->kind != plate->colour + Plates11::kFirstTarget)
            return false;
    return true;
}

// Moving and hidden plates are passed over, so a click on one counts as a click on no plate.
Minigame11PlatesItem *Minigame11Plates::GetPlateAt(int x, int y)
{
    const int board = CurrentBoard();
    if (board < 0)
        return nullptr;
    for (auto &plate : plates[static_cast<size_t>(board)])
        if (!plate->IsMoving() && plate->visible && plate->HitTest(x, y))
            return plate.get();
    return nullptr;
}

Minigame11PlatesCell *Minigame11Plates::Neighbour(const Minigame11PlatesCell *cell, int direction) const
{
    const QVCommon::Point step = Plates11::Step(direction);
    // A zero step must be refused: it would return the same cell again, and the loops in
    // FindSlideTarget and CollectReachableCells would not end on a free cell.
    if (!cell || (step.x == 0 && step.y == 0))
        return nullptr;
    return CellAt(CurrentBoard(), cell->row + step.x, cell->column + step.y);
}

bool Minigame11Plates::CanMove(const Minigame11PlatesCell *cell, int direction) const
{
    const Minigame11PlatesCell *next = Neighbour(cell, direction);
    return next && !next->Blocks();
}

// Walks from the plate until a blocking cell or the edge and returns the last free cell passed.
// From column 1 with columns 2 and 3 free and 4 blocked, the target is column 3. The result is
// null when the very first neighbour blocks.
Minigame11PlatesCell *Minigame11Plates::FindSlideTarget(const Minigame11PlatesItem *plate, int direction) const
{
    Minigame11PlatesCell *last = nullptr;
    for (Minigame11PlatesCell *next = Neighbour(plate->cell, direction); next && !next->Blocks();
         next = Neighbour(next, direction))
        last = next;
    return last;
}

// Gathers the free cells in straight lines along the plate's own directions. A click on any of
// them sends the plate to the end of that line, not to the clicked cell, as SendTowards asks
// FindSlideTarget for the goal.
std::vector<Minigame11PlatesCell *> Minigame11Plates::CollectReachableCells(const Minigame11PlatesItem *plate) const
{
    std::vector<Minigame11PlatesCell *> cells;
    for (const int direction : plate->GetDirections())
        for (Minigame11PlatesCell *next = Neighbour(plate->cell, direction); next && !next->Blocks();
             next = Neighbour(next, direction))
            cells.push_back(next);
    return cells;
}

void Minigame11Plates::UpdateReachableCells(const Minigame11PlatesItem *plate)
{
    reachableCells = CollectReachableCells(plate);
}

void Minigame11Plates::OnPlateArrived(Minigame11PlatesItem *plate)
{
    const int board = CurrentBoard();
    // The player may have chosen another plate or dropped the selection during the slide, in which
    // case the arrival changes nothing.
    if (plate != selectedPlate || board < 0)
        return;
    for (auto &own : plates[static_cast<size_t>(board)]) {
        if (own.get() == plate) {
            // SendTowards switched the selection mark off for the slide but kept selectedPlate. It
            // is switched on again here, and the reachable cells are worked out from the new
            // place.
            plate->SetSelected(true, false);
            UpdateReachableCells(plate);
            return;
        }
    }
}

// Needs a selected plate and a cell in its row or column, which holds for cells from
// CollectReachableCells while the plate stands where they were collected. The row is compared
// first: same row and a higher column gives kRight.
int Minigame11Plates::DirectionTo(const Minigame11PlatesCell *cell) const
{
    const Minigame11PlatesCell *from = selectedPlate->cell;
    if (cell->row == from->row)
        return cell->column > from->column ? Plates11::kRight : Plates11::kLeft;
    return cell->row > from->row ? Plates11::kDown : Plates11::kUp;
}

int Minigame11Plates::GameMouseMove(int x, int y)
{
    if (IsOutside(x, y) || GameState != kPlay)
        return 0;
    bool onCell = false;
    for (Minigame11PlatesCell *cell : reachableCells) {
        const bool under = cell->IsFreeAt(x, y);
        if (under && selectedPlate) {
            selectedPlate->SetArrowHighlight(DirectionTo(cell), true);
            onCell = true;
        }
        cell->SetHighlighted(under);
    }
    if (!onCell && selectedPlate)
        selectedPlate->SetArrowsHighlight(false);
    const int board = CurrentBoard();
    if (board < 0)
        return 0;
    for (auto &plate : plates[static_cast<size_t>(board)]) {
        const bool over = !plate->IsMoving() && plate->visible && plate->HitTest(x, y);
        // The sound plays only as the pointer comes onto an unselected plate. The hovered flag
        // from the previous move keeps it from repeating while the pointer stays there.
        if (over && !plate->hovered && !plate->selected) {
            float px = 0.0f, py = 0.0f;
            plate->sprite->GetPosition(&px, &py);
            PlaySoundAt(L"s_11_mg_item_toggle", QVCommon::TruncateToInt(px));
        }
        plate->hovered = over;
    }
    return 0;
}

void Minigame11Plates::PlaceStartItem(const std::wstring &item)
{
    // Anything other than the skull is taken as the bones, which fits the two start items in
    // PlatesRules. The flags set here are what CheckGame waits for.
    const bool skull = item == L"skull";
    (skull ? skullPlaced : bonesPlaced) = true;
    FadeSprite(Sprites[skull ? kSkull : kBones], 1.0f, kItemFadeMs);
    ExecuteAction(skull ? L"S_11_TREE_ARCH.mask_mg.skull" : L"S_11_TREE_ARCH.mask_mg.bones");
    PlaySoundAt(L"s_11_mg_part", m_clickX);
}

std::wstring Minigame11Plates::AboutText() const
{
    if (!skullPlaced && !bonesPlaced)
        return L"BBT_11_MG_BONES_SKULL";
    return skullPlaced ? L"BBT_11_MG_BONES" : L"BBT_11_MG_SKULL";
}

void Minigame11Plates::Jiggle()
{
    for (const int index : {kSkull, kBones, kLattice}) {
        QVCommon::CFxSprite *sprite = Sprites[static_cast<size_t>(index)];
        float sx = 0.0f, sy = 0.0f;
        sprite->GetPosition(&sx, &sy);
        auto *jiggle = new QVCommon::FxSpriteActionSequence();
        // Up by 3 pixels and back, 200 ms each way, so the whole jiggle lasts 400 ms. The second
        // move returns to the position read above.
        jiggle->AddAction(new QVCommon::FxSpriteActionMoveTo(sx, sy - kPlatesJiggle, kPlatesJiggleMs, false));
        jiggle->AddAction(new QVCommon::FxSpriteActionMoveTo(sx, sy, kPlatesJiggleMs, false));
        sprite->RunAction(jiggle);
    }
}

int Minigame11Plates::GameMouseUp(int x, int y, int, int)
{
    if (IsOutside(x, y))
        return 0;
    if (GameState == kWaiting) {
        // Stored before TakeStartItem because PlaceStartItem plays its sound at this x.
        m_clickX = x;
        // Read before TakeStartItem, so the answer describes what the player held when clicking
        // and not what is left afterwards. Only an empty hand makes the pieces jiggle.
        const bool nothingHeld = HeldItemName(*this) == QVGame::kNothingHeld;
        TakeStartItem(x);
        if (nothingHeld)
            Jiggle();
    } else if (GameState == kPlay) {
        ClickPlay(x, y);
    }
    return 0;
}

// Plates are tested before cells. With nothing selected, a click selects the plate under it, if
// any. Otherwise the selected plate is dropped by a second click, another plate takes over the
// selection, a reachable cell starts a slide, and a click elsewhere clears the selection.
void Minigame11Plates::ClickPlay(int x, int y)
{
    Minigame11PlatesItem *plate = GetPlateAt(x, y);
    if (!selectedPlate) {
        selectedPlate = plate;
        if (plate) {
            plate->SetSelected(true, true);
            UpdateReachableCells(plate);
        }
        return;
    }
    if (plate == selectedPlate) {
        plate->SetSelected(false, true);
        selectedPlate = nullptr;
        reachableCells.clear();
        return;
    }
    if (plate) {
        selectedPlate->SetSelected(false, true);
        selectedPlate = plate;
        plate->SetSelected(true, true);
        UpdateReachableCells(plate);
        return;
    }
    for (Minigame11PlatesCell *cell : reachableCells) {
        if (cell->IsFreeAt(x, y)) {
            SendTowards(cell);
            return;
        }
    }
    reachableCells.clear();
    selectedPlate->SetSelected(false, true);
    selectedPlate = nullptr;
}

void Minigame11Plates::SendTowards(Minigame11PlatesCell *cell)
{
    // The cell stays in reachableCells during the slide, so without this DrawBoard would keep
    // showing its highlight.
    cell->highlighted = false;
    Minigame11PlatesCell *target = FindSlideTarget(selectedPlate, DirectionTo(cell));
    selectedPlate->SetSelected(false, true);
    // With a target, selectedPlate stays set so that OnPlateArrived can select the plate again.
    // Without one no arrival will follow, so the selection and its cells are dropped at once.
    if (target) {
        selectedPlate->StartMove(target);
    } else {
        selectedPlate = nullptr;
        reachableCells.clear();
    }
}

void Minigame11Plates::DrawBoard(QVCommon::Graphics *g, int board, float f)
{
    const int picture = PlatesBoardSprite(board);
    Sprites[static_cast<size_t>(picture)]->DrawWithAlpha(g, true, f);
    Sprites[static_cast<size_t>(picture + 1)]->DrawWithAlpha(g, true, f);
    for (Minigame11PlatesCell *cell : reachableCells)
        if (cell->highlighted)
            cell->slot->DrawWithAlpha(g, true, f);
    for (auto &plate : plates[static_cast<size_t>(board)])
        plate->Draw(g, f);
}

void Minigame11Plates::DrawGame(QVCommon::Graphics *g, int alpha)
{
    const float f = static_cast<float>(alpha) / 255.0f;
    const auto drawBack = [&](QVCommon::CSpriteImage *image, int x) {
        if (!image)
            return;
        g->SetColorizeImages(true);
        g->SetColor(QVCommon::Color(255, 255, 255, alpha));
        image->DrawXY(g, x, 0);
        g->SetColorizeImages(false);
    };
    drawBack(m_back, 0);
    // Up to two boards are drawn, the current one first and the one just solved over it, so the
    // next board comes into view as the old one slides off. At level 2 that is board 1, then board
    // 0. Level 4 has only board 2 left to slide.
    if (level == 3 || level == 4)
        DrawBoard(g, 2, f);
    if (level == 2 || level == 3)
        DrawBoard(g, 1, f);
    if (level == 1 || level == 2)
        DrawBoard(g, 0, f);
    // The cap is drawn after the boards and so covers them where they pass under it. The lattice,
    // items and indicators then go on top of the cap.
    drawBack(m_backCap, kPlatesBackCapX);
    for (size_t index = kLattice; index < Sprites.size(); ++index)
        Sprites[index]->DrawWithAlpha(g, true, f);
}

void Minigame11Plates::ApplyRequiredItems()
{
    // Only the flags are set. In the waiting state CheckGame then starts the intro, and EnterState
    // shows the two sprites.
    skullPlaced = true;
    bonesPlaced = true;
}

void Minigame11Plates::HideSolvedBoards(int upToLevel)
{
    // Boards below the given level are hidden by opacity, as after a load their sprites have not
    // been slid away. Level 3 hides boards 0 and 1; level 1 hides none.
    for (int board = 0; board < upToLevel - 1 && board < Plates11::kBoards; ++board) {
        const int picture = PlatesBoardSprite(board);
        Sprites[static_cast<size_t>(picture)]->SetAlpha(0.0f);
        Sprites[static_cast<size_t>(picture + 1)]->SetAlpha(0.0f);
        for (auto &plate : plates[static_cast<size_t>(board)])
            plate->visible = false;
    }
}

void Minigame11Plates::WriteOwnKeys(QVCommon::CDataContainer &node)
{
    WriteFlag(node, L"Bones", bonesPlaced);
    WriteFlag(node, L"Skull", skullPlaced);
    node.SetInt(L"Level", level);
}

void Minigame11Plates::ReadOwnKeys(QVCommon::CDataContainer &node)
{
    bonesPlaced = ReadFlag(node, L"Bones");
    skullPlaced = ReadFlag(node, L"Skull");
    const int saved = node.GetInt(L"Level", 1);
    // One past the last board is allowed, as it stands for every board solved. A missing key reads
    // as 1, a saved 0 becomes 1, and anything larger is cut to kLastLevel + 1. AfterLoad counts on
    // this range when it indexes the indicators.
    level = std::clamp(saved, 1, kLastLevel + 1);
    if (level != saved)
        logMessage("[Minigame11Plates] the saved level %d is no board; level %d is played.", saved, level);
}

void Minigame11Plates::MendLoadedState(int &state, int &, int &) const
{
    // Past the last board only once it slid away; the outro follows it.
    if (level > kLastLevel && state == kBoardSolved)
        state = kOutro;
}

int Minigame11Plates::StateBeforeLoaded(int state) const
{
    // Names the state that leads into the given one: 5 gives 4, and kPlay gives kIntro, the pair
    // for which EnterState hides the mask and sends the panel message. State 0 has none before it,
    // and a solved board names itself.
    return state == kBoardSolved || state == 0 ? state : state - 1;
}

void Minigame11Plates::AfterLoad(int state)
{
    // Boards are played only after the items went in: a game that waits for
    // them (also one whose saved state was none of the game's) starts afresh.
    if (state == kWaiting && level != 1) {
        logMessage("[Minigame11Plates] waiting for its items with level %d; it starts afresh at the first board.",
                   level);
        // The level must be set before Reset, which hides the plates of boards below it; at 1 it
        // hides none.
        level = 1;
        Reset();
    }
    // Intro and play need a board to play, and a level past the last has none.
    if (level > kLastLevel && state < kBoardSolved) {
        logMessage("[Minigame11Plates] every board solved in state %d; the last board is played.", state);
        level = kLastLevel;
    }
    if (bonesPlaced)
        Sprites[kBones]->SetAlpha(1.0f);
    if (skullPlaced)
        Sprites[kSkull]->SetAlpha(1.0f);
    // By now the intro is over and has moved these pieces away, so they are hidden here. This has
    // to come after the two lines that show placed items, or the skull and bones would reappear
    // over the boards.
    if (state > kIntro) {
        GlintSystem->Clear();
        for (const int index : {kLattice, kBones, kSkull})
            Sprites[static_cast<size_t>(index)]->SetAlpha(0.0f);
        HideSolvedBoards(level);
    }
    // One indicator is lit for each board passed: level 3 lights the first two, and kLastLevel + 1
    // lights them all.
    for (int board = 0; board < level - 1; ++board)
        Sprites[static_cast<size_t>(kIndicator1 + board)]->SetAlpha(1.0f);
}

} // namespace Game
