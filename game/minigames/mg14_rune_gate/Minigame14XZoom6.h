#pragma once
// The rune gate's last place: a man under swaying ivy, two hotspots on him
// that speak and an exit that ends the place. No runes, photo or arrow.
#include "game/minigames/mg14_rune_gate/Minigame14XZoomPattern.h"

namespace Game {

class Minigame14XZoom6 : public Minigame14XZoomPattern {
public:
    enum Picture { kSky = 0, kBack = 1, kIvy = 2, kMan = 3 };
    explicit Minigame14XZoom6(QVGame::MinigameBase *owner);

    void OnSolved() override {}
    // The exit counts as finishing; the border's close does not.
    void OnHotspotClicked(int index) override;

protected:
    void Sway() override;
};

} // namespace Game
