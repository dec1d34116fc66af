#pragma once
// The street's hex board: 19 cells on a 5 by 5 grid (rows 0 and 4 without
// columns 0 and 4, rows 1 and 3 without column 4), three blocked, the piece
// starting on the centre. A move slides the piece along the whole free run
// in the direction of the pointed cell, lighting each cell it reaches.
#include "game/minigames/mg2_hex/Minigame2HexWalker.h"

#include <array>
#include <memory>
#include <vector>

namespace Game {

class Minigame2Hex;

class Minigame2HexBoard {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 5;
    static constexpr int kStartRow = 2;
    static constexpr int kStartColumn = 2;
    // How near the pointer must be to a cell's centre (41 px).
    static constexpr int kPickRadiusSquared = 1681;
    // How near the piece must come to light a cell (8 px).
    static constexpr int kLightRadiusSquared = 64;

    Minigame2HexBoard(int originX, int originY, Minigame2Hex *owner);
    ~Minigame2HexBoard();

    static bool HasCell(int row, int column);
    static bool IsBlockedPlace(int row, int column);
    Minigame2HexCell *CellAt(int row, int column) const;
    // A dark, free cell near the point.
    Minigame2HexCell *CellUnder(int x, int y) const;
    // The free run stops before a blocked or lit cell; the full line does not.
    std::vector<Minigame2HexCell *> GetRun(Minigame2HexCell *cell, int direction, bool everyCell) const;
    // -1 when "to" lies on none of the six lines from "from".
    int DirectionTo(Minigame2HexCell *from, Minigame2HexCell *to) const;
    void Hover(int x, int y);
    void Click(int x, int y);
    void ClearHover();
    void Update(int ms);
    void Draw(float alpha, QVCommon::Graphics *g);
    bool IsSolved() const;
    void LightAll();
    void Restart();
    // The piece's next cell in the direction (null at the edge).
    static void Neighbour(int row, int column, int direction, int &nextRow, int &nextColumn);

    int OriginX;
    int OriginY;
    std::array<std::unique_ptr<Minigame2HexCell>, kColumns * kRows> Cells;
    std::unique_ptr<Minigame2HexWalker> Walker;
    Minigame2Hex *Owner;
};

} // namespace Game
