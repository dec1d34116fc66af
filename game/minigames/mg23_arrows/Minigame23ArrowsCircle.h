#pragma once
// The turning disc of the gold house, with ten marks on its rim. A click
// turns it by one 36-degree step (500 ms), the marks moving one rim slot
// with it; it refuses a turn while one runs. The puzzle is solved when the
// arrows, in slot order, carry the marks of the even rim slots.
#include "game/minigames/mg23_arrows/arrows_tables.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class Minigame23ArrowsArrow;

class Minigame23ArrowsCircle {
public:
    enum TurnState { kIdle = 0, kTurning = 1 };
    static constexpr int kTurnMs = 500;
    static constexpr float kFlyDistance = 600.0f;
    static constexpr float kFlyScale = 1.1f;

    // The picture's top-left corner at (left, top), turning about its centre.
    Minigame23ArrowsCircle(const ArrowsRing &ring, const ArrowsRing &solution, const std::wstring &image, int left,
                           int top);
    ~Minigame23ArrowsCircle();
    Minigame23ArrowsCircle(const Minigame23ArrowsCircle &) = delete;
    Minigame23ArrowsCircle &operator=(const Minigame23ArrowsCircle &) = delete;

    // Clockwise raises the sprite's angle; the marks follow.
    void Turn(bool clockwise);
    // False while turning or off the disc's picture.
    bool TryTurn(int x, int y, bool clockwise);
    // The arrows, in slot order, carry the even slots' marks, none swaps and
    // the disc rests.
    bool MatchesArrows(const std::vector<Minigame23ArrowsArrow *> &arrows) const;
    void FlyAway(int ms);
    void SkipToSolution();
    const ArrowsRing &GetSolution() const { return solution; }
    void SetHover(bool on);
    // The turn's clock, then the sprite.
    void Update(int ms);
    // The disc without its children, and its highlight while hovered.
    void Draw(QVCommon::Graphics *g, float alpha);
    bool Hit(int x, int y) const;
    bool IsIdle() const { return turnState == kIdle; }
    int CentreX() const;
    int CentreY() const;

    std::unique_ptr<QVCommon::CFxSprite> sprite;
    QVCommon::CFxSprite *highlight = nullptr;
    int turnState = kIdle;
    int turnTimer = 0;
    int turnTimerFull = 0;
    float step = 36.0f;
    bool hovered = false;
    ArrowsRing ring;
    ArrowsRing solution;
};

} // namespace Game
