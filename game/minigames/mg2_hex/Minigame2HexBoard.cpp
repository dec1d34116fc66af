/*
 * Builds the hex grid, turns pointer positions into moves and carries a slide forward frame by
 * frame. The pointer picks a dark free cell by distance, the walker turns it into a direction and
 * a free run, and Update lights the cells of that run as the piece sprite comes near each. The
 * walker's Path, Current and Moving are shared state: the walker fills them when a move starts,
 * and Update uses them up and clears them. Hover and Click do nothing while a move is under way.
 */
#include "game/minigames/mg2_hex/Minigame2HexBoard.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "game/minigames/mg2_hex/Minigame2Hex.h"

#include <algorithm>

namespace Game {

namespace {

// Cell centres relative to the origin: the cell at row 2, column 2 lies at 502 + 2 * 89 = 680
// across and 126 + 2 * 78 = 282 down. Odd rows are shifted right by about half a step, which makes
// the square array a hex grid.
constexpr int kHexFirstX = 502;
constexpr int kHexColumnStep = 89;
constexpr int kHexOddRowShift = 44;
constexpr int kHexFirstY = 126;
constexpr int kHexRowStep = 78;
// Where the piece rests on the start cell, off its centre.
constexpr int kHexRestDx = 4;
constexpr int kHexRestDy = 5;

size_t HexIndex(int row, int column)
{
    return static_cast<size_t>(row * Minigame2HexBoard::kColumns + column);
}

} // namespace

Minigame2HexBoard::Minigame2HexBoard(int originX, int originY, Minigame2Hex *owner)
    : OriginX(originX), OriginY(originY), Owner(owner)
{
    // The walker only keeps the board pointer here. It first looks at the cells in Restart, once
    // they exist and are linked.
    Walker = std::make_unique<Minigame2HexWalker>(this);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (!HasCell(r, c))
                continue;
            const int x = originX + kHexFirstX + kHexColumnStep * c + (r % 2 == 1 ? kHexOddRowShift : 0);
            const int y = originY + kHexFirstY + kHexRowStep * r;
            Cells[HexIndex(r, c)] = std::make_unique<Minigame2HexCell>(this, x, y, r, c);
            // Must be set before the linking below, which gives blocked cells no neighbours.
            Cells[HexIndex(r, c)]->Blocked = IsBlockedPlace(r, c);
        }
    }
    // A second pass, because CellAt gives null for a cell that has not been built yet.
    for (auto &cell : Cells)
        if (cell)
            cell->LinkNeighbours();
    Restart();
}

Minigame2HexBoard::~Minigame2HexBoard() = default;

bool Minigame2HexBoard::HasCell(int row, int column)
{
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return false;
    if ((row == 0 || row == kRows - 1) && (column == 0 || column == kColumns - 1))
        return false;
    // The shifted odd rows hold one cell fewer, so 25 places less 4 corners and 2 row ends leave
    // 19.
    return !(row % 2 == 1 && column == kColumns - 1);
}

bool Minigame2HexBoard::IsBlockedPlace(int row, int column)
{
    return (row == 0 && column == 3) || (row == 1 && column == 1) || (row == 4 && column == 2);
}

// Null both outside the grid and for a place inside it that has no cell.
Minigame2HexCell *Minigame2HexBoard::CellAt(int row, int column) const
{
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return nullptr;
    return Cells[HexIndex(row, column)].get();
}

// Directions run 0 up left, 1 up right, 2 left, 3 right, 4 down left, 5 down right. The column
// change depends on the row's parity: direction 0 from (2, 2) gives (1, 1), while direction 1 from
// (1, 1) gives (0, 2). The result may lie off the board; CellAt then turns it into null.
void Minigame2HexBoard::Neighbour(int row, int column, int direction, int &nextRow, int &nextColumn)
{
    const bool odd = row % 2 == 1;
    nextRow = row;
    nextColumn = column;
    switch (direction) {
    case 0:
        nextRow = row - 1;
        nextColumn = odd ? column : column - 1;
        break;
    case 1:
        nextRow = row - 1;
        nextColumn = odd ? column + 1 : column;
        break;
    case 2:
        nextColumn = column - 1;
        break;
    case 3:
        nextColumn = column + 1;
        break;
    case 4:
        nextRow = row + 1;
        nextColumn = odd ? column : column - 1;
        break;
    case 5:
        nextRow = row + 1;
        nextColumn = odd ? column + 1 : column;
        break;
    default:
        nextRow = nextColumn = -1;
        break;
    }
}

// Centres are at least 89 px apart and the radius is 41, so at most one cell can match and the
// order of the search does not matter.
Minigame2HexCell *Minigame2HexBoard::CellUnder(int x, int y) const
{
    for (const auto &cell : Cells) {
        if (!cell || cell->Blocked || cell->Visited)
            continue;
        const int dx = cell->X - x, dy = cell->Y - y;
        if (dx * dx + dy * dy <= kPickRadiusSquared)
            return cell.get();
    }
    return nullptr;
}

