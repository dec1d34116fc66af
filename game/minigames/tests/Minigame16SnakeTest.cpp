// The boulevard's pipes on the game folder's pictures: the network table as
// transcribed, the segment's states and its red blink, pours and what stops
// them, the solved test, the pointer's two ways of picking a segment, the
// clicks while waiting for the vials, skip, the reset button and what a
// saved game brings back.
#include "engine/tests/LogCapture.h"
#include "framework/common/fx/CFxSprite.h"
#include "framework/game/minigame/minigame_screen.h"
#include "game/minigames/mg16_snake/Minigame16Snake.h"
#include "game/minigames/tests/MinigameFixture.h"
#include "testsupport/minigames/pipes_solver.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

using Game::CPipeNode;
using Game::Minigame16Snake;
using Game::PipeLiquid;
using minigametest::SoundLog;

namespace {

constexpr const wchar_t *kPipesId = L"MG_16_SNAKE";

// These helpers reach straight into the game's nodes and sprites, so a test can set up a pipe
// layout without clicking it together. The time they pass differs: Playing steps the whole game,
// while OpenSegments updates only the nodes.
class PipesGame : public minigametest::MinigameFixture {
protected:
    // Play has started and every segment has closed.
    minigametest::Open<Minigame16Snake> &Playing()
    {
        // Play starts in the first 10 ms step once the items are in, and the closings it sets off
        // take 500 ms, hence the 510 below.
        auto &pipes = Make<Minigame16Snake>(kPipesId);
        pipes.ApplyRequiredItems();
        Step(pipes, 510);
        EXPECT_EQ(pipes.GameState, Minigame16Snake::kPlaying);
        // Starting play sounds one pull for each of the 69 segments. Without the clear, tests that
        // count sounds would have to allow for them.
        SoundLog::played.clear();
        return pipes;
    }
    // The segments opened by the player's step, their opening over.
    static void OpenSegments(Minigame16Snake &pipes, const std::vector<int> &segments)
    {
        // SetState starts an opening only from rest, so the segments passed in should be closed
        // and not moving.
        for (const int segment : segments)
            pipes.Node(segment).SetState(CPipeNode::kOpening, Minigame16Snake::kToggleMs);
        // The nodes are updated directly and not through Step, so the game's own state and clock
        // stand still while the segments open. All nodes get the time, so a segment outside the
        // list that is still moving moves on as well.
        for (int ms = 0; ms < Minigame16Snake::kToggleMs; ms += 10)
            for (auto &node : pipes.nodes)
                node->Update(10);
    }
    // Goes by the liquid each node holds, not by what is drawn. Pour sets it at once, so the
    // result is complete before the first liquid has begun to show.
    static std::set<int> Filled(Minigame16Snake &pipes, PipeLiquid colour)
    {
        std::set<int> filled;
        for (int segment = 0; segment < Game::kPipeSegments; ++segment)
            if (pipes.Node(segment).liquid == colour)
                filled.insert(segment);
        return filled;
    }
    // Takes the sprite's position as its top left corner, cut to whole pixels, and adds half the
    // size.
    static std::pair<int, int> MiddleOf(QVCommon::CFxSprite &sprite)
    {
        float x = 0.0f, y = 0.0f;
        sprite.GetPosition(&x, &y);
        return {static_cast<int>(x) + sprite.GetWidth() / 2, static_cast<int>(y) + sprite.GetHeight() / 2};
    }
    // Only the release is sent, with no pointer move before it, so a click made this way does not
    // depend on hovering.
    static void ClickOn(Minigame16Snake &pipes, QVCommon::CFxSprite &sprite)
    {
        const auto [x, y] = MiddleOf(sprite);
        pipes.GameMouseUp(x, y, 0, 1);
    }
};

// A file that cannot be opened gives an empty string rather than an error, and the failure then
// shows in the caller's search for the clicks.
std::string ReadSolveList(const std::string &name)
{
    std::ifstream in(std::string(ADVENTURE_TESTS_DIR) + "/data/solve/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// A slip in the table moves a picture, a kind or a link: the counts, the
// one-way links the network has, and ways to every coloured segment that
// avoid the other colour.
TEST_F(PipesGame, TheNetworkIsTranscribedWithItsOneWayLinksAndWaysToEveryColour)
{
    auto &pipes = Make<Minigame16Snake>(kPipesId);
    // An ASSERT, since the loops below index the nodes by segment number and make no sense with
    // another size.
    ASSERT_EQ(pipes.nodes.size(), 69u);
    std::map<PipeLiquid, int> kinds;
    std::set<std::pair<int, int>> oneWay;
    std::set<int> selfLinked;
    // Neighbours come as pointers, and this turns them back into segment numbers. It is filled in
    // a loop of its own because a segment can list a later one, as 0 lists 1. Looking up a pointer
    // not yet entered would quietly give 0.
    std::map<CPipeNode *, int> index;
    for (int segment = 0; segment < Game::kPipeSegments; ++segment)
        index[&pipes.Node(segment)] = segment;
    for (int segment = 0; segment < Game::kPipeSegments; ++segment) {
        CPipeNode &node = pipes.Node(segment);
        // The picture names count from 1, so segment 0 shows the picture ending in 1 and segment
        // 68 the one ending in 69.
        EXPECT_EQ(node.segment->GetImage()->GetName(), L"IMAGE_16_BOULEVAR_MG_" + std::to_wstring(segment + 1));
        ++kinds[node.kind];
        for (CPipeNode *next : node.GetNeighbours()) {
            // A link is one-way when the listed segment does not list this one back: 4 lists 5 but
            // 5 does not list 4, which gives the pair {4, 5}. A segment that lists itself always
            // finds itself in the returned list, so it is collected separately.
            const auto back = next->GetNeighbours();
            if (next == &node)
                selfLinked.insert(segment);
            else if (std::find(back.begin(), back.end(), &node) == back.end())
                oneWay.insert({segment, index[next]});
        }
    }
    EXPECT_EQ(kinds[PipeLiquid::kGreen], 8);
    EXPECT_EQ(kinds[PipeLiquid::kYellow], 11);
    // Each pair reads from, to. Segment 24 leads straight to 4, 14 and 28, but none of them leads
    // straight back to it, so turning a pair round changes where a pour can go.
    EXPECT_EQ(oneWay, (std::set<std::pair<int, int>>{{4, 5}, {24, 4}, {24, 14}, {24, 28}, {26, 24}, {28, 62},
                                                     {29, 32}, {30, 32}, {35, 45}, {41, 37}, {46, 33}, {54, 46},
                                                     {58, 61}, {59, 58}}));
    EXPECT_EQ(selfLinked, std::set<int>{33});
    for (const PipeLiquid colour : {PipeLiquid::kGreen, PipeLiquid::kYellow}) {
        // The search returns the segments to open for one colour. Each segment of that kind in the
        // table must be among them, and the number of one left out is printed.
        const std::vector<int> opened = testsupport::PipesOpenedFor(colour);
        for (int segment = 0; segment < Game::kPipeSegments; ++segment)
            if (Game::kPipeNetwork[segment].kind == colour)
                EXPECT_NE(std::find(opened.begin(), opened.end(), segment), opened.end()) << segment;
    }
}

TEST_F(PipesGame, EverySpriteHasItsPicture)
{
    auto &pipes = Make<Minigame16Snake>(kPipesId);
    // The list starts from the game's own sprites. The two vial glows and four sprites for each of
    // the 69 segments, 276 in all, are then added by hand.
    std::vector<QVCommon::CFxSprite *> sprites(pipes.Sprites.begin(), pipes.Sprites.end());
    sprites.push_back(pipes.VialGlow(Minigame16Snake::kGreenVial));
    sprites.push_back(pipes.VialGlow(Minigame16Snake::kYellowVial));
    for (auto &node : pipes.nodes)
        for (auto *sprite : {node->segment.get(), node->green.get(), node->yellow.get(), node->glow.get()})
            sprites.push_back(sprite);
    ExpectPicturesReady(sprites, Minigame16Snake::kBack);
}

TEST_F(PipesGame, ASegmentStepsOnlyFromRestAndDrainsWhenItsClosingEnds)
{
    auto &pipes = Playing();
    CPipeNode &node = pipes.Node(5);
    // Closed: pull and a second push are ignored, push opens.
    node.SetState(CPipeNode::kClosing, 500);
    EXPECT_EQ(node.state, CPipeNode::kClosed);
    node.SetState(CPipeNode::kOpening, 500);
    EXPECT_EQ(node.state, CPipeNode::kOpening);
    node.SetState(CPipeNode::kClosing, 500);
    node.Refuse();
    EXPECT_EQ(node.state, CPipeNode::kOpening);
    // The counts show that ignored orders are silent too: one push for the opening that began, and
    // no wrong sound from the Refuse during it.
    EXPECT_EQ(SoundLog::Count(L"s_16_mg_push"), 1);
    EXPECT_EQ(SoundLog::Count(L"s_16_mg_wrong"), 0);
    Step(pipes, 500);
    ASSERT_EQ(node.state, CPipeNode::kOpen);
    // Refuse acts only on a closed segment at rest. An open one keeps its state, just as the
    // moving one did above.
    node.Refuse();
    EXPECT_EQ(node.state, CPipeNode::kOpen);

    // A filled segment closing: its liquid fades within 300 ms, counts until 500.
    node.Fill(PipeLiquid::kGreen, 0);
    // The fill has no delay, and 310 ms is 10 more than the 300 a pour allows its last segment to
    // appear, so the liquid is fully shown before the closing starts.
    Step(pipes, 310);
    ASSERT_FLOAT_EQ(node.green->GetAlpha(), 1.0f);
    node.SetState(CPipeNode::kClosing, 500);
    EXPECT_EQ(SoundLog::Count(L"s_16_mg_pull"), 1);
    Step(pipes, 300);
    EXPECT_FLOAT_EQ(node.green->GetAlpha(), 0.0f);
    // The picture of the empty segment is already back at full alpha while the node still holds
    // green. What is drawn and what counts part ways for the last 200 ms of a closing.
    EXPECT_FLOAT_EQ(node.segment->GetAlpha(), 1.0f);
    EXPECT_EQ(node.liquid, PipeLiquid::kGreen);
    // This makes 490 ms of the 500. The solved test depends on the liquid still counting here, as
    // a network must not pass while a closing segment is not yet drained.
    Step(pipes, 190);
    EXPECT_EQ(node.liquid, PipeLiquid::kGreen);
    Step(pipes, 10);
    EXPECT_EQ(node.state, CPipeNode::kClosed);
    EXPECT_EQ(node.liquid, PipeLiquid::kNone);

    // The red blink rises over the first half of its second and falls back.
    node.Refuse();
    EXPECT_EQ(node.state, CPipeNode::kRefusing);
    // Time in milliseconds and the alpha expected then. The rise is time / 500, so 250 gives 0.5.
    // After 500 it is (1000 - time) / 500, so 750 gives 250 / 500 = 0.5 again.
    const std::pair<int, float> blink[] = {{0, 0.0f}, {250, 0.5f}, {500, 1.0f}, {750, 0.5f}};
    int elapsed = 0;
    for (const auto &[at, alpha] : blink) {
        // The table holds times since the blink began, so only the difference is stepped. The
        // first row steps 0 ms and reads the blink before any time has passed.
        Step(pipes, at - elapsed);
        elapsed = at;
        EXPECT_FLOAT_EQ(node.BlinkAlpha(), alpha) << at;
    }
    Step(pipes, 250);
    EXPECT_EQ(node.state, CPipeNode::kClosed);
    // The blink ends at 0, so the glow has to be put back to full alpha for the closed segment and
    // not keep the blink's last value.
    EXPECT_FLOAT_EQ(node.glow->GetAlpha(), 1.0f);
}

TEST_F(PipesGame, AClosedInletBlinksAndAMovingOneFlowsNowhereFor300Ms)
{
    auto &pipes = Playing();
    ClickOn(pipes, *pipes.Sprites[Minigame16Snake::kGreenVial]);
    EXPECT_EQ(SoundLog::Count(L"s_16_mg_bottle_push"), 1);
    // The inlet is closed after Playing, so the vial sounds its push and the inlet then refuses.
    // The game stays in play because nothing flows.
    EXPECT_EQ(SoundLog::Count(L"s_16_mg_wrong"), 1);
    EXPECT_EQ(pipes.Node(Game::kGreenInlet).state, CPipeNode::kRefusing);
    EXPECT_EQ(pipes.GameState, Minigame16Snake::kPlaying);
    // Again during the blink, and into an opening inlet: no liquid, 300 ms of flow.
    for (bool opening : {false, true}) {
        SCOPED_TRACE(opening);
        if (opening) {
            // Lets the green inlet's blink run out before the yellow inlet is tried. In the first
            // round no time has passed since the refused click, so the blink is still on.
            Step(pipes, 1000);
            pipes.Node(Game::kYellowInlet).SetState(CPipeNode::kOpening, 500);
        }
        ClickOn(pipes, *pipes.Sprites[opening ? Minigame16Snake::kYellowVial : Minigame16Snake::kGreenVial]);
        EXPECT_EQ(pipes.GameState, Minigame16Snake::kFlowing);
        // No segment adds a delay, so only the 300 ms at the end of a pour remain. A chain of four
        // takes 600.
        EXPECT_EQ(pipes.GameTimeFull, 300);
        EXPECT_TRUE(Filled(pipes, PipeLiquid::kGreen).empty());
        EXPECT_TRUE(Filled(pipes, PipeLiquid::kYellow).empty());
        Step(pipes, 300);
        EXPECT_EQ(pipes.GameState, Minigame16Snake::kPlaying);
    }
    // Still the one from the first click: a moving inlet is not refused, it only lets nothing
    // through.
    EXPECT_EQ(SoundLog::Count(L"s_16_mg_wrong"), 1);
}

// Segments 0 to 3 form a chain (0 lists 1, 1 lists 2, 2 lists 3); 20, 4 and
// 21 stay closed.
TEST_F(PipesGame, APourFillsAChainSegmentBySegmentAndStopsWhereItCannotPass)
{
    auto &pipes = Playing();
    OpenSegments(pipes, {0, 1, 2, 3});
    pipes.Pour(PipeLiquid::kGreen);
    EXPECT_EQ(Filled(pipes, PipeLiquid::kGreen), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(pipes.GameState, Minigame16Snake::kFlowing);
    // Segment 3 begins at 3 * 100 ms and the last liquid gets 300 ms to appear, so 300 + 300 =
    // 600.
    EXPECT_EQ(pipes.GameTimeFull, 600);
    // Each liquid shows 100 ms after the one before, with its sound.
    for (int segment = 0; segment < 4; ++segment) {
        SCOPED_TRACE(segment);
        EXPECT_EQ(SoundLog::Count(L"s_16_mg_fill"), segment);
        // The delays are 0, 100, 200 and 300 ms, and the checks fall 10 ms after each: at 10, 110,
        // 210 and 310. The count before the step proves that no segment sounds early.
        Step(pipes, segment == 0 ? 10 : 100);
        EXPECT_EQ(SoundLog::Count(L"s_16_mg_fill"), segment + 1);
        if (segment > 0)
            EXPECT_GT(pipes.Node(segment - 1).green->GetAlpha(), 0.0f);
        if (segment < 3)
            EXPECT_FLOAT_EQ(pipes.Node(segment + 1).green->GetAlpha(), 0.0f);
    }
    // Its end clears the visited marks.
    EXPECT_TRUE(pipes.Node(2).visited);
    // The loop has used 310 ms, so this reaches the full 600 and ends the flow.
    Step(pipes, 290);
    EXPECT_EQ(pipes.GameState, Minigame16Snake::kPlaying);
    for (auto &node : pipes.nodes)
        EXPECT_FALSE(node->visited);

    // Segment 2 closed, moving or yellow: the pour reaches 0 and 1 only.
    struct Block {
        const char *name;
        void (*apply)(CPipeNode &);
    };
    // The closed case writes the state directly, as SetState would only start a closing. The
    // closing case needs that movement and so goes through SetState. The yellow case leaves the
    // segment open, so only its liquid can stop the pour.
    const Block blocks[] = {
        {"closed", [](CPipeNode &node) { node.state = CPipeNode::kClosed; }},
        {"closing", [](CPipeNode &node) { node.SetState(CPipeNode::kClosing, 500); }},
        {"yellow", [](CPipeNode &node) { node.liquid = PipeLiquid::kYellow; }},
    };
    for (const Block &block : blocks) {
        SCOPED_TRACE(block.name);
        // Each round needs an open, empty chain. Green left in 0 and 1 by the round before would
        // be passed without delay and make the flow shorter than the 400 ms expected.
        for (int segment = 0; segment < 4; ++segment) {
            pipes.Node(segment).state = CPipeNode::kOpen;
            pipes.Node(segment).liquid = PipeLiquid::kNone;
        }
        block.apply(pipes.Node(2));
        pipes.Pour(PipeLiquid::kGreen);
        EXPECT_EQ(Filled(pipes, PipeLiquid::kGreen), (std::set<int>{0, 1}));
        // Segment 1 begins at 100 ms, plus 300 for it to appear. The blocked segment adds nothing.
        EXPECT_EQ(pipes.GameTimeFull, 400);
        Step(pipes, 400);
    }
}

TEST_F(PipesGame, SegmentsOfThePouredColourAreFloodedAgainWithoutDelay)
{
    auto &pipes = Playing();
    OpenSegments(pipes, {0, 1, 2, 3});
    // Only the liquid is set and the picture stays unfilled, so the pour has to take in this
    // segment again for it to sound.
    pipes.Node(2).liquid = PipeLiquid::kGreen;
    pipes.Pour(PipeLiquid::kGreen);
    // Only entering an empty segment adds 100 ms. The delays are 0, 100, 100 and 200: segment 2 is
    // already green and begins together with 1. The last delay plus 300 gives 500.
    EXPECT_EQ(pipes.GameTimeFull, 200 + 300);
    Step(pipes, 10);
    EXPECT_EQ(SoundLog::Count(L"s_16_mg_fill"), 1);
    // Segments 1 and 2 both at 100 ms, 3 at 200.
    Step(pipes, 100);
    EXPECT_EQ(SoundLog::Count(L"s_16_mg_fill"), 3);
    Step(pipes, 100);
    EXPECT_EQ(SoundLog::Count(L"s_16_mg_fill"), 4);
}

// The search's ways played through the game's own steps: each colour poured
// through its opened way, the way's empty segments closed again. The
// network is solved only once the last closing is over, and the coloured
// segments keep their liquid behind the closed inlets.
TEST_F(PipesGame, TheSearchedWaysSolveTheNetworkOnceTheirClosingsEnd)
{
    auto &pipes = Playing();
    for (const PipeLiquid colour : {PipeLiquid::kGreen, PipeLiquid::kYellow}) {
        const std::vector<int> opened = testsupport::PipesOpenedFor(colour);
        OpenSegments(pipes, opened);
        pipes.Pour(colour);
        // Right after Pour, GameTime holds the whole length of the flow, so stepping by it ends
        // the flow whatever the length of the way.
        Step(pipes, pipes.GameTime);
        ASSERT_EQ(pipes.GameState, Minigame16Snake::kPlaying);
        for (const int segment : opened)
            EXPECT_EQ(pipes.Node(segment).liquid, colour) << segment;
        // Only segments without a colour of their own are closed, and so drained. The coloured
        // ones stay open and keep what was poured.
        for (const int segment : opened)
            if (Game::kPipeNetwork[segment].kind == PipeLiquid::kNone)
                pipes.Node(segment).SetState(CPipeNode::kClosing, Minigame16Snake::kToggleMs);
        // The green closings must be over before yellow opens its way, since a segment still
        // moving ignores the order to open. After yellow this step is left out, so that the end of
        // its closings can be timed below.
        if (colour == PipeLiquid::kGreen)
            Step(pipes, 500);
    }
    Step(pipes, 490);
    // At 490 of 500 ms the closing segments still hold yellow, which is enough to keep the network
    // unsolved.
    EXPECT_FALSE(pipes.IsNetworkSolved());
    EXPECT_EQ(pipes.GameState, Minigame16Snake::kPlaying);
    Step(pipes, 10);
    // The same step that ends the last closing also finds the network solved. No click or call is
    // needed.
    EXPECT_EQ(pipes.GameState, Minigame16Snake::kFlashing);
    EXPECT_EQ(SoundLog::Count(L"s_16_mg_end"), 1);
    // Equal to the numbers of green and yellow kinds in the table, so no connecting segment has
    // kept its liquid.
    EXPECT_EQ(Filled(pipes, PipeLiquid::kGreen).size(), 8u);
    EXPECT_EQ(Filled(pipes, PipeLiquid::kYellow).size(), 11u);
    Step(pipes, 1000);
    EXPECT_EQ(pipes.GameState, Minigame16Snake::kDone);
    EXPECT_TRUE(Started(L"S_16_BOULEVAR.mask_mg.exit"));
}

// The solve list plays the same ways through clicks.
TEST_F(PipesGame, TheSolveListClicksTheSearchedWays)
{
    auto &pipes = Make<Minigame16Snake>(kPipesId);
    // The clicks are built from the running game and need only occur somewhere in the file, which
    // may hold other steps around them. On a failure they are printed whole.
    const std::string clicks = testsupport::PipesSolutionClicks(pipes);
    EXPECT_NE(ReadSolveList("MG_16_SNAKE.txt").find(clicks), std::string::npos) << clicks;
    // Every click point picks its own segment.
    for (int segment = 0; segment < Game::kPipeSegments; ++segment) {
        int x = 0, y = 0;
        // The helper returns false when it finds no point for a segment. Where pictures overlap, a
        // point could also answer with a neighbour, so FindNodeAt is asked as well.
        ASSERT_TRUE(testsupport::PipeClickPoint(pipes, segment, x, y)) << segment;
        EXPECT_EQ(pipes.FindNodeAt(x, y), &pipes.Node(segment));
    }
}

// Segment 1's glow laid over segment 0's, its segment on the point: the
// pointer lights the nearer segment 1, a click takes segment 0, first in
// the list.
TEST_F(PipesGame, OverlappingGlowsHoverTheNearestAndClickTheFirst)
{
    auto &pipes = Playing();
    CPipeNode &first = pipes.Node(0), &second = pipes.Node(1);
    float x = 0.0f, y = 0.0f;
    first.glow->GetPosition(&x, &y);
    second.glow->SetPosition(static_cast<int>(x), static_cast<int>(y));
    // 24 pixels in from the shared corner lies on both glows, so either segment could answer
    // there.
    const int px = static_cast<int>(x) + 24, py = static_cast<int>(y) + 24;
    second.segment->SetPosition(px, py);
    pipes.GameMouseMove(px, py);
    EXPECT_TRUE(second.hovered);
    EXPECT_FALSE(first.hovered);
    EXPECT_EQ(SoundLog::Count(L"s_16_mg_toggle"), 1);
    pipes.GameMouseMove(px + 1, py);
    // Moving on within the segment already lit must not sound again; the toggle belongs to the
    // change of segment.
    EXPECT_EQ(SoundLog::Count(L"s_16_mg_toggle"), 1);
    // Segment 1 is the lit one, yet the click opens 0: a click makes its own choice and does not
    // use the hovered segment.
    pipes.GameMouseUp(px, py, 0, 1);
    EXPECT_EQ(first.state, CPipeNode::kOpening);
    EXPECT_EQ(second.state, CPipeNode::kClosed);
    // A moving segment is passed over by both.
    pipes.GameMouseMove(px, py);
    // Segment 0 is opening by now, so the same point reaches the next in the list.
    pipes.GameMouseUp(px, py, 0, 1);
    EXPECT_EQ(second.state, CPipeNode::kOpening);
}

TEST_F(PipesGame, WhileWaitingTheBrokenVialGoesAndTheEmptyHandNamesWhatIsMissing)
{
    auto &pipes = Make<Minigame16Snake>(kPipesId);
    QVCommon::CFxSprite &broken = *pipes.Sprites[Minigame16Snake::kBrokenVial];
    int x = 0, y = 0, width = 0, height = 0;
    // Filled beforehand so that the check for empty proves that GetHintTarget clears the name, not
    // that it was never touched.
    std::wstring item = L"x";
    ASSERT_TRUE(pipes.GetHintTarget(&x, &y, &width, &height, &item));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(151, 409));
    EXPECT_TRUE(item.empty());
    ClickOn(pipes, broken);
    EXPECT_TRUE(pipes.brokenOff);
    EXPECT_EQ(SoundLog::Count(L"s_16_mg_remove"), 1);
    // Taking the broken vial away is an action of its own and must not also give the empty hand's
    // answer.
    EXPECT_EQ(SoundLog::Count(L"global_item_off"), 0);
    Step(pipes, 300);
    EXPECT_FLOAT_EQ(broken.GetAlpha(), 0.0f);
    EXPECT_FALSE(pipes.GetHintTarget(&x, &y, &width, &height, &item));
    // Gone, the vial is clicked through: the empty hand's answer.
    ClickOn(pipes, broken);
    EXPECT_EQ(SoundLog::Count(L"s_16_mg_remove"), 1);
    EXPECT_EQ(SoundLog::Count(L"global_item_off"), 1);

    // The green vial into a holder the broken one still fills clears it too.
    auto &again = Make<Minigame16Snake>(kPipesId);
    // The first game has already sounded a removal, which would otherwise be added to this one's
    // count.
    SoundLog::played.clear();
    again.PlaceStartItem(Minigame16Snake::kGreenItem);
    EXPECT_TRUE(again.brokenOff);
    EXPECT_EQ(SoundLog::Count(L"s_16_mg_remove"), 1);
    Step(again, 300);
    EXPECT_FLOAT_EQ(again.Sprites[Minigame16Snake::kBrokenVial]->GetAlpha(), 0.0f);
    // The two fades run one after the other: the broken vial goes in the first 300 ms, and the
    // green one begins only then, to be full at 600.
    EXPECT_FLOAT_EQ(again.Sprites[Minigame16Snake::kGreenVial]->GetAlpha(), 0.0f);
    Step(again, 300);
    EXPECT_FLOAT_EQ(again.Sprites[Minigame16Snake::kGreenVial]->GetAlpha(), 1.0f);
    // With green in its holder, the text names the vial still to come. It turns empty once yellow
    // is placed as well.
    EXPECT_EQ(again.AboutText(), L"BBT_16_MG_YELLOW");
    again.PlaceStartItem(Minigame16Snake::kYellowItem);
    EXPECT_EQ(again.AboutText(), L"");
    Step(again, 10);
    EXPECT_EQ(again.GameState, Minigame16Snake::kPlaying);
    EXPECT_EQ(SoundLog::Count(L"s_16_mg_pull"), 69);
}

TEST_F(PipesGame, TheBottomBandGrowsWhileWaitingAndShrinksInPlay)
{
    auto &pipes = Make<Minigame16Snake>(kPipesId);
    // The height at which the bottom band would begin with its default size, and the line from
    // which both states are measured.
    const int band = QVGame::CurrentMinigameScreen().VisibleBottom() - QVGame::MinigameBase::kDefaultBottomBand;
    // While waiting, the last row inside is 30 pixels above that line. In play it is 50 below, so
    // 80 more rows take the pointer.
    EXPECT_FALSE(pipes.IsOutside(683, band - 30));
    EXPECT_TRUE(pipes.IsOutside(683, band - 29));
    pipes.ApplyRequiredItems();
    Step(pipes, 10);
    EXPECT_FALSE(pipes.IsOutside(683, band + 50));
    EXPECT_TRUE(pipes.IsOutside(683, band + 51));
}

TEST_F(PipesGame, SkipActsOnlyInPlayAndSolvesANetworkStillClosing)
{
    auto &pipes = Make<Minigame16Snake>(kPipesId);
    // Still waiting for the vials: the call must leave no trace, not even the Skipped flag.
    pipes.Skip();
    EXPECT_FALSE(pipes.Skipped);
    pipes.ApplyRequiredItems();
    // Only 10 ms, so play has begun and the closings have barely started when the skip comes.
    Step(pipes, 10);
    ASSERT_EQ(pipes.Node(10).state, CPipeNode::kClosing);
    pipes.Skip();
    EXPECT_TRUE(pipes.Skipped);
    Step(pipes, 600);
    EXPECT_EQ(pipes.GameState, Minigame16Snake::kFlashing);
    EXPECT_EQ(Filled(pipes, PipeLiquid::kGreen).size(), 8u);
    // Nothing in the flash.
    pipes.Skip();
    // No pointer move was sent in this test, so the hover marks come from the game itself, and the
    // second Skip must leave them as they are.
    for (auto &node : pipes.nodes)
        EXPECT_TRUE(node->hovered);
}

TEST_F(PipesGame, TheResetButtonInPlayOpensAndEmptiesEverySegmentAndPlayStartsAgain)
{
    auto &pipes = Playing();
    OpenSegments(pipes, {0, 1});
    pipes.Pour(PipeLiquid::kGreen);
    pipes.OnButtonPressed(QVGame::MinigameBase::kResetButton);
    // The button is ignored while liquid flows. Two segments in a row take 100 + 300 ms, so the
    // step below ends the flow.
    EXPECT_EQ(pipes.GameState, Minigame16Snake::kFlowing);
    Step(pipes, 400);
    // Left in mid-movement on purpose: the reset must end the opening as well and bring this
    // segment to rest with the others.
    pipes.Node(5).SetState(CPipeNode::kOpening, 500);
    pipes.OnButtonPressed(QVGame::MinigameBase::kResetButton);
    EXPECT_EQ(pipes.GameState, Minigame16Snake::kWaiting);
    for (auto &node : pipes.nodes) {
        EXPECT_EQ(node->state, CPipeNode::kOpen);
        EXPECT_EQ(node->liquid, PipeLiquid::kNone);
    }
    EXPECT_EQ(pipes.GlintSystem->glints.size(), 1u);
    SoundLog::played.clear();
    // The vials stay in their holders through a reset, so a single step leads from waiting back
    // into play.
    Step(pipes, 10);
    EXPECT_EQ(pipes.GameState, Minigame16Snake::kPlaying);
    EXPECT_EQ(SoundLog::Count(L"s_16_mg_pull"), 69);
}

TEST_F(PipesGame, ASavedGameComesBackByReplayingTheWayIntoItsState)
{
    // The saved state and time, then what loading must give: the state, the number of closings
    // started, and whether the exit action runs from loading alone.
    struct Row {
        int saved;
        int time;
        int state;
        int pulls;
        bool exitAction;
    };
    // Saved 1 and 2 both come back in play with all 69 segments closing afresh. 9 and -1 are no
    // states of the game and fall back to waiting, with a line in the log.
    const Row rows[] = {
        {0, 0, Minigame16Snake::kWaiting, 0, false},  {1, 200, Minigame16Snake::kPlaying, 69, false},
        {2, 0, Minigame16Snake::kPlaying, 69, false}, {3, 1000, Minigame16Snake::kFlashing, 0, false},
        {4, 0, Minigame16Snake::kDone, 0, true},      {9, 0, Minigame16Snake::kWaiting, 0, false},
        {-1, 0, Minigame16Snake::kWaiting, 0, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.saved);
        Make<Minigame16Snake>(kPipesId);
        QVCommon::CDataContainer node(kPipesId);
        node.SetInt(L"GameState", row.saved);
        node.SetInt(L"GameTime", row.time);
        // The negative length checks that a bad saved time is brought to 0 or more.
        node.SetInt(L"GameTimeFull", row.saved == 9 ? -40 : row.time);
        // Yellow is never written, so a flag absent from the saved data must load as not set, even
        // for states that come after both vials.
        node.SetInt(L"Green", 1);
        node.SetInt(L"BrokenOff", 1);
        SoundLog::played.clear();
        // Actions recorded for one row would still be found by Started in the next. After the rows
        // for 3 and 4, the exit action would seem to run for 9 and -1.
        QVGame::GetServiceTrace().Clear();
        LogCapture log;
        auto &loaded = LoadInto<Minigame16Snake>(node, kPipesId);
        EXPECT_EQ(loaded.GameState, row.state);
        EXPECT_GE(loaded.GameTimeFull, 0);
        EXPECT_TRUE(loaded.greenSet && loaded.brokenOff && !loaded.yellowSet);
        EXPECT_FLOAT_EQ(loaded.Sprites[Minigame16Snake::kGreenVial]->GetAlpha(), 1.0f);
        EXPECT_FLOAT_EQ(loaded.Sprites[Minigame16Snake::kBrokenVial]->GetAlpha(), 0.0f);
        EXPECT_FLOAT_EQ(loaded.Sprites[Minigame16Snake::kYellowVial]->GetAlpha(), 0.0f);
        EXPECT_EQ(SoundLog::Count(L"s_16_mg_pull"), row.pulls);
        // The end sound belongs to the flash and is played again on loading into it, but not on
        // loading a finished game.
        EXPECT_EQ(SoundLog::Count(L"s_16_mg_end"), row.saved == 3 ? 1 : 0);
        EXPECT_EQ(Started(L"S_16_BOULEVAR.mask_mg.exit"), row.exitAction);
        EXPECT_EQ(log.text().find("saved game state") != std::string::npos, row.saved == 9 || row.saved == -1);
        if (row.saved == 3) {
            // The loaded flash still has its 1000 ms to run, and only its end starts the exit
            // action.
            Step(loaded, 1000);
            EXPECT_TRUE(Started(L"S_16_BOULEVAR.mask_mg.exit"));
        }
    }
    // The flags go back as they were saved.
    auto &pipes = Playing();
    // Unlike the rows above, this data is written by the game itself, so a flag saved under
    // another name than it is read by would show here.
    auto &loaded = Reload(pipes, kPipesId);
    EXPECT_TRUE(loaded.greenSet && loaded.yellowSet && loaded.brokenOff);
    EXPECT_EQ(loaded.GameState, Minigame16Snake::kPlaying);
}
