#pragma once
// The rune gate's third place: two boulders block two of the three ways and
// roll aside when their runes are entered (rune 0 the second, rune 1 the
// first); the order is 0, 2, 1.
#include "game/minigames/mg14_rune_gate/Minigame14XZoomPattern.h"

namespace Game {

class Minigame14XZoom3 : public Minigame14XZoomPattern {
public:
    enum Picture {
        kBoulder1Shadow = 2,
        kBoulder1 = 3,
        kBoulder1Glow = 4,
        kBoulder2Shadow = 5,
        kBoulder2 = 6,
        kArrow = 8,
        kStones2 = 11
    };
    static constexpr int kRollWaitMs = 500;
    static constexpr int kRollMs = 600;

    explicit Minigame14XZoom3(QVGame::MinigameBase *owner);

    void OnRuneChanged(int index, int change) override;

    bool boulder2Rolled = false;
    bool boulder1Rolled = false;
};

} // namespace Game
