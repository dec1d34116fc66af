#pragma once
// The rune gate's first place: ivy and sky, three capped runes entered in
// the order 1, 2, 0; rune 2's cap takes the ivy with it.
#include "game/minigames/mg14_rune_gate/Minigame14XZoomPattern.h"

namespace Game {

class Minigame14XZoom1 : public Minigame14XZoomPattern {
public:
    enum Picture { kSky = 0, kBack = 1, kFirstGlow = 2, kGlow = 3, kIvy = 4, kArrow = 5 };
    explicit Minigame14XZoom1(QVGame::MinigameBase *owner);

    void OnRuneChanged(int index, int change) override;

protected:
    void Sway() override;
};

} // namespace Game
