#pragma once
// One turning plate of the stone head's cross. Its channel joins two
// neighbouring sides (a corner); the plate is matched once each of its
// sides agrees with the facing side of its neighbour. The fixed pieces
// around the cross (cItemFake) have no pictures and never count as matched:
// they only give the plates their open or closed sides to meet.
#include <array>
#include <memory>

namespace QVCommon {
class CFxSprite;
}

namespace QVGame {
class MinigameBase;
}

namespace Game {

class Minigame14PlatesItem {
public:
    enum Side { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };
    static constexpr int kSides = 4;
    static constexpr float kSwellScale = 1.3f;
    static constexpr int kSwellMs = 200;
    static constexpr int kTurnMs = 300;
    static constexpr int kGemFadeMs = 300;

    // The owner plays the match sounds; a fixed piece needs none.
    explicit Minigame14PlatesItem(QVGame::MinigameBase *owner = nullptr);
    virtual ~Minigame14PlatesItem();
    Minigame14PlatesItem(const Minigame14PlatesItem &) = delete;
    Minigame14PlatesItem &operator=(const Minigame14PlatesItem &) = delete;

    // The plate's pictures at (x, y), turned to 0 at once.
    virtual void Setup(int x, int y);
    // Quarter turns (relative to the angle or from 0); animated unless
    // instant, clockwise for quarters of 0 or more.
    void Turn(int quarters, bool relative, bool instant);
    // A finished turn checks the plate, then its neighbours.
    void Update(int ms);
    // Matched unless a neighbour's facing side differs; the gem and a sound
    // follow a change.
    bool CheckMatched();

    int turning = 0;
    float angle = 0.0f;
    bool matched = false;
    std::unique_ptr<QVCommon::CFxSprite> plate;
    QVCommon::CFxSprite *gem = nullptr;
    QVCommon::CFxSprite *litGem = nullptr;
    std::unique_ptr<QVCommon::CFxSprite> highlight;
    bool fixed = false;
    std::array<int, kSides> open{};
    std::array<Minigame14PlatesItem *, kSides> neighbours{};
    bool hovered = false;

protected:
    QVGame::MinigameBase *owner;
};

// A fixed piece of the border: kind k opens 0 down, 1 down and left, 3 left,
// 2 and 4 nothing.
class cItemFake : public Minigame14PlatesItem {
public:
    // The kind, and a second value that is not used.
    void Setup(int kind, int ignored) override;
};

} // namespace Game
