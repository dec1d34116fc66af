#pragma once
// The small pieces of the sewer's number programme: the number tokens the
// player carries, the places they lie in (seven programme slots along the
// bottom, seven storage places beside the path) and the lid that flips open
// over the play button once the programme is full. Screen coordinates.
#include "framework/common/graphics/geometry.h"

#include <string>

namespace QVCommon {
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace Game {

class Minigame6TurnsSlot;

class Minigame6TurnsNumber {
public:
    // The picture's number is the value's magnitude: id + 1.
    Minigame6TurnsNumber(int id, int value);
    ~Minigame6TurnsNumber();
    Minigame6TurnsNumber(const Minigame6TurnsNumber &) = delete;
    Minigame6TurnsNumber &operator=(const Minigame6TurnsNumber &) = delete;

    // Centred on x, y; the ring over it while highlighted.
    void Draw(QVCommon::Graphics *g);
    // The picture's rectangle centred on the number (0 by 0 without one).
    QVCommon::Rect Bounds() const;

    QVCommon::CSpriteImage *image = nullptr;
    QVCommon::CSpriteImage *highlight = nullptr;
    Minigame6TurnsSlot *slot = nullptr;
    int x = 0;
    int y = 0;
    bool highlighted = false;
    bool visible = true;
    int id;
    int value;
};

class Minigame6TurnsSlot {
public:
    enum Kind { kStorage = 0, kProgramme = 1 };

    Minigame6TurnsSlot(int centreX, int centreY, int slotKind) : x(centreX), y(centreY), kind(slotKind) {}

    // Forced off while the slot holds a number; turning on is heard.
    void SetGhost(bool on);
    // The slot takes the number (or none); the one it held comes out.
    Minigame6TurnsNumber *Place(Minigame6TurnsNumber *newNumber);
    // Whether a number came out.
    bool Clear();

    Minigame6TurnsNumber *number = nullptr;
    int x;
    int y;
    bool ghost = false;
    int kind;
};

class Minigame6TurnsCap {
public:
    enum State { kClosed = 0, kOpening = 1, kOpen = 2, kClosing = 3 };
    static constexpr int kFlipMs = 250;

    explicit Minigame6TurnsCap(const QVCommon::Point &topLeft);
    ~Minigame6TurnsCap();
    Minigame6TurnsCap(const Minigame6TurnsCap &) = delete;
    Minigame6TurnsCap &operator=(const Minigame6TurnsCap &) = delete;

    // Only from closed, and only from open.
    void Open();
    void Close();
    void Update(int ms);
    void Draw(QVCommon::Graphics *g, float alphaFactor);

    int state = kClosed;
    int timer = 0;
    int timerFull = 0;
    QVCommon::CSpriteImage *imageOpen = nullptr;
    QVCommon::CSpriteImage *imageClosed = nullptr;
    QVCommon::Point positionOpen;
    QVCommon::Point positionClosed;
};

} // namespace Game
