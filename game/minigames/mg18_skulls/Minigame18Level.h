#pragma once
// One sequence of the square's skulls: four, five or six of them set off
// one after another and perch; the player clicks them in the order they set
// off. A right click lights the skull's eyes and grows the bar on the sword;
// a wrong one sends every skull rushing at the player, and the sequence
// comes in again from the start.
//
// States: 0 built, 1 skulls coming in, 2 waiting for clicks, 3 after a
// wrong click, an attack or a restart (for its 1000 ms, then 1).
#include "game/minigames/mg18_skulls/Minigame18Skull.h"

#include <array>
#include <string>

namespace QVCommon {
class Graphics;
}

namespace Game {

class Minigame18Skulls;

class Minigame18Level {
public:
    enum State { kBuilt, kComingIn, kWaiting, kAttacked };
    static constexpr int kAttackMs = 1000;
    static constexpr int kBarMs = 500;
    static constexpr float kEmptyBar = 0.01f;

    Minigame18Level(int levelType, Minigame18Skulls *owner);
    virtual ~Minigame18Level();
    Minigame18Level(const Minigame18Level &) = delete;
    Minigame18Level &operator=(const Minigame18Level &) = delete;

    void Update(int ms);
    void Draw(QVCommon::Graphics *g, float alpha);
    // A click in minigame coordinates while the level waits for clicks.
    int Click(int x, int y);
    bool IsComplete() const;
    void ShowSkulls();
    void Attack();
    void Restart();
    bool SkipLevel();
    void Flash();
    void PlayCentred(const std::wstring &sound);

    Minigame18Skull &Skull(int slot) { return *skulls[static_cast<size_t>(slot)]; }

    Minigame18Skulls *owner = nullptr;
    int timer = 0;
    int state = kBuilt;
    int levelType = 0;
    int count = 0;
    bool complete = false;
    std::array<Minigame18Skull *, 6> skulls{};
    std::array<int, 6> order{};
    int progress = 0;

private:
    void GrowBar(float target);
    void AttackAll();
};

} // namespace Game
