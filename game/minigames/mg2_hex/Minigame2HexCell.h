#pragma once
// One cell of the street's hex board: its centre, its six neighbours (none
// for a blocked cell), whether the piece has lit it and whether the pointer
// picks it as the next move's target.
#include <array>
#include <memory>

namespace QVCommon {
class CFxSprite;
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace Game {

class Minigame2HexBoard;

class Minigame2HexCell {
public:
    static constexpr int kDirections = 6;
    static constexpr int kFadeMs = 250;

    Minigame2HexCell(Minigame2HexBoard *board, int x, int y, int row, int column);
    ~Minigame2HexCell();

    void LinkNeighbours();
    // Lit or dark, with the crystal fading to match.
    void SetVisited(bool visited);
    void Draw(float alpha, QVCommon::Graphics *g);

    Minigame2HexBoard *Board;
    std::array<Minigame2HexCell *, kDirections> Neighbours{};
    int X;
    int Y;
    int Row;
    int Column;
    bool Visited = false;
    bool Blocked = false;
    bool Hover = false;
    std::unique_ptr<QVCommon::CFxSprite> Crystal;
    QVCommon::CSpriteImage *SelectImage = nullptr;
};

} // namespace Game
