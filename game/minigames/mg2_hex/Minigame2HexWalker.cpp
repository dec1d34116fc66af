/*
 * Works out where the piece may slide and starts the slide. A pointed cell becomes a direction,
 * then a free run in Path, then one timed sprite action to the run's last cell. The board's Update
 * counts MoveTime down, lights the cells and ends the move.
 */
#include "game/minigames/mg2_hex/Minigame2HexWalker.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/FxSpriteTimedActions.h"
#include "framework/common/fx/fx_math.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg2_hex/Minigame2Hex.h"
#include "game/minigames/mg2_hex/Minigame2HexBoard.h"

namespace Game {

namespace {

struct HexArrow {
    int dx;
    int dy;
    float angle;
};

// Offsets from the piece and turn of each arrow, indexed by the direction numbers of
// Minigame2HexBoard::Neighbour; entry 2, left, sits 80 px to the left.
const HexArrow kHexArrows[Minigame2HexCell::kDirections] = {
    {-40, -67, 30.0f}, {40, -67, 330.0f}, {-80, 0, 90.0f}, {80, 0, 270.0f}, {-40, 67, 150.0f}, {40, 67, 210.0f},
};

} // namespace

Minigame2HexWalker::Minigame2HexWalker(Minigame2HexBoard *board) : Board(board)
{
    Piece.reset(MakeCentredSprite(L"IMAGE_2_STREET_MG_PIECE", 0, 0, 1.0f));
    for (int d = 0; d < Minigame2HexCell::kDirections; ++d) {
        auto &arrow = Arrows[static_cast<size_t>(d)];
        arrow.reset(MakeCentredSprite(L"IMAGE_2_STREET_MG_ARROW", 0, 0, 0.0f));
        arrow->SetAngle(kHexArrows[d].angle);
    }
}

Minigame2HexWalker::~Minigame2HexWalker() = default;

int Minigame2HexWalker::PieceX() const
{
    float x = 0.0f, y = 0.0f;
    Piece->GetPosition(&x, &y);
    return QVCommon::TruncateToInt(x);
}

bool Minigame2HexWalker::CanMoveTowards(Minigame2HexCell *cell)
{
    if (Moving || !cell || cell == Current)
        return false;
    const int direction = Board->DirectionTo(Current, cell);
    if (direction < 0)
        return false;
    // Overwrites Path even when only hovering, which is why a moving piece is turned away above:
    // its path is still being used up.
    Path = Board->GetRun(Current, direction, false);
    return !Path.empty();
}

bool Minigame2HexWalker::MoveTowards(Minigame2HexCell *cell)
{
    if (!CanMoveTowards(cell))
        return false;
    // The piece goes to the end of the free run, which may lie before or beyond the cell pointed
    // at.
    const Minigame2HexCell *last = Path.back();
    const int duration = kMsPerCell * static_cast<int>(Path.size());
    Piece->RunAction(new QVCommon::FxSpriteActionMoveTo(static_cast<float>(last->X), static_cast<float>(last->Y),
                                                        duration, false));
    if (Board->Owner)
        Board->Owner->PlaySoundAt(L"s_2_mg_move", PieceX());
    Moving = 1;
    // The tail keeps Moving set after the sprite arrives, so the board can still light the last
    // cell: three cells slide for 750 ms and the move ends at 800.
    MoveTime = MoveTimeFull = duration + kMoveTail;
    return true;
}

// Needs Current and the piece's position to be up to date; an arrow shows only where the free run
// has at least one cell.
void Minigame2HexWalker::UpdateArrows()
{
    AnyArrowShown = false;
    float x = 0.0f, y = 0.0f;
    Piece->GetPosition(&x, &y);
    for (int d = 0; d < Minigame2HexCell::kDirections; ++d) {
        QVCommon::CFxSprite *arrow = Arrows[static_cast<size_t>(d)].get();
        const bool open = !Board->GetRun(Current, d, false).empty();
        AnyArrowShown = AnyArrowShown || open;
        arrow->SetAlpha(open ? 1.0f : 0.0f);
        arrow->SetPosition(QVCommon::TruncateToInt(x) + kHexArrows[d].dx,
                           QVCommon::TruncateToInt(y) + kHexArrows[d].dy);
    }
}

} // namespace Game
