#pragma once
// The rune gate's second place: steps hidden below the picture rise one by
// one as runes are tried, each unlocking the next rune (2, then 0, then 1);
// the runes are then entered in the order 2, 0, 1.
#include "game/minigames/mg14_rune_gate/Minigame14XZoomPattern.h"

namespace Game {

class Minigame14XZoom2 : public Minigame14XZoomPattern {
public:
    enum Picture { kStep3 = 3, kStep2 = 6, kStep1 = 7, kArrow = 8, kIvy0 = 9, kIvy = 11, kIvy1 = 12, kIvy2 = 13, kIvy3 = 14 };
    static constexpr int kSteps = 3;
    static constexpr int kStepRiseMs = 600;
    static constexpr int kFirstStepWaitMs = 500;

    explicit Minigame14XZoom2(QVGame::MinigameBase *owner);

    void OnRuneChanged(int index, int change) override;

    std::array<int, kSteps> stepRise{100, 110, 110};
    std::array<bool, kSteps> stepRaised{};

protected:
    void Sway() override;

private:
    // The rune's step rises once and opens the next rune and its way;
    // whether anything new started.
    bool RaiseStep(int rune);
};

} // namespace Game
