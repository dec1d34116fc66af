/*
 * Holds the state of one board cell and draws its crystal and highlight. The board sets Blocked,
 * then links the neighbours, and later changes Visited and Hover as the piece and pointer move.
 */
#include "game/minigames/mg2_hex/Minigame2HexCell.h"

#include "framework/common/fx/CFxSprite.h"
#include "game/minigames/common/minigame_sprites.h"
#include "game/minigames/mg2_hex/Minigame2HexBoard.h"

namespace Game {

Minigame2HexCell::Minigame2HexCell(Minigame2HexBoard *board, int x, int y, int row, int column)
    : Board(board), X(x), Y(y), Row(row), Column(column)
{
    Crystal.reset(MakeCentredSprite(L"IMAGE_2_STREET_MG_CRYSTAL", x, y, 0.0f));
    SelectImage = MinigamePicture(L"IMAGE_2_STREET_MG_SELECT");
}

Minigame2HexCell::~Minigame2HexCell() = default;

void Minigame2HexCell::LinkNeighbours()
{
    Neighbours.fill(nullptr);
    // Keeping all six links null makes any line that enters a blocked cell end there.
    if (Blocked)
        return;
    for (int d = 0; d < kDirections; ++d) {
        int row = -1, column = -1;
        Minigame2HexBoard::Neighbour(Row, Column, d, row, column);
        Neighbours[static_cast<size_t>(d)] = Board->CellAt(row, column);
    }
}

void Minigame2HexCell::SetVisited(bool visited)
{
    // The flag changes at once, so the cell counts as lit while its crystal is still fading in.
    Visited = visited;
    FadeSprite(Crystal.get(), visited ? 1.0f : 0.0f, kFadeMs);
}

void Minigame2HexCell::Draw(float alpha, QVCommon::Graphics *g)
{
    if (Visited)
        Crystal->DrawWithAlpha(g, true, alpha);
    if (Hover)
        DrawGlowCentred(g, SelectImage, X, Y, alpha);
}

} // namespace Game