// Follows the neighbour links outwards; the starting cell is not part of the run. From the centre
// in direction 0 the free run is empty, as (1, 1) is blocked, while the full line holds just (1,
// 1).
std::vector<Minigame2HexCell *> Minigame2HexBoard::GetRun(Minigame2HexCell *cell, int direction, bool everyCell) const
{
    std::vector<Minigame2HexCell *> run;
    if (!cell || direction < 0 || direction >= Minigame2HexCell::kDirections)
        return run;
    for (Minigame2HexCell *next = cell->Neighbours[static_cast<size_t>(direction)]; next;
         next = next->Neighbours[static_cast<size_t>(direction)]) {
        if (!everyCell && (next->Blocked || next->Visited))
            break;
        run.push_back(next);
        // A blocked cell has no neighbours of its own: the line ends there.
    }
    return run;
}

int Minigame2HexBoard::DirectionTo(Minigame2HexCell *from, Minigame2HexCell *to) const
{
    if (!from || !to)
        return -1;
    for (int d = 0; d < Minigame2HexCell::kDirections; ++d) {
        // The full line is used so that a dark cell behind a lit one still gives a direction; the
        // walker then checks how far the piece can really go.
        const std::vector<Minigame2HexCell *> line = GetRun(from, d, true);
        if (std::find(line.begin(), line.end(), to) != line.end())
            return d;
    }
    return -1;
}

void Minigame2HexBoard::Hover(int x, int y)
{
    if (Walker->Moving)
        return;
    Minigame2HexCell *under = CellUnder(x, y);
    // The check also stores a run in the walker's Path. Update ignores it until a move starts, and
    // MoveTowards works it out afresh.
    Minigame2HexCell *target = Walker->CanMoveTowards(under) ? under : nullptr;
    for (auto &cell : Cells) {
        if (!cell)
            continue;
        // Compares with the old flag before it is overwritten, so the sound plays once on entering
        // a cell and not on every pointer move.
        if (cell.get() == target && !cell->Hover && Owner)
            Owner->PlaySoundAt(L"s_2_mg_toggle", cell->X);
        cell->Hover = cell.get() == target;
    }
}

void Minigame2HexBoard::Click(int x, int y)
{
    if (Walker->Moving)
        return;
    Minigame2HexCell *under = CellUnder(x, y);
    // Hover returns early during a move, so the highlight would stay on if it were not cleared
    // here.
    if (under && Walker->MoveTowards(under))
        ClearHover();
}

void Minigame2HexBoard::ClearHover()
{
    for (auto &cell : Cells)
        if (cell)
            cell->Hover = false;
}

void Minigame2HexBoard::Update(int ms)
{
    for (auto &cell : Cells)
        if (cell)
            cell->Crystal->Update(ms);
    Minigame2HexWalker &walker = *Walker;
    walker.MoveTime = std::max(0, walker.MoveTime - ms);
    // The move is over: the arrows are recomputed now because they depend on Current and on where
    // the piece has come to rest.
    if (walker.MoveTime == 0 && walker.Moving) {
        walker.Moving = 0;
        walker.MoveTimeFull = 0;
        walker.Path.clear();
        walker.UpdateArrows();
    }
    walker.Piece->Update(ms);
    for (auto &arrow : walker.Arrows)
        arrow->Update(ms);
    if (!walker.Moving || walker.Path.empty())
        return;
    // Only the front of the path is tested, so cells light in order and at most one per call.
    Minigame2HexCell *next = walker.Path.front();
    if (next->Blocked || next->Visited)
        return;
    float px = 0.0f, py = 0.0f;
    walker.Piece->GetPosition(&px, &py);
    const int dx = QVCommon::TruncateToInt(px) - next->X, dy = QVCommon::TruncateToInt(py) - next->Y;
    if (dx * dx + dy * dy > kLightRadiusSquared)
        return;
    next->SetVisited(true);
    if (Owner)
        Owner->PlaySoundAt(L"s_2_mg_move", walker.PieceX());
    // Current follows the lighting, so the next run and the arrows start from the last cell lit.
    walker.Current = next;
    walker.Path.erase(walker.Path.begin());
}

void Minigame2HexBoard::Draw(float alpha, QVCommon::Graphics *g)
{
    for (auto &cell : Cells)
        if (cell)
            cell->Draw(alpha, g);
    Walker->Piece->DrawWithAlpha(g, true, alpha);
    // The arrows stay where the last UpdateArrows put them, so they are left out while the piece
    // slides away.
    if (!Walker->Moving)
        for (auto &arrow : Walker->Arrows)
            arrow->DrawWithAlpha(g, true, alpha);
}

bool Minigame2HexBoard::IsSolved() const
{
    return std::all_of(Cells.begin(), Cells.end(),
                       [](const auto &cell) { return !cell || cell->Visited || cell->Blocked; });
}

void Minigame2HexBoard::LightAll()
{
    for (auto &cell : Cells)
        if (cell && !cell->Blocked)
            cell->SetVisited(true);
    // With no dark cell left every free run is empty, which hides all the arrows.
    Walker->UpdateArrows();
}

void Minigame2HexBoard::Restart()
{
    for (auto &cell : Cells)
        if (cell && !cell->Blocked)
            cell->SetVisited(false);
    Minigame2HexCell *start = CellAt(kStartRow, kStartColumn);
    Walker->Current = start;
    if (start && !start->Blocked)
        start->SetVisited(true);
    if (start) {
        // The running action is stopped first, so that a slide cannot go on moving the piece after
        // it is put back.
        Walker->Piece->StopAction();
        Walker->Piece->SetPosition(start->X + kHexRestDx, start->Y + kHexRestDy);
    }
    // Comes last, as it reads both Current and the piece's new position.
    Walker->UpdateArrows();
}

} // namespace Game
