#pragma once
// The piece on the hex board: where it stands, the run of cells it slides
// along, and the arrows of the directions it can still go.
#include "game/minigames/mg2_hex/Minigame2HexCell.h"

#include <memory>
#include <vector>

namespace Game {

class Minigame2HexWalker {
public:
    static constexpr int kMsPerCell = 250;
    // The move ends a little after the piece reached its last cell.
    static constexpr int kMoveTail = 50;

    explicit Minigame2HexWalker(Minigame2HexBoard *board);
    ~Minigame2HexWalker();

    // Stores the free run towards the cell; whether it is not empty.
    bool CanMoveTowards(Minigame2HexCell *cell);
    bool MoveTowards(Minigame2HexCell *cell);
    void UpdateArrows();
    int PieceX() const;

    Minigame2HexBoard *Board;
    int Moving = 0;
    int MoveTime = 0;
    int MoveTimeFull = 0;
    Minigame2HexCell *Current = nullptr;
    std::vector<Minigame2HexCell *> Path;
    std::unique_ptr<QVCommon::CFxSprite> Piece;
    std::array<std::unique_ptr<QVCommon::CFxSprite>, Minigame2HexCell::kDirections> Arrows;
    bool AnyArrowShown = false;
};

} // namespace Game
