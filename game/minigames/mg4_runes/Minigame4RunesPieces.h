#pragma once
// The pieces of the gate tower's rune lock: a hole of the grid, a rune that
// always stays in its own row, and one straight stretch of a rune's move
// (down its column into the channel, along it, up the target column).
#include <string>
#include <vector>

namespace QVCommon {
class CSpriteImage;
class Graphics;
} // namespace QVCommon

namespace Game {

class Minigame4Runes;
class Minigame4RunesRune;

class Minigame4RunesHole {
public:
    Minigame4RunesHole(Minigame4Runes *owner, int x, int y, int row, int column, bool lastColumn);

    void SetHover(bool hover, bool right);
    // The hole's previous rune, if any, loses its link; the rune takes the
    // hole's place (null empties the hole).
    void SetRune(Minigame4RunesRune *rune);
    void Draw(QVCommon::Graphics *g, int alpha);

    Minigame4RunesRune *Rune = nullptr;
    QVCommon::CSpriteImage *RightImage = nullptr;
    QVCommon::CSpriteImage *WrongImage = nullptr;
    int X;
    int Y;
    int Row;
    int Column;
    bool Hover = false;
    bool Right = false;
    bool LastColumn;
    Minigame4Runes *Owner;
};

struct Minigame4RunesMoveSegment {
    static constexpr float kPixelsPerMs = 0.75f;

    Minigame4RunesMoveSegment(Minigame4RunesRune *rune, int fromX, int fromY, int toX, int toY);
    // The untruncated time the stretch takes.
    float ExactDuration() const;
    void Update(int ms);

    int FromX;
    int FromY;
    int ToX;
    int ToY;
    int TimeLeft;
    int Duration;
    bool Done = false;
    Minigame4RunesRune *Rune;
};

class Minigame4RunesRune {
public:
    static constexpr int kChannelY = 552;
    // The landing comes a little after the last stretch.
    static constexpr int kLandingMs = 50;

    Minigame4RunesRune(Minigame4Runes *owner, int id, const std::wstring &image, const std::wstring &highlight);

    void SetHover(bool hover);
    void SetSelected(bool selected);
    void MoveTo(Minigame4RunesHole *hole);
    void Update(int ms);
    void Draw(QVCommon::Graphics *g, int alpha);

    int Moving = 0;
    int MoveTime = 0;
    int MoveTimeFull = 0;
    QVCommon::CSpriteImage *Image = nullptr;
    QVCommon::CSpriteImage *HighlightImage = nullptr;
    Minigame4RunesHole *Hole = nullptr;
    int X = 0;
    int Y = 0;
    bool Hover = false;
    bool Selected = false;
    bool Visible = true;
    int Id;
    Minigame4RunesHole *Target = nullptr;
    std::vector<Minigame4RunesMoveSegment> Segments;
    Minigame4Runes *Owner;
};

} // namespace Game
