#pragma once
// One slot of the clock's inner ring: its picture with an additive copy as
// the highlight, the piece sitting in it and the angle the selection pointer
// takes when it is chosen.
#include <memory>
#include <string>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class Minigame5ClockPiece;

// A picture id made of a prefix and a number ("…_P" and 3 give "…_P3").
std::wstring Minigame5ClockImageId(const wchar_t *prefix, int number, const wchar_t *suffix = L"");

class Minigame5ClockSlot {
public:
    static constexpr int kBlinkHalfMs = 300;

    Minigame5ClockSlot(int index, float angle, int x, int y);
    ~Minigame5ClockSlot();
    Minigame5ClockSlot(const Minigame5ClockSlot &) = delete;
    Minigame5ClockSlot &operator=(const Minigame5ClockSlot &) = delete;

    // Fades to shown or hidden over the duration, at once for 0.
    void SetShown(bool shown, int ms);
    void Blink();
    void Draw(QVCommon::Graphics *g, float alpha);

    int x;
    int y;
    std::unique_ptr<QVCommon::CFxSprite> sprite;
    QVCommon::CFxSprite *highlight; // a child of sprite
    Minigame5ClockPiece *piece = nullptr;
    int index;
    float angle;
    bool hovered = false;
};

} // namespace Game
