/*
 * Solves plates boards by a breadth-first search over arrangements, each a list with one cell
 * number per plate, and writes the solutions as clicks. The search puts every arrangement on the
 * minigame's own cells and asks the minigame for slide ends and for the solved state, so the board
 * changes during the search and is put back at the end. The click list is made on a separate
 * minigame object for each level, on which the moves are replayed to know where the plates stand.
 */
#include "testsupport/minigames/plates_solver.h"

#include "game/minigames/mg11_plates/Minigame11Plates.h"

#include <cstdint>
#include <deque>
#include <unordered_map>

namespace testsupport {

namespace {

using Places = std::vector<int>;
// Six bits hold cell numbers 0 to 63, and a 32-bit key has room for five plates.
constexpr int kCellBits = 6;

// Packs the places into one number, first plate highest: {3, 10} becomes 3 * 64 + 10 = 202. Plates
// keep their identity, so two plates with swapped cells make a different key.
uint32_t Encode(const Places &places)
{
    uint32_t key = 0;
    for (const int place : places)
        key = (key << kCellBits) | static_cast<uint32_t>(place);
    return key;
}

// Puts the board's plates on the cells (row * size + column).
void Place(Game::Minigame11Plates &game, int board, const Places &places)
{
    // Plate and cell point at each other. All cells are cleared before any plate is set down, or a
    // cell left behind would still name its old plate.
    for (int row = 0; row < Game::Plates11::kSize; ++row)
        for (int column = 0; column < Game::Plates11::kSize; ++column)
            game.CellAt(board, row, column)->plate = nullptr;
    const auto &plates = game.Plates(board);
    for (size_t i = 0; i < plates.size(); ++i) {
        Game::Minigame11PlatesCell *cell =
            game.CellAt(board, places[i] / Game::Plates11::kSize, places[i] % Game::Plates11::kSize);
        plates[i]->cell = cell;
        cell->plate = plates[i].get();
    }
}

// How an arrangement was first reached: the key of the one before it and the move between them.
struct Reached {
    uint32_t from;
    PlatesMove move;
};

} // namespace

std::vector<PlatesMove> SolvePlatesBoard(Game::Minigame11Plates &game)
{
    // Levels count from 1, boards from 0.
    const int board = game.level - 1;
    if (board < 0 || board >= Game::Plates11::kBoards)
        return {};
    const auto &plates = game.Plates(board);
    Places start;
    for (const auto &plate : plates)
        start.push_back(plate->cell->row * Game::Plates11::kSize + plate->cell->column);
    // The start's own record is a filler that is not read, because the walk back ends on reaching
    // the start.
    std::unordered_map<uint32_t, Reached> seen{{Encode(start), {0, {-1, -1}}}};
    std::deque<Places> queue{start};
    std::vector<PlatesMove> solution;
    bool found = false;
    Places goal;
    while (!queue.empty() && !found) {
        const Places places = queue.front();
        queue.pop_front();
        Place(game, board, places);
        // Arrangements leave the queue in order of their number of moves, so the first solved one
        // is a shortest solution. If that is the start itself, the result stays empty.
        if (game.IsLevelSolved()) {
            found = places != start;
            goal = places;
            break;
        }
        // Finding a slide's end moves nothing: the plates stay where they
        // were put for every move from here.
        const uint32_t from = Encode(places);
        for (size_t i = 0; i < plates.size() && !found; ++i) {
            for (int direction = 0; direction < 4; ++direction) {
                const Game::Minigame11PlatesCell *target = game.FindSlideTarget(plates[i].get(), direction);
                if (!target)
                    continue;
                Places next = places;
                next[i] = target->row * Game::Plates11::kSize + target->column;
                // Only a key not seen before is stored and queued. This keeps the shortest way to
                // each arrangement and lets the search end on boards without a solution.
                if (seen.emplace(Encode(next), Reached{from, {static_cast<int>(i), direction}}).second)
                    queue.push_back(next);
            }
        }
    }
    if (found) {
        // The records lead from the goal backwards, so each move goes in at the front.
        for (uint32_t key = Encode(goal); key != Encode(start); key = seen.at(key).from)
            solution.insert(solution.begin(), seen.at(key).move);
    }
    Place(game, board, start);
    return solution;
}

std::string PlatesSolutionClicks(int fromLevel)
{
    // Longer than the longest move (the board's diagonal is under 700 px).
    constexpr int kMoveWaitMs = 800;
    constexpr int kSlideWaitMs = 1300;
    std::string clicks;
    for (int level = fromLevel; level <= Game::Plates11::kBoards; ++level) {
        Game::Minigame11Plates twin(nullptr, std::wstring(), L"MG_11_PLATES");
        twin.level = level;
        twin.Reset();
        const int board = level - 1;
        // A plate that arrives stays selected: a click on it would let it go.
        int selected = -1;
        for (const PlatesMove &move : SolvePlatesBoard(twin)) {
            Game::Minigame11PlatesItem &plate = *twin.Plates(board)[static_cast<size_t>(move.plate)];
            const QVCommon::Point step = Game::Plates11::Step(move.direction);
            // The click goes on the neighbouring cell, not on the slide's end. From row 2, column
            // 1 with a step of (0, 1) it is column 2, even if the plate slides on to column 4. The
            // step's x counts rows and its y columns.
            const Game::Minigame11PlatesCell *first =
                twin.CellAt(board, plate.cell->row + step.x, plate.cell->column + step.y);
            Game::Minigame11PlatesCell *target = twin.FindSlideTarget(&plate, move.direction);
            if (move.plate != selected)
                clicks += "click " + std::to_string(plate.cell->CentreX()) + " " +
                          std::to_string(plate.cell->CentreY()) + "\n";
            selected = move.plate;
            clicks += "click " + std::to_string(first->CentreX()) + " " + std::to_string(first->CentreY()) + "\n";
            clicks += "wait " + std::to_string(kMoveWaitMs) + "\n";
            // Replays the move on the twin so that the next clicks start from the new cells. The
            // old cell must be emptied while the plate still points to it.
            plate.cell->plate = nullptr;
            plate.cell = target;
            target->plate = &plate;
        }
        clicks += "wait " + std::to_string(kSlideWaitMs) + "\n";
    }
    return clicks;
}

} // namespace testsupport
