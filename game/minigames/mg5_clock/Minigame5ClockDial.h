#pragma once
// One moon dial of the clock's outer ring: twelve phase pictures and an
// additive highlight. The dial belongs at the phase equal to its index. The
// top dial wraps through all twelve phases; the right half reflects inside
// phases 0..6 and the left half inside the arc 6..11, 0, so a reflecting
// dial turned on past its end comes back and reverses its direction.
#include <array>
#include <memory>

namespace QVCommon {
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class Minigame5ClockDial {
public:
    static constexpr int kPhases = 12;
    static constexpr int kFadeMs = 300;

    // The start phase comes from the game's random generator.
    Minigame5ClockDial(int index, int x, int y);
    ~Minigame5ClockDial();
    Minigame5ClockDial(const Minigame5ClockDial &) = delete;
    Minigame5ClockDial &operator=(const Minigame5ClockDial &) = delete;

    // Never for a locked dial or while its picture still fades in, so a quick
    // second click cannot turn it twice.
    bool HitTest(int x, int y);
    void Advance(bool forward);
    void Draw(QVCommon::Graphics *g, float alpha);
    QVCommon::CFxSprite *PhaseSprite(int phase) const;
    QVCommon::CFxSprite *Current() const { return PhaseSprite(phase); }
    // The phase shown before the last turn, or null.
    QVCommon::CFxSprite *Previous() const;

    std::array<std::unique_ptr<QVCommon::CFxSprite>, kPhases + 1> sprites;
    bool locked = false;
    int phase = 0;
    int previousPhase = -1;
    int step = 1;
    bool lit = false;
    int index;
};

} // namespace Game
