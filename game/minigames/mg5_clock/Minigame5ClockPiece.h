#pragma once
// One numbered piece of the clock's inner ring, centred on its picture so
// that it sits centred on any slot picture; value is the slot it belongs in.
#include <memory>

namespace QVCommon {
class CFxSprite;
}

namespace Game {

class Minigame5ClockSlot;

class Minigame5ClockPiece {
public:
    static constexpr int kFadeMs = 300;

    explicit Minigame5ClockPiece(int index);
    ~Minigame5ClockPiece();
    Minigame5ClockPiece(const Minigame5ClockPiece &) = delete;
    Minigame5ClockPiece &operator=(const Minigame5ClockPiece &) = delete;

    // Both references are set at once, animated or not; the picture fades
    // out, jumps and fades in when animated. The slot left behind keeps its
    // reference: a swap re-attaches both pieces.
    void AttachTo(Minigame5ClockSlot *slot, bool animated);

    int index;
    std::unique_ptr<QVCommon::CFxSprite> sprite;
    Minigame5ClockSlot *slot = nullptr;
    int value = 0;
};

} // namespace Game
