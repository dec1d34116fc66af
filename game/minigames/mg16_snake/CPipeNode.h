#pragma once
// One segment of the boulevard's pipe network. It is open, so liquid passes,
// or closed; a click opens or closes it over a short fade, a pour fills it,
// and closing drains it once the closing is over. A closed inlet that is
// poured into refuses with a red blink of its glow.
#include "game/minigames/mg16_snake/pipe_kinds.h"
#include "game/minigames/mg16_snake/pipe_network_table.h"

#include <memory>
#include <string>
#include <vector>

namespace QVCommon {
class CDelayedSound;
class CFxSprite;
class Graphics;
} // namespace QVCommon

namespace Game {

class CPipeNode {
public:
    enum State { kClosed = 0, kOpening = 1, kOpen = 2, kClosing = 3, kRefusing = 4 };
    static constexpr int kFadeMs = 300;
    static constexpr int kRefuseMs = 1000;
    static constexpr int kSolutionMs = 600;

    // The segment's pictures are image, image + "_G", "_Y" and "_ADD".
    CPipeNode(PipeLiquid kind, const std::wstring &image, PipePoint segment, PipePoint glow, PipePoint liquid);
    ~CPipeNode();
    CPipeNode(const CPipeNode &) = delete;
    CPipeNode &operator=(const CPipeNode &) = delete;

    void AddNeighbours(const std::vector<CPipeNode *> &more);
    std::vector<CPipeNode *> GetNeighbours() const { return neighbours; }

    // Open and empty, nothing running.
    void Reset();
    // The player's two steps: closed to opening and open to closing; every
    // other request is ignored.
    void SetState(int next, int ms);
    // A closed segment blinks red; any other ignores it.
    void Refuse();
    void Update(int ms);
    // The liquid counts at once; it shows, and its sound plays, after delay.
    void Fill(PipeLiquid colour, int delay);
    // The glow lights up and fades once.
    void Flash();
    // The segment turns to what its kind asks, as the skip shows it.
    void ShowSolution();
    void Draw(QVCommon::Graphics *g, float m);

    // Closed or open: the states a click or the pointer may pick.
    bool Pickable() const { return state == kClosed || state == kOpen; }
    bool GlowHit(int x, int y) const;
    // The red blink's opacity while refusing (0 .. 1).
    float BlinkAlpha() const;
    int SegmentX() const { return segmentX; }

    std::unique_ptr<QVCommon::CFxSprite> segment;
    std::unique_ptr<QVCommon::CFxSprite> green;
    std::unique_ptr<QVCommon::CFxSprite> yellow;
    std::unique_ptr<QVCommon::CFxSprite> glow;
    std::unique_ptr<QVCommon::CDelayedSound> fillSound;
    PipeLiquid liquid = PipeLiquid::kNone;
    PipeLiquid kind;
    int state = kOpen;
    int timer = 0;
    int fullTimer = 0;
    bool hovered = false;
    bool visited = false;

private:
    void Start(int next, int ms);
    void FadeLiquids(int delay);
    void DrawBlink(QVCommon::Graphics *g);

    std::vector<CPipeNode *> neighbours;
    int segmentX;
};

} // namespace Game
