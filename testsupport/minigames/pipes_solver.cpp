/*
 * Turns the pipe network's table into a click list that solves the pipes. For each colour a
 * breadth-first search from its inlet picks the segments to open, a pixel scan finds a point that
 * picks each one, and the points are written as "click x y" lines with "wait ms" lines between the
 * steps. The game object only lends its sprites for positions and hit tests. Nothing is clicked
 * while the list is built, so the points hold for sprites placed as they are at the call.
 */
#include "testsupport/minigames/pipes_solver.h"

#include "framework/common/fx/CFxSprite.h"
#include "framework/common/fx/fx_math.h"
#include "game/minigames/mg16_snake/Minigame16Snake.h"
#include "game/minigames/mg16_snake/pipe_network_table.h"

#include <algorithm>
#include <deque>

namespace testsupport {

namespace {

constexpr int kToggleWaitMs = 600;
// The liquid's run ends 300 ms after the last segment's delay.
constexpr int kFlowTailWaitMs = 400;

QVCommon::CFxSprite &VialOf(Game::Minigame16Snake &game, Game::PipeLiquid colour)
{
    return *game.Sprites[colour == Game::PipeLiquid::kGreen ? Game::Minigame16Snake::kGreenVial
                                                              : Game::Minigame16Snake::kYellowVial];
}

// The middle of a vial's picture, where a click pours.
std::string ClickOnVial(Game::Minigame16Snake &game, Game::PipeLiquid colour)
{
    QVCommon::CFxSprite &vial = VialOf(game, colour);
    float x = 0.0f, y = 0.0f;
    vial.GetPosition(&x, &y);
    return "click " + std::to_string(QVCommon::TruncateToInt(x) + vial.GetWidth() / 2) + " " +
           std::to_string(QVCommon::TruncateToInt(y) + vial.GetHeight() / 2) + "\n";
}

// A segment without a free point adds no click. One wait closes the whole batch, and it is written
// even when the list is empty.
std::string ClickOnSegments(Game::Minigame16Snake &game, const std::vector<int> &segments)
{
    std::string clicks;
    for (const int segment : segments) {
        int x = 0, y = 0;
        if (PipeClickPoint(game, segment, x, y))
            clicks += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    return clicks + "wait " + std::to_string(kToggleWaitMs) + "\n";
}

} // namespace

std::vector<int> PipesOpenedFor(Game::PipeLiquid colour)
{
    const Game::PipeLiquid other =
        colour == Game::PipeLiquid::kGreen ? Game::PipeLiquid::kYellow : Game::PipeLiquid::kGreen;
    const int inlet = colour == Game::PipeLiquid::kGreen ? Game::kGreenInlet : Game::kYellowInlet;
    // Serves as visited mark and as way back: -1 means unreached, any other value is the segment
    // the search came from. The inlet is its own predecessor.
    std::vector<int> from(Game::kPipeSegments, -1);
    std::vector<int> order = {inlet};
    std::deque<int> queue = {inlet};
    from[inlet] = inlet;
    while (!queue.empty()) {
        const Game::PipeSegmentRow &row = Game::kPipeNetwork[queue.front()];
        const int at = queue.front();
        queue.pop_front();
        for (int n = 0; n < row.neighbourCount; ++n) {
            const int next = row.neighbours[n];
            // Empty segments and those of this colour may be crossed. The first arrival is kept,
            // and in a breadth-first search that is a shortest one.
            if (from[next] >= 0 || Game::kPipeNetwork[next].kind == other)
                continue;
            from[next] = at;
            order.push_back(next);
            queue.push_back(next);
        }
    }
    std::vector<bool> wanted(Game::kPipeSegments, false);
    for (int segment = 0; segment < Game::kPipeSegments; ++segment) {
        if (Game::kPipeNetwork[segment].kind != colour || from[segment] < 0)
            continue;
        // Walks back from each reached segment of the colour and stops at the first one already
        // marked, since the rest of its way to the inlet is marked too. With ways 0-3-7 and 0-3-9,
        // the walk from 9 marks 9 and stops at 3. The inlet leads to itself, so the walk ends
        // there at the latest.
        for (int on = segment; !wanted[on]; on = from[on])
            wanted[on] = true;
    }
    std::vector<int> opened;
    // Filtering the search order, not the segment numbers, keeps every segment behind the one it
    // was reached from.
    std::copy_if(order.begin(), order.end(), std::back_inserter(opened), [&](int segment) { return wanted[segment]; });
    return opened;
}

// Tries every pixel of the glow's box and keeps the free one nearest the middle. When none is
// free, x and y are left as the caller set them.
bool PipeClickPoint(Game::Minigame16Snake &game, int segment, int &x, int &y)
{
    struct Box {
        QVCommon::CFxSprite *sprite;
        int left, top, right, bottom;
    };
    const auto boxOf = [](QVCommon::CFxSprite &sprite) {
        float left = 0.0f, top = 0.0f;
        sprite.GetPosition(&left, &top);
        const int x0 = QVCommon::TruncateToInt(left), y0 = QVCommon::TruncateToInt(top);
        return Box{&sprite, x0, y0, x0 + sprite.GetWidth(), y0 + sprite.GetHeight()};
    };
    const Box own = boxOf(*game.Node(segment).glow);
    // What may cover the segment's glow: earlier glows and the vials whose
    // boxes meet its box.
    std::vector<Box> covers;
    std::vector<QVCommon::CFxSprite *> candidates = {&VialOf(game, Game::PipeLiquid::kGreen),
                                                     &VialOf(game, Game::PipeLiquid::kYellow)};
    for (int earlier = 0; earlier < segment; ++earlier)
        candidates.push_back(game.Node(earlier).glow.get());
    for (QVCommon::CFxSprite *sprite : candidates) {
        const Box box = boxOf(*sprite);
        // Right and bottom edges lie outside a box, so boxes that merely touch share no pixel and
        // are left out.
        if (box.left < own.right && own.left < box.right && box.top < own.bottom && own.top < box.bottom)
            covers.push_back(box);
    }
    const auto covered = [&](int px, int py) {
        return std::any_of(covers.begin(), covers.end(), [&](const Box &box) {
            return px >= box.left && px < box.right && py >= box.top && py < box.bottom &&
                   box.sprite->HitTestEx(px, py, 0, true);
        });
    };
    const int width = own.right - own.left, height = own.bottom - own.top;
    long best = -1;
    for (int py = own.top; py < own.bottom; ++py) {
        for (int px = own.left; px < own.right; ++px) {
            if (!own.sprite->HitTestEx(px, py, 0, true) || covered(px, py))
                continue;
            // Offsets are doubled so that the middle of an odd width needs no fraction: with width
            // 5, columns 2 and 3 give -1 and 1, equally near.
            const long dx = 2 * (px - own.left) - width, dy = 2 * (py - own.top) - height;
            const long distance = dx * dx + dy * dy;
            // The strict comparison lets the first of equally near pixels win, the upper and then
            // the left one, so the same sprites give the same point.
            if (best < 0 || distance < best) {
                best = distance;
                x = px;
                y = py;
            }
        }
    }
    return best >= 0;
}

std::string PipesSolutionClicks(Game::Minigame16Snake &game)
{
    std::string clicks;
    for (const Game::PipeLiquid colour : {Game::PipeLiquid::kGreen, Game::PipeLiquid::kYellow}) {
        const std::vector<int> opened = PipesOpenedFor(colour);
        // The colour's own segments stay open after the pour. The empty ones must be closed before
        // the next colour, because both ways may use them and a second click on an open one would
        // close it.
        std::vector<int> emptied;
        std::copy_if(opened.begin(), opened.end(), std::back_inserter(emptied),
                     [](int segment) { return Game::kPipeNetwork[segment].kind == Game::PipeLiquid::kNone; });
        clicks += ClickOnSegments(game, opened);
        clicks += ClickOnVial(game, colour);
        // The wait grows with the way: five opened segments take five flow steps plus the tail.
        // The closing clicks come only after it.
        const int flowMs = Game::Minigame16Snake::kFlowStepMs * static_cast<int>(opened.size());
        clicks += "wait " + std::to_string(flowMs + kFlowTailWaitMs) + "\n";
        clicks += ClickOnSegments(game, emptied);
    }
    return clicks;
}

} // namespace testsupport
