#pragma once
// One level of the rune sphere: its six runes, which grow in together,
// answer the pointer while the level is played, and trade places after a
// wrong click (and whenever the game asks). A right rune is one the
// sphere's current ring accepts.
//
// States: 0 hidden, 1 appearing, 2 active, 3 vanishing, 4 gone, 5 waiting to
// trade places after a wrong click.
#include "game/minigames/mg26_sphere/CSphereRune.h"

#include <memory>
#include <vector>

namespace Game {

class CRuneSphere;

class CRuneLevel {
public:
    enum State { kHidden = 0, kAppearing = 1, kActive = 2, kVanishing = 3, kGone = 4, kWaitingToShuffle = 5 };
    static constexpr int kFlightMs = 1500;
    static constexpr int kShuffleAfterWrongMs = 1200;
    static constexpr int kShuffleAttempts = 20;

    explicit CRuneLevel(CRuneSphere *sphere);
    // The level (1 to 5) of the layout, its targets handed to the sphere.
    static std::unique_ptr<CRuneLevel> FromLayout(int number, CRuneSphere *sphere);

    void Show(int ms);
    void ShowNow();
    void Hide(int ms);
    void HideNow();
    void Update(int ms);
    void Draw(QVCommon::Graphics *g, float alpha) const;
    void OnMouseMove(int x, int y);
    void OnMouseUp(int x, int y);
    // With fewer than two runes only the sound plays.
    void Shuffle();
    bool IsComplete() const;
    bool IsBusy() const;

    std::vector<std::unique_ptr<CSphereRune>> runes;
    CRuneSphere *sphere = nullptr;
    int state = kHidden;
    int timer = 0;
    int timeFull = 0;

private:
    void EnterTimed(int next, int ms);
    bool Hideable() const;
};

} // namespace Game
