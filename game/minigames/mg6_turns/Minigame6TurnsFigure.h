#pragma once
// The figure that walks the sewer's zigzag path of 14 points by the
// programme of seven numbers: from point 1, each number moves it that many
// points (back when negative), one point per 300 ms, then it rests 800 ms.
// A landing on a fire pit (3, 9) or off the path (0, 13, where the walk is
// clamped) burns it; the seventh number landing on 12 reaches the goal. A
// marker rests on the programme slot whose number walks.
//
// States: 0 idle, 1 running, 2 burning, 3 burnt, 4 goal reached.
#include "framework/common/graphics/geometry.h"

#include <array>
#include <memory>
#include <vector>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

// Where a programme takes the figure: the landing point of each number that
// was walked (the last one ends the run) and whether it reached the goal.
struct Turns6Walk {
    std::vector<int> landings;
    bool reached = false;
};

class Minigame6TurnsFigure {
public:
    enum State { kIdle = 0, kRunning = 1, kBurning = 2, kBurnt = 3, kReached = 4 };
    static constexpr int kPathPoints = 14;
    static constexpr int kStartPoint = 1;
    static constexpr int kGoalPoint = 12;
    static constexpr int kProgrammeLength = 7;
    static constexpr int kStepMs = 300;
    static constexpr int kPauseMs = 800;
    static constexpr int kRunTailMs = 50;
    static constexpr int kBurnMs = 750;
    static constexpr int kFadeMs = 250;
    static const std::array<QVCommon::Point, kPathPoints> kPath;

    // The centres of the seven programme slots, where the marker rests.
    explicit Minigame6TurnsFigure(const std::array<QVCommon::Point, kProgrammeLength> &programmeSlots);
    ~Minigame6TurnsFigure();
    Minigame6TurnsFigure(const Minigame6TurnsFigure &) = delete;
    Minigame6TurnsFigure &operator=(const Minigame6TurnsFigure &) = delete;

    // The landings of a programme, whatever its length.
    static Turns6Walk Walk(const std::vector<int> &programme);
    static bool IsDeadly(int point);

    // Nothing unless idle and given exactly seven values.
    void Run(const std::vector<int> &programme);
    // Only idle to running and running to burning.
    void SetState(int request, int ms);
    void Update(int ms);
    void Draw(QVCommon::Graphics *g, float alphaFactor);
    // Idle on the start point, visible, the marker gone.
    void Reset();

    int state = kIdle;
    int timer = 0;
    int timerFull = 0;
    bool reached = false;
    std::vector<int> stepQueue;
    std::vector<int> stopQueue;
    std::unique_ptr<QVCommon::CFxSprite> sprite;
    std::unique_ptr<QVCommon::CFxSprite> marker;

private:
    int SpriteX() const;

    std::array<QVCommon::Point, kProgrammeLength> m_programmeSlots;
};

} // namespace Game
