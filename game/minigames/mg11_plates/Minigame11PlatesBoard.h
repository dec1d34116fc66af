#pragma once
// The pieces of the tree arch's sliding-plate boards: a cell of the uneven
// 7 x 7 grid, a coloured plate with its four direction arrows, and the
// three boards as the game lays them out. A selected plate offers the
// directions in which its neighbour cell is open; sent off, it moves at one
// pixel per millisecond to the farthest free cell (its picture arrives 20 ms
// before the plate itself) and, resting again, offers its directions anew.
//
// Directions: 0 up, 1 down, 2 right, 3 left. Cell kinds: 0 free, 1 wall,
// 2 to 5 the target of plate colour 0 to 3 (blue, green, red, yellow).
#include "framework/common/graphics/geometry.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class Minigame11Plates;
class Minigame11PlatesItem;

namespace Plates11 {

constexpr int kSize = 7;
constexpr int kBoards = 3;
constexpr int kCellWidth = 87;
constexpr int kCellHeight = 74;
constexpr std::array<int, kSize> kColumnX = {357, 448, 538, 627, 718, 808, 898};
constexpr std::array<int, kSize> kRowY = {45, 123, 200, 278, 358, 437, 514};
enum Kind { kFree = 0, kWall = 1, kFirstTarget = 2 };
enum Direction { kUp = 0, kDown = 1, kRight = 2, kLeft = 3 };
// How far a solved board and its plates slide up.
constexpr int kSlideAwayDistance = 770;

using BoardKinds = std::array<std::array<int, kSize>, kSize>;
extern const std::array<BoardKinds, kBoards> kBoardKinds;

struct PlateStart {
    int colour;
    int row;
    int column;
};
// The plates of each board, in their list order.
const std::vector<PlateStart> &BoardPlates(int board);
const wchar_t *PlateImage(int colour);
// The row and column step of a direction; {0, 0} outside 0..3.
QVCommon::Point Step(int direction);

} // namespace Plates11

class Minigame11PlatesCell {
public:
    Minigame11PlatesCell(int kind, const QVCommon::Rect &rect, const QVCommon::Point &place);
    ~Minigame11PlatesCell();
    Minigame11PlatesCell(const Minigame11PlatesCell &) = delete;
    Minigame11PlatesCell &operator=(const Minigame11PlatesCell &) = delete;

    // Turning on plays the cell's sound.
    void SetHighlighted(bool on);
    // Open to a plate and under the point.
    bool IsFreeAt(int x, int y) const;
    bool Blocks() const { return kind == Plates11::kWall || plate != nullptr; }
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }

    std::unique_ptr<QVCommon::CFxSprite> slot;
    int kind;
    int x;
    int y;
    int width;
    int height;
    Minigame11PlatesItem *plate = nullptr;
    int row;
    int column;
    bool highlighted = false;
};

class Minigame11PlatesArrow {
public:
    Minigame11PlatesArrow(int direction, const std::wstring &image);
    ~Minigame11PlatesArrow();
    Minigame11PlatesArrow(const Minigame11PlatesArrow &) = delete;
    Minigame11PlatesArrow &operator=(const Minigame11PlatesArrow &) = delete;

    // Its glow is the sprite's only child.
    std::unique_ptr<QVCommon::CFxSprite> sprite;
    bool highlighted = false;
    bool available = false;
    int direction;
};

class Minigame11PlatesItem {
public:
    static constexpr int kPictureLead = 20;

    // Rests on the cell, its picture centred on it.
    Minigame11PlatesItem(Minigame11Plates *owner, Minigame11PlatesCell *cell, int colour, const std::wstring &image);
    ~Minigame11PlatesItem();
    Minigame11PlatesItem(const Minigame11PlatesItem &) = delete;
    Minigame11PlatesItem &operator=(const Minigame11PlatesItem &) = delete;

    // f: opacity factor 0..1.
    void Draw(QVCommon::Graphics *g, float f);
    // Slides up with its solved board; cell and moving state stay.
    void SlideAway(int duration);
    void SetArrowHighlight(int direction, bool on);
    void SetArrowsHighlight(bool on);
    // Selecting computes the open directions; selecting a selected plate
    // changes nothing.
    void SetSelected(bool on, bool withSound);
    std::vector<int> GetDirections() const { return directions; }
    // Nothing while it moves.
    void StartMove(Minigame11PlatesCell *target);
    void SetMoveState(bool moving, int time);
    // Counts the move down and lands on arrival, then updates the picture.
    void Update(int ms);
    bool IsMoving() const { return moving != 0; }
    bool HitTest(int x, int y);

    std::unique_ptr<QVCommon::CFxSprite> sprite;
    int moving = 0;
    int moveTimer = 0;
    int moveTimeFull = 0;
    Minigame11Plates *owner;
    bool hovered = false;
    bool selected = false;
    Minigame11PlatesCell *cell;
    Minigame11PlatesCell *target = nullptr;
    // Up, down, left, right.
    std::vector<std::unique_ptr<Minigame11PlatesArrow>> arrows;
    std::vector<int> directions;
    int colour;
    bool visible = true;

private:
    void PlaceArrows();
    void DropArrows();
    void PlaySound(const wchar_t *sound);
};

} // namespace Game
