#pragma once
// A piece of the clock lying in the room picture under something that hides
// it. Picked up it may show another picture ("_LOC1") when one exists.
#include <memory>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class Minigame5ClockLostPiece {
public:
    Minigame5ClockLostPiece(int picture, int x, int y);
    ~Minigame5ClockLostPiece();
    Minigame5ClockLostPiece(const Minigame5ClockLostPiece &) = delete;
    Minigame5ClockLostPiece &operator=(const Minigame5ClockLostPiece &) = delete;

    // Swaps the picked picture in, when there is one.
    void UsePickedPicture();
    void Draw(QVCommon::Graphics *g, float alpha);

    int piece;
    std::unique_ptr<QVCommon::CFxSprite> sprite;
    std::unique_ptr<QVCommon::CFxSprite> pickedSprite;
    int x;
    int y;
    int grabX = 0;
    int grabY = 0;
    bool available = false;
    bool hovered = false;
};

} // namespace Game
