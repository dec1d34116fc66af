#pragma once
// The rune gate's fourth place: a cave whose ways are blocked by three
// groups of blocks; each rune tried sinks its group and unlocks the next
// rune (2, then 0, then 1). The runes are entered in the order 1, 0, 2.
// The front and the arrow sit in the close-up's own slots 20 and 21.
#include "game/minigames/mg14_rune_gate/Minigame14XZoomPattern.h"

namespace Game {

class Minigame14XZoom4 : public Minigame14XZoomPattern {
public:
    enum Picture {
        kFog2 = 2,
        kBlock2 = 3,
        kBlock2Shadow = 5,
        kBlock1Shadow = 6,
        kBlock1 = 7,
        kFog3 = 13,
        kBlock3a = 14,
        kBlock3b = 15,
        kBlock3c = 16,
        kMoss2 = 17,
        kMoss3 = 18,
        kMoss6 = 19,
        kForward = 20,
        kArrow = 21
    };
    static constexpr int kGroups = 3;

    explicit Minigame14XZoom4(QVGame::MinigameBase *owner);

    void OnRuneChanged(int index, int change) override;

    // Block 1, block 2, blocks 3a to 3c.
    std::array<int, 5> blockDrop{127, 86, 315, 260, 330};
    std::array<bool, kGroups> blocksSunk{};

protected:
    void Sway() override;

private:
    // The rune's group sinks once; whether anything new started.
    bool SinkBlocks(int rune);
};

} // namespace Game
